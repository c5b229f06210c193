// The PDF sheet: one page of the paper asked for.
#include <gtest/gtest.h>

#include <sstream>

#include "render/sheet_layout.h"
#include "sheet_fixture.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

using testing::CountOf;

// The page's width and height in points, rounded, from "/MediaBox [0 0 W H]".
std::string MediaBox(const std::string& pdf) {
    size_t at = pdf.find("/MediaBox [0 0 ");
    if (at == std::string::npos) return "none";
    std::istringstream box(pdf.substr(at + 15, 40));
    double width = 0;
    double height = 0;
    box >> width >> height;
    return std::to_string(std::lround(width)) + " " + std::to_string(std::lround(height));
}

TEST(Pdf, IsOnePageOfTheChosenPaper) {
    Puzzle puzzle = testing::PuzzleOf(testing::kPicture, testing::kColours);
    Sheet sheet(puzzle);
    const std::pair<Paper, std::string> papers[] = {{Paper::A4, "595 842"},
                                                    {Paper::Letter, "612 792"},
                                                    {Paper::A3, "842 1191"},
                                                    {Paper::A2, "1191 1684"},
                                                    {Paper::Tabloid, "792 1224"}};
    for (const auto& [paper, points] : papers) {
        ImageOptions options;
        options.format = ImageFormat::Pdf;
        options.paper = paper;
        std::string pdf = DrawSheet(sheet, options);
        EXPECT_TRUE(pdf.starts_with("%PDF-")) << points;
        EXPECT_EQ(CountOf(pdf, "/Type /Page\n") + CountOf(pdf, "/Type /Page\r"), 1u) << points;
        EXPECT_EQ(CountOf(pdf, "/MediaBox"), 1u) << points;
        EXPECT_EQ(MediaBox(pdf), points);
        EXPECT_NE(pdf.find("/FontFile2"), std::string::npos) << "numbers set as text";
    }
}

// A sheet too fine for its paper is said to be, with the least paper that prints it legibly.
TEST(Pdf, WarnsOfCellsTooSmallToFillInAndNamesAPaperThatFits) {
    struct Case {
        int16_t side;
        Paper paper;
        std::string warning;
    } cases[] = {
        {10, Paper::A4, ""},
        {60, Paper::A4,
         "on A4 a cell prints at 2.8 mm, under the 4 mm a pencil needs; A3 prints it at 4.2 mm"},
        {60, Paper::A3, ""},
        {150, Paper::Letter,
         "on Letter a cell prints at 1.2 mm, under the 4 mm a pencil needs; even A2 prints it at "
         "2.5 mm"},
    };
    for (const Case& c : cases) {
        Puzzle puzzle = testing::EmptyPuzzle(c.side, c.side);
        Sheet sheet(puzzle);
        ImageOptions options;
        options.format = ImageFormat::Pdf;
        options.paper = c.paper;
        EXPECT_EQ(PrintedCellWarning(sheet, options), c.warning) << c.side;
        options.format = ImageFormat::Png;
        EXPECT_EQ(PrintedCellWarning(sheet, options), "") << "a PNG has no paper";
    }
}

// Split, each part of the grid goes on a page of its own, as many as the cells need and no more:
// at 4 mm, A4 within its margins holds some 40 columns of an empty sheet and 60 rows, so a
// 150 x 150 one takes 4 across and 3 down. Marked lines go to the pages that show them.
TEST(Pdf, SpreadsASheetTooFineForItsPageOverSeveral) {
    const std::pair<int16_t, int> cases[] = {{10, 1}, {60, 2}, {150, 12}};
    for (const auto& [side, pages] : cases) {
        Puzzle puzzle = testing::EmptyPuzzle(side, side);
        Sheet sheet(puzzle);
        sheet.markedLines = {{Axis::Columns, side - 1}, {Axis::Rows, side - 1}};
        ImageOptions options;
        options.format = ImageFormat::Pdf;
        options.splitPages = true;
        EXPECT_EQ(PdfPages(sheet, options), pages) << side;
        std::string pdf = DrawSheet(sheet, options);
        EXPECT_EQ(CountOf(pdf, "/Type /Page\n") + CountOf(pdf, "/Type /Page\r"),
                  static_cast<size_t>(pages))
            << side;
        // One document, whose page tree holds them all.
        EXPECT_EQ(CountOf(pdf, "/Count "), 1u) << side;
        EXPECT_EQ(CountOf(pdf, "/Count " + std::to_string(pages)), 1u) << side;
        EXPECT_EQ(PrintedCellWarning(sheet, options), "") << side;
        options.splitPages = false;
        EXPECT_EQ(PdfPages(sheet, options), 1);
    }
}

// A solution's caption wider than its grid wraps within it on a page, whose width sets the
// squares' size, so that they print as large as on the clue sheet; an image still grows wide.
TEST(Pdf, WrapsALongCaptionSoThatTheSquaresPrintAsLargeAsOnTheClueSheet) {
    Puzzle puzzle = testing::EmptyPuzzle(25, 25);
    Sheet clues(puzzle);
    Sheet solution(puzzle);
    solution.caption =
        "one of at least two pictures; they first differ at row 4, column 7; 9 ambiguous squares "
        "outlined";
    SheetLayout wrapped = LayOut(solution, CaptionFit::Wrapped);
    EXPECT_EQ(wrapped.size.width(), LayOut(clues, CaptionFit::Wrapped).size.width());
    EXPECT_EQ(wrapped.captionLines, 2);
    EXPECT_GE(wrapped.caption.height(), 2 * wrapped.captionSize);
    EXPECT_GT(LayOut(solution).size.width(), LayOut(clues).size.width());
    EXPECT_EQ(LayOut(solution).captionLines, 1);
}

}  // namespace
}  // namespace hintloom
