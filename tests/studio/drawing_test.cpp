#include "studio/drawing.h"

#include <gtest/gtest.h>

#include "studio_driver.h"

namespace hintloom {
namespace {

using testing::Rows;

// 3 x 2:  1 . 2
//         1 1 .
Drawing Small() {
    Drawing drawing = NewDrawing(3, 2, 2);
    drawing.picture = {1, 0, 2, 1, 1, 0};
    RebuildHints(drawing);
    return drawing;
}

struct GrowCase {
    Side side;
    int count;
    std::vector<std::string> rows;
};

TEST(Drawing, GrowsAndShrinksAtEachSideKeepingTheSquaresInPlace) {
    const GrowCase cases[] = {
        {Side::Top, 1, {"...", "1.2", "11."}},
        {Side::Bottom, 2, {"1.2", "11.", "...", "..."}},
        {Side::Left, 1, {".1.2", ".11."}},
        {Side::Right, 1, {"1.2.", "11.."}},
        {Side::Top, -1, {"11."}},
        {Side::Left, -2, {"2", "."}},
        {Side::Right, -5, {"1", "1"}},  // a side keeps one line
    };
    for (const GrowCase& c : cases) {
        Drawing drawing = Small();
        Grow(drawing, c.side, c.count);
        EXPECT_EQ(Rows(drawing), c.rows) << static_cast<int>(c.side) << " " << c.count;
        EXPECT_EQ(drawing.puzzle.rows.size(), c.rows.size());
        EXPECT_EQ(drawing.puzzle.columns.size(), c.rows.front().size());
    }
}

TEST(Drawing, ASideGrowsToTheLargestCanvasAndOneBeyondItOnlyShrinks) {
    Drawing drawing = NewDrawing(kLargestCanvasSide - 1, 1, 1);
    Grow(drawing, Side::Right, 5);
    EXPECT_EQ(drawing.width(), kLargestCanvasSide);
    drawing = NewDrawing(kLargestCanvasSide + 10, 1, 1);  // as a file may bring it
    Grow(drawing, Side::Left, 1);
    EXPECT_EQ(drawing.width(), kLargestCanvasSide + 10);
    Grow(drawing, Side::Left, -1);
    EXPECT_EQ(drawing.width(), kLargestCanvasSide + 9);
}

TEST(Drawing, HintsFollowThePicture) {
    Drawing drawing = Small();
    EXPECT_EQ(drawing.puzzle.rows[0].runs, (std::vector<hintloom::Run>{{1, 1}, {2, 1}}));
    EXPECT_EQ(drawing.puzzle.rows[1].runs, (std::vector<hintloom::Run>{{1, 2}}));
    EXPECT_EQ(drawing.puzzle.columns[0].runs, (std::vector<hintloom::Run>{{1, 2}}));
    EXPECT_TRUE(drawing.puzzle.columns[1].runs.size() == 1);
    // An empty line has no runs, and is written with its 0.
    Grow(drawing, Side::Bottom, 1);
    EXPECT_TRUE(drawing.puzzle.rows[2].runs.empty());
    EXPECT_EQ(PuzzleToWrite(drawing).rows[2].runs, (std::vector<hintloom::Run>{{1, 0}}));
}

TEST(Drawing, RemovingAColourEmptiesItsSquaresAndRenumbersTheRest) {
    Drawing drawing = Small();
    RemoveColour(drawing, 1);
    EXPECT_EQ(Rows(drawing), (std::vector<std::string>{"..1", "..."}));
    ASSERT_EQ(drawing.puzzle.colours.size(), 1u);
    EXPECT_EQ(drawing.puzzle.colours[0].code, "B");
    AddColour(drawing, {1, 2, 3});
    EXPECT_EQ(drawing.puzzle.colours[1].code, "A");  // the first free letter
    for (int k = 0; k < 7; ++k) AddColour(drawing, {0, 0, 0});
    EXPECT_EQ(testing::FailureText([&] {
                  AddColour(drawing, {0, 0, 0});
              }),
              "the palette: holds at most 9 colours, as a puzzle file does");
}

TEST(Drawing, FloodsFourWaysOverOneColourOnly) {
    Drawing drawing = NewDrawing(4, 3, 1);
    drawing.picture = {0, 1, 0, 0,  //
                       1, 0, 0, 1,  //
                       0, 0, 1, 0};
    std::vector<size_t> reached = FloodFrom(drawing, 1, 1);
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(reached, (std::vector<size_t>{2, 3, 5, 6, 8, 9}));
    EXPECT_EQ(FloodFrom(drawing, 0, 1), (std::vector<size_t>{1}));  // the diagonal does not join
}

TEST(Drawing, DrawsStraightLinesBetweenSquares) {
    Drawing drawing = NewDrawing(5, 5, 1);
    EXPECT_EQ(LineBetween(drawing, 0, 0, 0, 3), (std::vector<size_t>{0, 1, 2, 3}));
    EXPECT_EQ(LineBetween(drawing, 4, 4, 0, 0), (std::vector<size_t>{24, 18, 12, 6, 0}));
    EXPECT_EQ(LineBetween(drawing, 2, 1, 2, 1), (std::vector<size_t>{11}));
    EXPECT_EQ(LineBetween(drawing, 0, 0, 4, 2).size(), 5u);  // a step down each square
}

TEST(Drawing, ARunLongerThanAHintHoldsIsNamedAndRefusedWhenWritten) {
    Drawing drawing = NewDrawing(300, 2, 1);
    for (size_t c = 0; c < 256; ++c) drawing.picture[c] = 1;
    for (size_t c = 300; c < 301; ++c) drawing.picture[c] = 1;
    RebuildHints(drawing);
    EXPECT_EQ(drawing.hintProblem,
              "row 1: a run of 256 squares; a puzzle file holds runs of at most 255");
    // The line gets no hints rather than a run cut short; the others stay the picture's.
    EXPECT_TRUE(drawing.puzzle.rows[0].runs.empty());
    EXPECT_EQ(drawing.puzzle.rows[1].runs, (std::vector<hintloom::Run>{{1, 1}}));
    EXPECT_EQ(drawing.puzzle.columns[0].runs, (std::vector<hintloom::Run>{{1, 2}}));
    EXPECT_NE(testing::FailureText([&] { PuzzleToWrite(drawing); }).find("run of 256"),
              std::string::npos);
    for (size_t c = 0; c < 300; ++c) drawing.picture[300 + c] = 1;
    RebuildHints(drawing);
    EXPECT_EQ(drawing.hintProblem,
              "row 1: a run of 256 squares; a puzzle file holds runs of at most 255 (and 1 other "
              "line)");
    drawing.picture.assign(600, 0);
    RebuildHints(drawing);
    EXPECT_EQ(drawing.hintProblem, "");
}

}  // namespace
}  // namespace hintloom
