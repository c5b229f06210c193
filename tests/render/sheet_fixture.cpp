#include "sheet_fixture.h"

#include <gtest/gtest.h>

#include "render/sheet_layout.h"

namespace hintloom::testing {

Picture PictureOf(const std::vector<std::string>& rows) {
    Picture picture;
    for (const std::string& row : rows) {
        for (char square : row)
            picture.push_back(square == '.' ? 0 : static_cast<uint8_t>(square - '0'));
    }
    return picture;
}

Puzzle PuzzleOf(const std::vector<std::string>& rows, const std::vector<QColor>& colours) {
    Puzzle puzzle =
        PuzzleOfPicture(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()),
                        static_cast<int>(colours.size()), PictureOf(rows));
    for (size_t c = 0; c < colours.size(); ++c) {
        puzzle.colours[c].rgb = {static_cast<int16_t>(colours[c].red()),
                                 static_cast<int16_t>(colours[c].green()),
                                 static_cast<int16_t>(colours[c].blue())};
    }
    puzzle.title = "Test";
    puzzle.number = "7";
    puzzle.source = "test.txt";
    return puzzle;
}

QImage DrawnPng(const Sheet& sheet, const ImageOptions& options) {
    std::string bytes = DrawSheet(sheet, options);
    QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                    static_cast<int>(bytes.size()), "PNG");
    EXPECT_FALSE(image.isNull()) << "not a PNG Qt reads";
    return image.convertToFormat(QImage::Format_RGB32);
}

QRectF SquareInPng(const Sheet& sheet, int row, int column, double cellPixels) {
    QRectF grid = LayOut(sheet).grid;
    return QRectF((grid.left() + column) * cellPixels, (grid.top() + row) * cellPixels, cellPixels,
                  cellPixels);
}

Puzzle EmptyPuzzle(int16_t width, int16_t height) {
    Puzzle puzzle;
    puzzle.width = width;
    puzzle.height = height;
    puzzle.colours.push_back({.code = "B"});
    puzzle.columns.resize(static_cast<size_t>(width));
    puzzle.rows.resize(static_cast<size_t>(height));
    puzzle.source = "big.txt";
    return puzzle;
}

}  // namespace hintloom::testing
