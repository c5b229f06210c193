#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/puzzle.h"
#include "solver/contradiction.h"
#include "solver/solver.h"
#include "workbench/edited_picture.h"
#include "workbench/suggest.h"

namespace hintloom {

// Edits of the hints of a puzzle that has no picture, for the slip an author most often makes: a
// run one longer or shorter, a run added or left out, two runs joined or one split, a run's colour.

// One mend: the hint lines it changes (one, or two at depth 2) and what the puzzle then is.
struct HintMend {
    std::vector<HintChange> changes;  // columns first
    Verdict verdict = Verdict::Undecided;
    std::optional<Difficulty> difficulty;  // for Unique
    int64_t openAfterLine = 0;
};

struct HintMends {
    SolveResult original;
    // The colours whose totals differ, as the columns count them less the rows, by colour number.
    std::vector<std::pair<int, int32_t>> totalsOff;
    // Where the hints contradict each other, looked for when the totals agree.
    std::optional<Contradiction> contradiction;
    std::vector<HintMend> list;  // best first
    size_t edits = 0;            // edits there were to try that keep the totals equal
    size_t tried = 0;            // of them, tried before the time ran out
    bool triedPairs = false;
};

// The single edits of the hints (and, at depth 2, when none gives one picture, pairs of edits of
// two lines) that give a picture, ranked: one picture reached by line logic first, then one
// picture, then several, then the fewest lines changed, then the fewest squares line logic leaves
// open. Only edits after which every colour's totals agree are tried; those of the lines a smallest
// set that contradicts each other names, first. `original` is the puzzle's own solve, whose verdict
// is None. std::bad_alloc when memory runs out on the way, on any of its threads.
HintMends MendHints(const Puzzle& puzzle, SolveResult original, const SuggestOptions& options);

// The puzzle with the mend made, ready to be written as a description.
Puzzle ApplyHintMend(const Puzzle& puzzle, const HintMend& mend);

}  // namespace hintloom
