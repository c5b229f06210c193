#include "workbench/check_report.h"

#include <gtest/gtest.h>

namespace hintloom {
namespace {

// An undecided search says why: more time helps when the time ran out, not when the search
// would outgrow its memory.
TEST(OutcomeText, SaysWhyASolveIsUndecided) {
    CheckOutcome outcome;
    outcome.input = "cat.txt";
    Puzzle puzzle;
    puzzle.width = puzzle.height = 1;
    outcome.checked = CheckedPuzzle{puzzle, {}};
    outcome.timeLimit = 60;
    outcome.solved = SolveResult{};
    EXPECT_EQ(OutcomeText(outcome, false), "cat.txt: undecided after 60 s (raise --time-limit)\n");
    outcome.solved->searchOutgrewBudget = true;
    EXPECT_EQ(OutcomeText(outcome, false),
              "cat.txt: undecided: the search for a picture would need more memory than it may "
              "take\n");
}

}  // namespace
}  // namespace hintloom
