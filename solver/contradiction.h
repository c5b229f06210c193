#pragma once

#include <optional>
#include <vector>

#include "model/puzzle.h"
#include "solver/solver.h"

namespace hintloom {

// A column or a row, 1-based as authors count.
struct PuzzleLine {
    Axis axis = Axis::Columns;
    int index = 0;

    bool operator==(const PuzzleLine&) const = default;
};

// Hint lines that no picture gives together, whatever the other lines say.
struct Contradiction {
    // When line logic over these lines alone finds one with no placement left, that one first;
    // the others columns first, each axis in order.
    std::vector<PuzzleLine> lines;
    bool shownByLineLogic = false;  // else only search shows that they have no picture
    // With any one of them left free (its hint dropped) the others have a picture. False when the
    // time ran out first: they contradict each other still, but fewer of them may.
    bool minimal = false;
};

// Where a puzzle with no picture goes wrong: a smallest set of its lines that contradict each
// other, in that no line of it can be left out. Line logic over every line, each square it
// narrows logged with the line that did, gives the lines that the first line it cannot place
// depends on; where probing or search is what shows there is no picture, the SAT back end, each
// line's clauses switched on by an assumption, gives the lines its proof needed. From there
// chunks of lines, halving, then each line in turn are left free, and dropped for good where the
// others still have no picture (line logic first, then SAT); each such trial narrows the set at
// once to the lines it needed. Empty
// when the puzzle has a picture, is refused by Solve (too large, a colour beyond 9), or the time
// or memory runs out before any set is shown.
std::optional<Contradiction> FindContradiction(const Puzzle& puzzle,
                                               const SolveOptions& options = {});

}  // namespace hintloom
