#include "workbench/contradiction_text.h"

#include <gtest/gtest.h>

#include "solved_outcome.h"

namespace hintloom {
namespace {

// Each run as the description writes it: a code, then its length, which a code ending in a digit
// or a puzzle file's "#RRGGBB" would run into.
TEST(LineWithRuns, WritesTheRunsAsTheDescriptionDoes) {
    Puzzle puzzle;
    puzzle.colours = {{.code = "R"}, {.code = "G2"}, {.code = "#E63946"}};
    puzzle.columns = {{{{1, 2}, {2, 1}, {3, 4}}}, {{{1, 0}}}};
    puzzle.rows = {{{{3, 12}}}};
    EXPECT_EQ(LineWithRuns(puzzle, {Axis::Columns, 1}), "column 1 (R2, G2 1, #E63946 4)");
    EXPECT_EQ(LineWithRuns(puzzle, {Axis::Columns, 2}), "column 2 (0)");
    EXPECT_EQ(LineWithRuns(puzzle, {Axis::Rows, 1}), "row 1 (#E63946 12)");
    puzzle.colours.resize(1);
    puzzle.rows = {{{{1, 3}, {1, 1}}}};
    EXPECT_EQ(LineWithRuns(puzzle, {Axis::Rows, 1}), "row 1 (3, 1)");
}

// What the first line says of the others: known to line logic, or shown by search, and whether
// the time ran out before every line was shown to be needed.
TEST(ContradictionText, SaysHowTheContradictionShows) {
    CheckOutcome outcome;
    Puzzle puzzle;
    puzzle.colours = {{.code = "B"}};
    puzzle.columns = {{{{1, 1}}, 4}, {{{1, 2}}, 5}, {{{1, 1}}, 6}};
    puzzle.rows = {{{{1, 3}}, 8}, {{}, 9}};
    outcome.checked = CheckedPuzzle{puzzle, {}, {}};
    outcome.checked->report.source = "cat.txt";
    outcome.contradiction = Contradiction{
        .lines = {{Axis::Rows, 2}, {Axis::Columns, 1}, {Axis::Columns, 3}, {Axis::Rows, 1}},
        .shownByLineLogic = false,
        .minimal = false};
    EXPECT_EQ(ContradictionText(outcome),
              "cat.txt:9: row 2 (0) and columns 1 and 3, and row 1 have no picture together, as "
              "search shows; these 4 lines contradict each other, though fewer of them may (the "
              "time ran out)\n"
              "cat.txt:4: column 1 (1) is one of these 4 lines\n"
              "cat.txt:6: column 3 (1) is one of these 4 lines\n"
              "cat.txt:8: row 1 (3) is one of these 4 lines\n");
    outcome.contradiction->shownByLineLogic = true;
    outcome.contradiction->minimal = true;
    outcome.contradiction->lines = {{Axis::Columns, 2}, {Axis::Rows, 2}};
    EXPECT_EQ(ContradictionText(outcome),
              "cat.txt:5: column 2 (2) cannot be placed once row 2 is known; these 2 lines "
              "contradict each other\n"
              "cat.txt:9: row 2 (0) is one of these 2 lines\n");
    outcome.contradiction->lines = {{Axis::Columns, 2}};
    EXPECT_EQ(ContradictionText(outcome), "cat.txt:5: column 2 (2) cannot be placed\n");
}

// No picture and no lines: a note where the input's whole time ran out before the search for them
// found any, nothing where they were not looked for or the time was left.
TEST(ContradictionText, SaysWhenTheTimeRanOutBeforeAnyLinesWereFound) {
    CheckOutcome outcome = testing::SolvedOutcome("cat.txt", 5);
    outcome.solved->verdict = Verdict::None;
    outcome.solved->decidedBy = Strategy::Probing;
    outcome.seconds = 5.01;
    outcome.remedies = {.moreTime = "give it more time"};
    EXPECT_EQ(ContradictionText(outcome),
              "cat.txt: the time ran out before the lines that contradict each other were found "
              "(give it more time)\n");
    outcome.seconds = 0.2;
    EXPECT_EQ(ContradictionText(outcome), "");
    outcome.seconds = 5.01;
    outcome.solved->decidedBy = Strategy::Hints;  // a colour no square can hold: none looked for
    EXPECT_EQ(ContradictionText(outcome), "");
    outcome.solved = SolveResult{};  // undecided: there may be a picture
    EXPECT_EQ(ContradictionText(outcome), "");
}

}  // namespace
}  // namespace hintloom
