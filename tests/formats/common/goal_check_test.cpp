#include "formats/common/goal_check.h"

#include <gtest/gtest.h>

namespace hintloom {
namespace {

// Two columns, two rows, colours 1 and 2:  1 2 / 1 .
Puzzle TwoByTwo() {
    Puzzle puzzle;
    puzzle.width = 2;
    puzzle.height = 2;
    puzzle.columns = {{.runs = {{1, 2}}}, {.runs = {{2, 1}}}};
    puzzle.rows = {{.runs = {{1, 1}, {2, 1}}}, {.runs = {{1, 1}, {1, 0}}}};
    return puzzle;
}

TEST(GoalMismatch, NamesTheFirstLineThatDoesNotGiveItsClues) {
    const std::pair<std::vector<uint8_t>, std::optional<std::string>> cases[] = {
        // Zero-length runs written among the clues do not count.
        {{1, 2, 1, 0}, std::nullopt},
        {{1, 1, 1, 0}, "the goal's row 1 does not give that row's clues"},
        {{1, 2, 1}, "the goal has 3 squares, not 4"},
    };
    for (const auto& [picture, expected] : cases) {
        EXPECT_EQ(GoalMismatch(TwoByTwo(), picture, "the goal"), expected);
    }
    // A run longer than a hint holds is one run, not the clues 255 and 45 of one colour.
    Puzzle wide;
    wide.width = 301;
    wide.height = 1;
    wide.rows = {{.runs = {{1, 255}, {1, 45}}}};
    wide.columns.resize(301, {.runs = {{1, 1}}});
    std::vector<uint8_t> longRun(301, 1);
    longRun.back() = 0;
    EXPECT_EQ(GoalMismatch(wide, longRun, "the goal"),
              "the goal's row 1 does not give that row's clues");
    Puzzle rowsOnly = TwoByTwo();
    rowsOnly.columns[0].runs = {{1, 1}};
    EXPECT_EQ(GoalMismatch(rowsOnly, {1, 2, 1, 0}, "the solution"),
              "the solution's column 1 does not give that column's clues");
}

}  // namespace
}  // namespace hintloom
