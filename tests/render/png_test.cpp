// The PNG sheet decoded, each square looked at where nothing but its content is drawn.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "render/png_encoder.h"
#include "sheet_fixture.h"

namespace hintloom {
namespace {

using testing::DrawnPng;
using testing::kColours;
using testing::kPicture;
using testing::PictureOf;
using testing::PuzzleOf;
using testing::SquareInPng;

// Samples one pixel, the one nearest the middle, far from grid lines and outlines, so that colours
// can be compared exactly rather than within a tolerance.
QColor CentreOf(const QImage& image, const QRectF& square) {
    return image.pixelColor(square.center().toPoint());
}

// The share of a square's inside, away from the grid lines, that is not white.
double InkedShare(const QImage& image, const QRectF& square) {
    // Three pixels off each side keep the grid lines out. A 40-pixel square on whole pixels leaves
    // 34 x 34, or 1156 pixels, so a share of 0.05 is about 58 of them. The square must be wider
    // than 6 pixels, or nothing is left to divide by.
    QRect inside = square.toAlignedRect().adjusted(3, 3, -3, -3);
    int inked = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            inked += image.pixel(x, y) != qRgb(255, 255, 255);
        }
    }
    return static_cast<double>(inked) / (inside.width() * inside.height());
}

// Draws the same puzzle both ways, so a clue sheet that gave away its solution would fail on the
// first filled square. Squares lie row by row, and a value of 0 is an empty square, so colour 2 is
// found at kColours[1].
TEST(Png, FillsEachSquareWithItsColourForTheSolutionAndLeavesTheClueSheetWhite) {
    Puzzle puzzle = PuzzleOf(kPicture, kColours);
    Picture picture = PictureOf(kPicture);
    for (GridContent content : {GridContent::Empty, GridContent::Picture}) {
        Sheet sheet(puzzle);
        sheet.content = content;
        if (content == GridContent::Picture) sheet.squares = picture;
        QImage image = DrawnPng(sheet);
        for (int row = 0; row < puzzle.height; ++row) {
            for (int column = 0; column < puzzle.width; ++column) {
                uint8_t value = picture[static_cast<size_t>(row * puzzle.width + column)];
                QColor expected = content == GridContent::Empty || value == 0
                                      ? QColor(Qt::white)
                                      : kColours[value - 1U];
                EXPECT_EQ(CentreOf(image, SquareInPng(sheet, row, column, kDefaultCellPixels)),
                          expected)
                    << "row " << row + 1 << ", column " << column + 1;
            }
        }
    }
}

// Decided squares filled or dotted, open ones hatched: more ink than a dot, less than a fill.
TEST(Png, ShowsWhatLineLogicDecidedAndHatchesWhatItLeftOpen) {
    Puzzle puzzle = PuzzleOf({"1.", ".1"}, {QColor(Qt::black)});
    Sheet sheet(puzzle);
    sheet.content = GridContent::LineLogic;
    // Row by row: the upper two squares are decided, one filled and one empty, and the lower two
    // are open. The picture behind the clues has a filled square in the lower row too, which must
    // still be hatched.
    sheet.squares = {1, 0, kOpenSquare, kOpenSquare};
    ImageOptions options;
    options.cellPixels = 40;
    QImage image = DrawnPng(sheet, options);
    auto share = [&](int row, int column) {
        return InkedShare(image, SquareInPng(sheet, row, column, options.cellPixels));
    };
    EXPECT_EQ(CentreOf(image, SquareInPng(sheet, 0, 0, options.cellPixels)), QColor(Qt::black));
    EXPECT_GT(share(0, 0), 0.99);
    EXPECT_GT(share(0, 1), 0);
    // Above 0 because the dot must be there, and under 0.05 because it must stay small enough not
    // to be taken for hatching, which starts at 0.1 below.
    EXPECT_LT(share(0, 1), 0.05);
    for (int column : {0, 1}) {
        EXPECT_GT(share(1, column), 0.1) << column;
        EXPECT_LT(share(1, column), 0.6) << column;
    }
}

// An outlined square keeps its fill in the middle and shows the outline's orange near its edge, on
// black as on white; the others show none.
TEST(Png, OutlinesTheSquaresMarkedSo) {
    // The fill runs down the diagonal and the outlines along the upper row, so the four squares
    // cover each pairing: outlined black, outlined white, plain white and plain black.
    Puzzle puzzle = PuzzleOf({"1.", ".1"}, {QColor(Qt::black)});
    Sheet sheet(puzzle);
    sheet.content = GridContent::Picture;
    sheet.squares = {1, 0, 0, 1};
    sheet.outlined = {1, 1, 0, 0};
    ImageOptions options;
    options.cellPixels = 40;
    QImage image = DrawnPng(sheet, options);
    auto orange = [&](int row, int column) {
        // Not trimmed as in InkedShare, since the outline lies near the edge that would be cut
        // away.
        QRect inside = SquareInPng(sheet, row, column, options.cellPixels).toAlignedRect();
        int found = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                QColor pixel = image.pixelColor(x, y);
                // Ranges rather than one colour, as smoothed edges blend with the fill. White
                // fails on green and blue, black on red.
                found += pixel.red() > 200 && pixel.green() < 120 && pixel.blue() < 60;
            }
        }
        return found;
    };
    // More than 40 pixels is more than a line one pixel wide along a single side of the square.
    EXPECT_GT(orange(0, 0), 40);
    EXPECT_GT(orange(0, 1), 40);
    // None at all, so an outline may not spill into the square below it either.
    EXPECT_EQ(orange(1, 0), 0);
    EXPECT_EQ(orange(1, 1), 0);
    for (int row : {0, 1}) {
        // `row` serves as the column too: (0, 0) and (1, 1) are the filled squares, one outlined
        // and one not.
        QRectF square = SquareInPng(sheet, row, row, options.cellPixels);
        EXPECT_EQ(CentreOf(image, square), QColor(Qt::black)) << row;
    }
}

// A marked column's clue stands on a highlight and its squares are framed; the others are not.
TEST(Png, HighlightsTheCluesAndFramesTheSquaresOfMarkedLines) {
    Puzzle puzzle = PuzzleOf(kPicture, kColours);
    Sheet sheet(puzzle);
    // Lines count from 0, so these are the third column and the fourth row.
    sheet.markedLines = {{Axis::Columns, 2}, {Axis::Rows, 3}};
    ImageOptions options;
    options.cellPixels = 40;
    QImage marked = DrawnPng(sheet, options);
    // The same sheet without marks is the control: it shows that neither test below is set off by
    // the clues' own colours or the grid lines.
    sheet.markedLines.clear();
    QImage plain = DrawnPng(sheet, options);
    auto isFrame = [](const QColor& colour) {
        return colour.red() > 180 && colour.green() < 90 && colour.blue() < 90;
    };
    // Walks down the clue area above a column, 4 pixels in from its left edge and stopping 4 short
    // of the grid, to keep off the frame. One pixel of the exact highlight is enough, since clues
    // may cover others.
    auto highlighted = [](const QImage& image, const QRectF& square) {
        for (int y = 0; y < static_cast<int>(square.top()) - 4; ++y) {
            if (image.pixelColor(static_cast<int>(square.left()) + 4, y) == QColor(255, 214, 214)) {
                return true;
            }
        }
        return false;
    };
    for (int column = 0; column < puzzle.width; ++column) {
        const QRectF square = SquareInPng(sheet, 0, column, options.cellPixels);
        const QPoint leftEdge(static_cast<int>(square.left()),
                              static_cast<int>(square.center().y()));
        // The left edge of column 3 is also the right edge of column 2, so the frame shows at
        // both, while the highlight above belongs to column 2 alone.
        EXPECT_EQ(isFrame(marked.pixelColor(leftEdge)), column == 2 || column == 3) << column;
        EXPECT_EQ(highlighted(marked, square), column == 2) << column;
        EXPECT_FALSE(isFrame(plain.pixelColor(leftEdge)) || highlighted(plain, square)) << column;
    }
    const QRectF row = SquareInPng(sheet, 3, 0, options.cellPixels);
    EXPECT_TRUE(isFrame(
        marked.pixelColor(static_cast<int>(row.center().x()), static_cast<int>(row.top()))));
    // Just left of the grid, where the row's clues stand: 4 pixels out from the first square and 4
    // down from its top.
    EXPECT_EQ(marked.pixelColor(static_cast<int>(row.left()) - 4, static_cast<int>(row.top()) + 4),
              QColor(255, 214, 214));
}

// Doubling the cell may miss twice the size by a pixel, because each image is rounded to whole
// pixels on its own. A longest side asked for must be met exactly, even at 301, which no simple
// doubling gives.
TEST(Png, ScalesWithTheCellOrFitsTheLongestSide) {
    Puzzle puzzle = PuzzleOf(kPicture, kColours);
    Sheet sheet(puzzle);
    QImage at20 = DrawnPng(sheet);
    ImageOptions doubled;
    doubled.cellPixels = 40;
    QImage at40 = DrawnPng(sheet, doubled);
    EXPECT_NEAR(at40.width(), 2 * at20.width(), 1);
    EXPECT_NEAR(at40.height(), 2 * at20.height(), 1);
    for (int side : {128, 256, 301}) {
        ImageOptions thumbnail;
        thumbnail.longestSide = side;
        QImage image = DrawnPng(sheet, thumbnail);
        EXPECT_EQ(std::max(image.width(), image.height()), side);
    }
}

// Rows alike and rows of noise, so that both of the encoder's filters meet every byte value.
TEST(Png, EncodesEveryPixelAsQtDecodesIt) {
    QImage image(301, 40, QImage::Format_RGB32);
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(5);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Rows 1, 4, 7 and so on copy the row above, and the others are noise. Row 0 is noise,
            // so there is always a row above to copy, already filled as y goes upwards. The alpha
            // byte is set to 0xFF to keep each pixel opaque.
            image.setPixel(
                x, y,
                y % 3 == 1 ? image.pixel(x, y - 1) : static_cast<QRgb>(random()) | 0xFF000000u);
        }
    }
    std::string png = EncodePng(image);
    QImage decoded = QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                      static_cast<int>(png.size()), "PNG");
    ASSERT_FALSE(decoded.isNull());
    // QImage's comparison also takes in the format, so the decoded image is brought to that of the
    // source first.
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);
}

// Drawing a PNG holds the image and its filtered rows at once; the estimate made before drawing
// must cover both for every size and cell, or parallel renders outgrow the memory they were given.
TEST(Png, DrawingBytesCoverTheImageAndItsFilteredRows) {
    Puzzle puzzle = PuzzleOf(kPicture, kColours);
    Sheet sheet(puzzle);
    for (int cell : {3, 20, 57}) {
        // Without a longest side the cell sets the size; with 900 the longest side does. The
        // estimate has to follow both ways.
        for (std::optional<int> longestSide : {std::optional<int>(), std::optional<int>(900)}) {
            ImageOptions options;
            options.cellPixels = cell;
            options.longestSide = longestSide;
            QImage image = DrawnPng(sheet, options);
            // Four bytes a pixel for the 32-bit image and three for the filtered RGB rows: 900 x
            // 900 pixels would hold 5,670,000 bytes.
            uint64_t held = (4 + 3) * static_cast<uint64_t>(image.width()) *
                            static_cast<uint64_t>(image.height());
            EXPECT_GE(DrawingBytes(sheet, options), held) << cell << " pixels a cell";
            // The estimate may not be wildly high either. The fixed 32 MiB leaves room for costs
            // that do not shrink with the image, which outweigh the pixels at 3 pixels a cell.
            EXPECT_LE(DrawingBytes(sheet, options), 2 * held + (uint64_t{32} << 20));
        }
    }
}

}  // namespace
}  // namespace hintloom
