/*
 * Checks the arithmetic that rejects a line before any solving, using tables of hints in the
 * compact text that RunsOf and PuzzleOf parse. SquaresNeeded is tested on single lines, and
 * FitProblems on whole puzzles.
 */
#include "solver/fit_check.h"

#include <gtest/gtest.h>

#include "hint_text.h"

namespace hintloom {
namespace {

using testing::PuzzleOf;
using testing::RunsOf;

// A run of length 0 takes no square and does not separate its neighbours: "A1 A0 A1" is still 1 +
// 1 + 1 = 3.
TEST(SquaresNeeded, CountsAGapOnlyBetweenRunsOfOneColour) {
    const struct {
        const char* runs;
        int needed;
    } cases[] = {
        {"", 0},         {"A0", 0},       {"A3", 3},       {"A2 A1", 4},        {"A2 B1", 3},
        {"A1 B1 A1", 3}, {"A1 A0 A1", 3}, {"A1 B0 A1", 3}, {"A2 A2 B2 B2", 10},
    };
    for (const auto& c : cases) EXPECT_EQ(SquaresNeeded(RunsOf(c.runs)), c.needed) << c.runs;
}

TEST(FitProblems, NamesEachLineThatCannotFitAndEachUnknownColour) {
    // 3 columns of height 2, 2 rows of width 3.
    Puzzle puzzle = PuzzleOf("A1 A1|B2|A1 B1", "A3|A1 A1 C1", 2);
    puzzle.columns[0].sourceLine = 7;
    puzzle.rows[1].sourceLine = 12;
    // The vectors are compared in order, so columns must come before rows, and row 2 must report
    // its length before its colour.
    const std::vector<LineProblem> expected = {
        {.kind = LineProblem::Kind::TooLong,
         .axis = Axis::Columns,
         .index = 1,
         .sourceLine = 7,
         .needed = 3,
         .available = 2},
        {.kind = LineProblem::Kind::TooLong,
         .axis = Axis::Rows,
         .index = 2,
         .sourceLine = 12,
         .needed = 4,
         .available = 3},
        {.kind = LineProblem::Kind::UnknownColour,
         .axis = Axis::Rows,
         .index = 2,
         .sourceLine = 12,
         .colour = 3},
    };
    EXPECT_EQ(FitProblems(puzzle), expected);
}

TEST(FitProblems, FindsNoneWhereEveryLineFits) {
    EXPECT_TRUE(FitProblems(PuzzleOf("A1 B1|A2|", "A1 B1 A0|A2", 2)).empty());
}

}  // namespace
}  // namespace hintloom
