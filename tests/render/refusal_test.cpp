// Sheets refused before anything is drawn, each with the reason in full.
#include <gtest/gtest.h>

#include "sheet_fixture.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

struct RefusalCase {
    const char* name;
    int16_t width;
    int16_t height;
    ImageOptions options;
    std::string message;
};

ImageOptions Options(ImageFormat format, int cell, std::optional<int> side = std::nullopt) {
    ImageOptions options;
    options.format = format;
    options.cellPixels = cell;
    options.longestSide = side;
    return options;
}

const RefusalCase kCases[] = {
    {"BeyondAnyImage", 9000, 10, Options(ImageFormat::Pdf, 20),
     "big.txt: a 9000 x 10 puzzle is too large to draw legibly: at 2 pixels a cell, the least to "
     "tell cells apart, its sheet would be more than 16384 pixels a side"},
    {"TooLargeAtThisCell", 900, 10, Options(ImageFormat::Png, 20),
     "big.txt: at 20 pixels a cell, the image of this 900 x 10 puzzle would be 18064 x 264 "
     "pixels, more than 16384 a side; it fits at 18 pixels a cell or fewer"},
    {"ThumbnailTooSmall", 300, 10, Options(ImageFormat::Svg, 20, 400),
     "big.txt: an image at most 400 pixels a side leaves 1.3 pixels a cell of this 300 x 10 "
     "puzzle, under the 2 a cell needs to be legible; it takes 607 at least"},
    {"CellTooSmall", 10, 10, Options(ImageFormat::Png, 1),
     "big.txt: 1 pixels a cell is under the 2 a cell needs to be legible; draw it at 2 pixels a "
     "cell or more"},
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, SaysWhyBeforeDrawingAnything) {
    Puzzle puzzle = testing::EmptyPuzzle(GetParam().width, GetParam().height);
    Sheet sheet(puzzle);
    EXPECT_EQ(testing::FailureText([&] { RequireDrawable(sheet, GetParam().options); }),
              GetParam().message);
    EXPECT_EQ(testing::FailureText([&] { DrawSheet(sheet, GetParam().options); }),
              GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Render, RefusalTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Render, DrawsTheLargestLegibleSheet) {
    Puzzle puzzle = testing::EmptyPuzzle(8000, 1);
    Sheet sheet(puzzle);
    sheet.titled = false;
    QImage image = testing::DrawnPng(sheet, Options(ImageFormat::Png, 2));
    EXPECT_LE(image.width(), kMaxImageSide);
    EXPECT_GE(image.width(), 16000);
}

}  // namespace
}  // namespace hintloom
