#pragma once

#include <string>

#include "workbench/check_report.h"

namespace hintloom::testing {

// What check found of `input`, a puzzle of one square, solved within `timeLimit` seconds to a
// result the test then sets.
inline CheckOutcome SolvedOutcome(std::string input, double timeLimit) {
    CheckOutcome outcome;
    outcome.input = std::move(input);
    Puzzle puzzle;
    puzzle.width = puzzle.height = 1;
    outcome.checked = CheckedPuzzle{puzzle, {}, {}};
    outcome.timeLimit = timeLimit;
    outcome.solved = SolveResult{};
    return outcome;
}

}  // namespace hintloom::testing
