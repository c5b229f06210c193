#include "workbench/check_puzzle.h"

#include <gtest/gtest.h>

namespace hintloom {
namespace {

// One colour, each line's runs as lengths.
Puzzle Hints(const std::vector<std::vector<uint8_t>>& columns,
             const std::vector<std::vector<uint8_t>>& rows) {
    Puzzle puzzle;
    puzzle.source = "hints.txt";
    puzzle.width = static_cast<int16_t>(columns.size());
    puzzle.height = static_cast<int16_t>(rows.size());
    puzzle.colours = {{"A", {0, 0, 0}, 0}};
    auto lines = [](const std::vector<std::vector<uint8_t>>& lengths) {
        std::vector<HintLine> hints;
        for (const std::vector<uint8_t>& line : lengths) {
            HintLine hint;
            for (uint8_t length : line) hint.runs.push_back({1, length});
            hints.push_back(hint);
        }
        return hints;
    };
    puzzle.columns = lines(columns);
    puzzle.rows = lines(rows);
    return puzzle;
}

// Two pictures, a diagonal either way.
Puzzle Diagonals() { return Hints({{1}, {1}}, {{1}, {1}}); }
// The totals agree, but column 1 fills the left squares that row 1 needs beside a column 2 that
// is empty.
Puzzle Contradicting() { return Hints({{2}, {}}, {{2}, {}}); }
// Column 1 has a square more than the rows give.
Puzzle TotalsDiffer() { return Hints({{2}, {}}, {{1}, {}}); }

struct Case {
    const char* name;
    Puzzle puzzle;
    CheckOptions options;
    std::optional<Verdict> verdict;  // none: not solved
    bool ambiguous;
    bool contradiction;
    bool lineLogic;
};

TEST(CheckPuzzle, WorksOutWhatItIsAskedFor) {
    const std::vector<Case> cases = {
        {"several pictures", Diagonals(), {}, Verdict::Multiple, true, false, false},
        {"several, no squares asked",
         Diagonals(),
         {.findAmbiguous = false},
         Verdict::Multiple,
         false,
         false,
         false},
        {"no picture", Contradicting(), {}, Verdict::None, false, true, false},
        {"no picture, no lines asked",
         Contradicting(),
         {.findContradiction = false},
         Verdict::None,
         false,
         false,
         false},
        {"no solve, line logic",
         Contradicting(),
         {.solve = false, .lineLogic = true},
         std::nullopt,
         false,
         true,
         true},
        {"no solve, no line logic",
         Contradicting(),
         {.solve = false},
         std::nullopt,
         false,
         false,
         false},
        // The totals rule every picture out: nothing is solved, and nothing explains it further.
        {"totals differ", TotalsDiffer(), {.lineLogic = true}, std::nullopt, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckOutcome outcome = CheckPuzzle(CheckedHints(c.puzzle), c.options);
        EXPECT_EQ(outcome.input, "hints.txt");
        ASSERT_EQ(outcome.solved.has_value(), c.verdict.has_value());
        if (c.verdict) {
            EXPECT_EQ(outcome.solved->verdict, *c.verdict);
        }
        EXPECT_EQ(outcome.ambiguous.has_value(), c.ambiguous);
        EXPECT_EQ(outcome.contradiction.has_value(), c.contradiction);
        EXPECT_EQ(outcome.lineLogic.has_value(), c.lineLogic);
    }
}

TEST(CheckPuzzle, FindsTheProblemsAndGivesNoPictureWhereTheyRuleOneOut) {
    const CheckOutcome outcome = CheckPuzzle(CheckedHints(TotalsDiffer()), {});
    ASSERT_EQ(outcome.problems.size(), 1u);
    EXPECT_EQ(outcome.problems[0].kind, CheckProblem::Kind::Totals);
    EXPECT_EQ(SolvedOrNone(outcome).verdict, Verdict::None);
    const CheckOutcome tooLong = CheckPuzzle(CheckedHints(Hints({{3}, {}}, {{1}, {1}})), {});
    EXPECT_EQ(SolvedOrNone(tooLong).problems.size(), 1u);
}

// The verdict comes before the ambiguous squares, with every other step's result in it.
TEST(CheckPuzzle, GivesTheOutcomeBeforeTheAmbiguousSquaresWhenAsked) {
    std::vector<CheckOutcome> early;
    const CheckOptions options{
        .beforeAmbiguous = [&](const CheckOutcome& so) { early.push_back(so); }, .lineLogic = true};
    const CheckOutcome outcome = CheckPuzzle(CheckedHints(Diagonals()), options);
    ASSERT_EQ(early.size(), 1u);
    ASSERT_TRUE(early[0].solved);
    EXPECT_EQ(early[0].solved->verdict, Verdict::Multiple);
    EXPECT_TRUE(early[0].lineLogic);
    EXPECT_FALSE(early[0].ambiguous);
    ASSERT_TRUE(outcome.ambiguous);
    EXPECT_EQ(outcome.ambiguous->squares.size(), 4u);
    // Without pictures there are no squares to wait for.
    CheckPuzzle(CheckedHints(Contradicting()), options);
    CheckPuzzle(CheckedHints(TotalsDiffer()), options);
    EXPECT_EQ(early.size(), 1u);
}

// Once the hook says stop, the step at work gives up and those after it find nothing.
TEST(CheckPuzzle, AnAbortEndsEveryStep) {
    const CheckOutcome outcome =
        CheckPuzzle(CheckedHints(Diagonals()), {.abort = [] { return true; }, .lineLogic = true});
    ASSERT_TRUE(outcome.solved);
    EXPECT_EQ(outcome.solved->verdict, Verdict::Undecided);
    EXPECT_FALSE(outcome.ambiguous);
    EXPECT_EQ(outcome.lineLogic->verdict, Verdict::Undecided);
}

}  // namespace
}  // namespace hintloom
