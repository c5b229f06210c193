// A sheet painted within a clip, as a window repaints the part of a large sheet that changed.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "render/sheet_layout.h"
#include "render/sheet_painter.h"
#include "sheet_fixture.h"

namespace hintloom {
namespace {

using testing::kColours;
using testing::kPicture;
using testing::PictureOf;
using testing::PuzzleOf;

constexpr double kCell = 20;

QImage Painted(const Sheet& sheet, const SheetLayout& layout, const QRect* clip) {
    QImage image((layout.size * kCell).toSize(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (clip) painter.setClipRect(*clip);
    PaintSheet(painter, sheet, layout, {kCell, {}, true});
    return image;
}

// Within the clip, the pixels of the whole sheet: the squares, the outlines, the lines marked and
// the clues of the lines it crosses, none left out at its edges.
TEST(ClippedSheet, PaintsWithinTheClipWhatTheWholeSheetPaintsThere) {
    Puzzle puzzle = PuzzleOf(kPicture, kColours);
    Sheet sheet(puzzle);
    sheet.content = GridContent::Picture;
    Picture picture = PictureOf(kPicture);
    sheet.squares = picture;
    sheet.outlined.assign(sheet.squares.size(), 0);
    sheet.outlined[5] = 1;
    sheet.markedLines = {{Axis::Columns, 3}, {Axis::Rows, 4}};
    const SheetLayout layout = LayOut(sheet);
    const QImage whole = Painted(sheet, layout, nullptr);
    const QRect grid = QRectF(layout.grid.topLeft() * kCell, layout.grid.size() * kCell).toRect();
    const QRect clips[] = {
        QRect(grid.left() + 45, grid.top() + 25, 50, 47),        // squares, cutting some in two
        QRect(grid.left() + 61, 0, 37, grid.top() + 10),         // column clues, over the grid
        QRect(0, grid.top() + 83, grid.left() + 5, 29),          // row clues
        QRect(grid.right() - 30, grid.bottom() - 30, 200, 200),  // the corner, past the sheet
    };
    for (const QRect& clip : clips) {
        SCOPED_TRACE(clip.x());
        const QImage part = Painted(sheet, layout, &clip);
        int differing = 0;
        const QRect inside = clip & whole.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                differing += part.pixel(x, y) != whole.pixel(x, y);
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace hintloom
