#include "workbench/check_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace hintloom {
namespace {

// An undecided search says why: more time helps when the time ran out, not when the search
// would outgrow its memory.
CheckOutcome UndecidedOutcome(bool outgrewBudget,
                              Remedies remedies = {.moreTime = "give it more time"}) {
    CheckOutcome outcome;
    outcome.input = "cat.txt";
    Puzzle puzzle;
    puzzle.width = puzzle.height = 1;
    outcome.checked = CheckedPuzzle{puzzle, {}, {}};
    outcome.timeLimit = 60;
    outcome.remedies = std::move(remedies);
    outcome.solved = SolveResult{};
    outcome.solved->searchOutgrewBudget = outgrewBudget;
    return outcome;
}

TEST(OutcomeText, SaysWhyASolveIsUndecided) {
    EXPECT_EQ(OutcomeText(UndecidedOutcome(false), false),
              "cat.txt: undecided after 60 s (give it more time)\n");
    EXPECT_EQ(OutcomeText(UndecidedOutcome(false, {}), false), "cat.txt: undecided after 60 s\n");
    EXPECT_EQ(OutcomeText(UndecidedOutcome(true), false),
              "cat.txt: undecided: the search for a picture would need more memory than it may "
              "take\n");
}

// The verdict alone is "undecided" either way; a script needs the error to know whether more time
// would help.
TEST(OutcomeJson, TellsATimeOutFromTheSearchBudget) {
    auto error = [](bool outgrewBudget) {
        return nlohmann::json::parse(OutcomeJson(UndecidedOutcome(outgrewBudget)))["error"];
    };
    EXPECT_EQ(error(false), "undecided after 60 s (give it more time)");
    EXPECT_EQ(error(true), kOutgrewBudget);
    CheckOutcome unique = UndecidedOutcome(false);
    unique.solved->verdict = Verdict::Unique;
    unique.solved->difficulty = Difficulty::Line;
    EXPECT_TRUE(nlohmann::json::parse(OutcomeJson(unique))["error"].is_null());
}

}  // namespace
}  // namespace hintloom
