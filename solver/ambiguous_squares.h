#pragma once

#include <cstdint>
#include <vector>

#include "model/puzzle.h"
#include "solver/picture.h"
#include "solver/solver.h"

namespace hintloom {

// The squares of a puzzle that are not the same in every picture: where an author has to change a
// hint to make the picture unique.
struct AmbiguousSquares {
    std::vector<Square> squares;  // proven ambiguous, in row-major order
    int64_t proven = 0;           // squares proven ambiguous or the same in every picture
    int64_t total = 0;            // the puzzle's squares
    // Unset when the time limit or the abort hook stopped the search, or its encoding would
    // outgrow its memory budget, before every square was proven: `squares` are then only some.
    bool complete = false;
    bool outgrewBudget = false;  // stopped for the encoding's size, which more time does not change
    bool outOfMemory = false;    // stopped as an allocation failed
    // For figures: the squares put to the SAT back end, and how many of them it found the same in
    // every picture.
    int64_t asked = 0;
    int64_t askedSame = 0;
};

// The ambiguous squares of a puzzle whose pictures Solve found: one picture has none; with two,
// every square they differ in is ambiguous, one that line logic or probing decides is not, and the
// squares left go to the SAT back end, which looks for a picture that differs from the first in
// any of them until there is none. `pictures` must give every hint; none gives an incomplete,
// empty answer. Memory that runs out ends the search as the time limit does, with what it proved.
AmbiguousSquares FindAmbiguousSquares(const Puzzle& puzzle, const std::vector<Picture>& pictures,
                                      const SolveOptions& options = {});
// The same from where the solve's line logic and probing left the grid, which they need not
// work out again.
AmbiguousSquares FindAmbiguousSquares(const Puzzle& puzzle, const SolveResult& solved,
                                      const SolveOptions& options = {});

}  // namespace hintloom
