#include "workbench/check_report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "solved_outcome.h"

namespace hintloom {
namespace {

// The words a front end gives for more time; the workbench adds them, never its own.
const Remedies kMoreTime{.moreTime = "give it more time"};

// An undecided search says why: more time helps when the time ran out, not when the search
// would outgrow its memory budget or memory ran out.
struct UndecidedCase {
    bool outgrewBudget;
    bool outOfMemory;
    const char* why;
};

const UndecidedCase kUndecided[] = {
    {false, false, "undecided after 60 s (give it more time)"},
    {true, false, "undecided: the search for a picture would need more memory than it may take"},
    {false, true, "undecided: not enough memory"},
    {true, true, "undecided: not enough memory"},
};

CheckOutcome UndecidedOutcome(const UndecidedCase& undecided, Remedies remedies = kMoreTime) {
    CheckOutcome outcome = testing::SolvedOutcome("cat.txt", 60);
    outcome.remedies = std::move(remedies);
    outcome.solved->searchOutgrewBudget = undecided.outgrewBudget;
    outcome.solved->outOfMemory = undecided.outOfMemory;
    return outcome;
}

TEST(OutcomeText, SaysWhyASolveIsUndecided) {
    for (const UndecidedCase& undecided : kUndecided) {
        EXPECT_EQ(OutcomeText(UndecidedOutcome(undecided), false),
                  std::string("cat.txt: ") + undecided.why + "\n");
    }
    // A front end without a time limit to raise says why alone.
    EXPECT_EQ(OutcomeText(UndecidedOutcome(kUndecided[0], {}), false),
              "cat.txt: undecided after 60 s\n");
}

// The verdict alone is "undecided" either way; a script needs the error to know whether more time
// would help.
TEST(OutcomeJson, TellsATimeOutFromTheSearchBudgetAndFromMemory) {
    for (const UndecidedCase& undecided : kUndecided) {
        const nlohmann::json json = nlohmann::json::parse(OutcomeJson(UndecidedOutcome(undecided)));
        EXPECT_EQ(json["verdict"], "undecided") << undecided.why;
        EXPECT_EQ(json["error"], undecided.why);
    }
    CheckOutcome unique = UndecidedOutcome(kUndecided[0]);
    unique.solved->verdict = Verdict::Unique;
    unique.solved->difficulty = Difficulty::Line;
    EXPECT_TRUE(nlohmann::json::parse(OutcomeJson(unique))["error"].is_null());
}

// Any limit --time-limit takes is written out in full, not as 1e+06.
TEST(UndecidedAfter, WritesTheLimitInFull) {
    EXPECT_EQ(UndecidedAfter(std::chrono::duration<double>(1e6), kMoreTime),
              "undecided after 1000000 s (give it more time)");
    EXPECT_EQ(UndecidedAfter(std::chrono::duration<double>(0.001), kMoreTime),
              "undecided after 0.001 s (give it more time)");
}

}  // namespace
}  // namespace hintloom
