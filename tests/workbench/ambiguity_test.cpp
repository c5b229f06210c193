#include "workbench/ambiguity.h"

#include <gtest/gtest.h>

namespace hintloom {
namespace {

AmbiguousSquares Complete(std::vector<Square> squares) {
    AmbiguousSquares ambiguous;
    ambiguous.squares = std::move(squares);
    ambiguous.total = ambiguous.proven = 900;
    ambiguous.complete = true;
    return ambiguous;
}

// Squares (r, 1) and (r, 3) of each row from 1 to `rows`: one row group each.
std::vector<Square> TwoInEachRow(int rows) {
    std::vector<Square> squares;
    for (int row = 1; row <= rows; row += 2) {
        squares.push_back({row, 1});
        squares.push_back({row, 3});
    }
    return squares;
}

TEST(AmbiguousSquaresText, GroupsRowsWithTheSameColumns) {
    const struct {
        std::vector<Square> squares;
        const char* text;
    } cases[] = {
        {{{3, 3}, {3, 4}, {4, 3}, {4, 4}}, "4 ambiguous squares: rows 3-4, columns 3-4"},
        {{{2, 7}}, "1 ambiguous square: row 2, column 7"},
        {{{1, 1}, {1, 2}, {1, 5}, {2, 1}, {2, 2}, {2, 5}, {4, 1}, {4, 2}, {4, 5}, {5, 6}},
         "10 ambiguous squares: rows 1-2, columns 1-2, 5; row 4, columns 1-2, 5; row 5, column 6"},
        {TwoInEachRow(29),
         "30 ambiguous squares: row 1, columns 1, 3; row 3, columns 1, 3; row 5, columns 1, 3; "
         "row 7, columns 1, 3; row 9, columns 1, 3; row 11, columns 1, 3; row 13, columns 1, 3; "
         "row 15, columns 1, 3; row 17, columns 1, 3; row 19, columns 1, 3; row 21, columns 1, "
         "3; row 23, columns 1, 3; and 6 more"},
    };
    for (const auto& c : cases) EXPECT_EQ(AmbiguousSquaresText(Complete(c.squares), {}), c.text);
}

// A list cut short says so, how far it got, and whether more time would help.
TEST(AmbiguousSquaresText, SaysWhyTheListIsIncomplete) {
    AmbiguousSquares stopped = Complete({{1, 1}, {1, 2}});
    stopped.complete = false;
    stopped.proven = 640;
    EXPECT_EQ(AmbiguousSquaresText(stopped, {.moreTime = "give it more time"}),
              "at least 2 ambiguous squares (the time limit stopped the search with 640 of 900 "
              "squares proven; give it more time): row 1, columns 1-2");
    // A front end without a time limit to raise says why alone.
    EXPECT_EQ(AmbiguousSquaresText(stopped, {}),
              "at least 2 ambiguous squares (the time limit stopped the search with 640 of 900 "
              "squares proven): row 1, columns 1-2");
    stopped.outgrewBudget = true;
    EXPECT_EQ(AmbiguousSquaresText(stopped, {.moreTime = "give it more time"}),
              "at least 2 ambiguous squares (the search would need more memory than it may take, "
              "with 640 of 900 squares proven): row 1, columns 1-2");
    stopped.outgrewBudget = false;
    stopped.outOfMemory = true;
    EXPECT_EQ(AmbiguousSquaresText(stopped, {.moreTime = "give it more time"}),
              "at least 2 ambiguous squares (not enough memory for the search, with 640 of 900 "
              "squares proven): row 1, columns 1-2");
    EXPECT_FALSE(AmbiguousList(stopped).has_value());
    EXPECT_FALSE(AmbiguousList(std::nullopt).has_value());
    EXPECT_EQ(AmbiguousList(Complete({{2, 7}})), (std::vector<std::array<int, 2>>{{2, 7}}));
}

}  // namespace
}  // namespace hintloom
