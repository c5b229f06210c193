#include "studio/grid_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include "render/render.h"
#include "studio/drawing.h"
#include "studio_driver.h"

namespace hintloom {
namespace {

// 4 x 3, two colours, so that the sheet has boxes of both.
Drawing Sample() {
    Drawing drawing = NewDrawing(4, 3, 2);
    drawing.picture = {1, 1, 0, 2, 0, 2, 2, 0, 1, 0, 1, 1};
    RebuildHints(drawing);
    drawing.puzzle.title = "Sample";
    return drawing;
}

TEST(GridView, DrawsThePixelsTheRendererDraws) {
    Drawing drawing = Sample();
    GridView grid;
    grid.SetCellPixels(kDefaultCellPixels);
    grid.SetSheet(drawing.puzzle, drawing.picture);
    QImage shown = grid.grab().toImage().convertToFormat(QImage::Format_RGB32);

    Sheet sheet(drawing.puzzle);
    sheet.content = GridContent::Picture;
    sheet.squares = drawing.picture;
    std::string png = DrawSheet(sheet, {});
    QImage rendered =
        QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()))
            .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), rendered.size());
    EXPECT_TRUE(shown == rendered);
}

void Press(GridView& grid, QPoint at, QEvent::Type type) {
    Qt::MouseButton button = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, grid.mapToGlobal(at), Qt::LeftButton, button, Qt::NoModifier);
    QApplication::sendEvent(&grid, &event);
}

// Deeper clues move the sheet within the widget by what it says it grew outward, which a scroll
// area scrolls by; shallower ones leave the widget as large and the squares where they are.
TEST(GridView, MovesItsSquaresOnlyByWhatItSaysItGrewOutward) {
    Drawing drawing = Sample();
    GridView grid;
    grid.SetSheet(drawing.puzzle, drawing.picture);
    QRect before = grid.SquareRect({0, 0});
    QPoint grown;
    QObject::connect(&grid, &GridView::grewOutward, [&](QPoint by) { grown += by; });
    Press(grid, before.center(), QEvent::MouseButtonPress);
    drawing.picture = {1, 0, 1, 2, 0, 2, 2, 0, 1, 0, 1, 1};
    RebuildHints(drawing);
    grid.SetSheet(drawing.puzzle, drawing.picture);
    EXPECT_GT(grown.x(), 0);
    EXPECT_EQ(grid.SquareRect({0, 0}), before.translated(grown));
    Press(grid, before.center(), QEvent::MouseButtonRelease);

    QSize size = grid.size();
    drawing.picture = Sample().picture;
    RebuildHints(drawing);
    grid.SetSheet(drawing.puzzle, drawing.picture);
    EXPECT_EQ(grid.SquareRect({0, 0}), before.translated(grown));
    EXPECT_EQ(grid.size(), size);
    EXPECT_EQ(grid.SquareAt(grid.SquareRect({2, 3}).center()), (GridSquare{2, 3}));
    EXPECT_EQ(grid.SquareAt(QPointF(0, 0)), std::nullopt);
}

}  // namespace
}  // namespace hintloom
