#pragma once

#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/puzzle.h"
#include "render/sheet_layout.h"
#include "studio/grid_marks.h"

namespace hintloom {

// A clue sheet on screen, drawn by the same code that draws the printed one, with its squares
// filled in; it tells which square the pointer or the keyboard's cursor presses, drags over and
// hovers. It edits nothing itself, so that any front end can decide what a press means.
//
// The grid's top-left corner stays where it is as the clues or the title grow or shrink, so that
// the square under the pointer stays the one it was: the sheet grows up and left within the widget,
// which grows too and says by how much (grewOutward) for a scroll area to follow. Only a zoom, a
// fit or Centre() places the sheet anew, in the middle of the view it was given.
class GridView : public QWidget {
    Q_OBJECT

  public:
    explicit GridView(QWidget* parent = nullptr);

    // `squares`: width * height, row-major, 0 empty or a colour number.
    void SetSheet(const Puzzle& puzzle, const std::vector<uint8_t>& squares);
    // The same, where only what `change` names changed since: only that is taken in and painted.
    void ChangeSheet(const Puzzle& puzzle, const std::vector<uint8_t>& squares,
                     const DrawingChange& change);
    void SetMarks(GridMarks marks);
    const GridMarks& Marks() const { return marks_; }
    void SetCursor(std::optional<GridSquare> cursor);

    // Pixels a cell, within kFewestCellPixels and kMostCellPixels.
    static constexpr int kFewestCellPixels = 4;
    static constexpr int kMostCellPixels = 96;
    void SetCellPixels(int pixels);
    int CellPixels() const { return cellPixels_; }
    // The visible part of the widget, which it fills at least, and centres the sheet in.
    void SetView(QSize view);
    void Centre();
    // The largest cells at which the whole sheet shows in the view (the cells now without one).
    int FittingCellPixels() const;
    void ZoomToFit() { SetCellPixels(FittingCellPixels()); }
    // The sheet's outline in the widget, in pixels.
    QRectF SheetRect() const;
    // The squares chosen, outlined; none when empty.
    void SetSelection(std::optional<GridRect> selection);

    // Where a square lies in the widget, and the square at a point, if any.
    QRect SquareRect(GridSquare square) const;
    std::optional<GridSquare> SquareAt(QPointF point) const;

    QSize sizeHint() const override;

  signals:
    void squarePressed(GridSquare square, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void squareDragged(GridSquare square);  // a square entered with a button held
    void released();
    void hovered(std::optional<GridSquare> square);
    void cursorMoved(GridSquare square);
    // The sheet moved right and down by `by` within the widget, to grow up and left.
    void grewOutward(QPoint by);
    void cellPixelsChanged(int pixels);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Ctrl and the wheel zoom.
    void wheelEvent(QWheelEvent* event) override;
    // The arrow keys move the cursor; Space presses its square with the left button, as a click.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The new layout, with the grid's corner where it was unless `centre`.
    void LayOutSheet(bool centre);
    QPointF GridCorner() const;
    // What the squares and hints shown now change on screen from those before, the layout and all
    // else kept; none when the whole sheet is to be painted anew.
    std::optional<QRegion> ChangedArea(const Puzzle& before,
                                       const std::vector<uint8_t>& beforeSquares,
                                       const SheetLayout& beforeLayout) const;
    struct Span;
    // Where the squares of `rows` x `columns` and the clues of the lines named lie on screen.
    QRegion AreaOf(const Span& rows, const Span& columns, const Span& columnClues,
                   const Span& rowClues) const;
    QRectF CellsToPixels(const QRectF& cells) const;
    void PaintMarks(QPainter& painter, const QRect& part) const;
    // The squares that lie in `area`, in part or whole.
    GridRect SquaresWithin(const QRect& area) const;
    // Under the dots, and inside the sheet's outline of an ambiguous square, so that a tinted
    // square keeps both.
    void PaintSuggested(QPainter& painter, const GridRect& shown) const;

    // The outlines and the lines marked, which the sheet draws, as the marks now have them.
    void SheetMarks();

    Puzzle puzzle_;
    // The sheet as it is painted, kept rather than made for each paint, which would copy every
    // square of a large picture at each step of a stroke.
    Sheet sheet_{puzzle_};
    std::vector<uint8_t>& squares_ = sheet_.squares;
    GridMarks marks_;
    std::optional<GridSquare> cursor_;
    std::optional<GridRect> selection_;
    SheetLayout layout_;
    int cellPixels_ = 24;
    QSize view_;
    QPointF sheetAt_;      // the sheet's top-left corner in the widget, in pixels
    bool placed_ = false;  // whether a sheet was shown, whose grid's corner now stays
    bool pressed_ = false;
    std::optional<GridSquare> lastDragged_;
};

}  // namespace hintloom
