#include "studio/grid_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "render/render.h"
#include "render/sheet_painter.h"

namespace hintloom {

namespace {

const QColor kOpenDot(128, 128, 128);
const QColor kCursorEdge(30, 100, 230);
const QColor kSuggested(40, 180, 90);
const QColor kSelectionEdge(230, 60, 140);
constexpr int kFaintestSuggestedAlpha = 50;
constexpr int kStrongestSuggestedAlpha = 190;
// Where the sheet's outline of an ambiguous square ends inside it, in cells.
constexpr double kInsideOutline = 0.26;
constexpr int kWheelZoomStep = 2;
// Pixels around a changed area that are painted with it: the grid lines and outlines on its edge.
constexpr int kRepaintMargin = 3;

}  // namespace

GridView::GridView(QWidget* parent) : QWidget(parent) {
    sheet_.content = GridContent::Picture;
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GridView::SetSheet(const Puzzle& puzzle, const std::vector<uint8_t>& squares) {
    const Puzzle before = std::exchange(puzzle_, puzzle);
    const std::vector<uint8_t> beforeSquares = std::exchange(squares_, squares);
    const SheetLayout beforeLayout = layout_;
    const bool placed = std::exchange(placed_, true);
    if (cursor_ && (cursor_->row >= puzzle.height || cursor_->column >= puzzle.width)) {
        cursor_.reset();
    }
    if (selection_ && (selection_->row + selection_->height > puzzle.height ||
                       selection_->column + selection_->width > puzzle.width)) {
        selection_.reset();
    }
    SheetMarks();
    LayOutSheet(!placed);
    // A stroke, or the undo of one, on a large sheet repaints only the squares and clues it
    // changed.
    std::optional<QRegion> changed;
    if (placed) changed = ChangedArea(before, beforeSquares, beforeLayout);
    if (changed) {
        update(*changed);
    } else {
        update();
    }
}

// The first and last of a range of lines or squares; none while last < first.
struct GridView::Span {
    int first = std::numeric_limits<int>::max();
    int last = -1;

    void Take(int k) {
        first = std::min(first, k);
        last = std::max(last, k);
    }
    bool empty() const { return last < first; }
    int count() const { return last - first + 1; }
};

namespace {

int ShownRunCount(const HintLine& line) {
    return static_cast<int>(
        std::ranges::count_if(line.runs, [](const Run& run) { return run.length > 0; }));
}

}  // namespace

QRegion GridView::AreaOf(const Span& rows, const Span& columns, const Span& columnClues,
                         const Span& rowClues) const {
    QRegion region;
    auto add = [&](const QRectF& cells) {
        region += CellsToPixels(cells).toAlignedRect().adjusted(-kRepaintMargin, -kRepaintMargin,
                                                                kRepaintMargin, kRepaintMargin);
    };
    const QRectF& grid = layout_.grid;
    if (!rows.empty()) {
        add(QRectF(grid.left() + columns.first, grid.top() + rows.first, columns.count(),
                   rows.count()));
    }
    const double above = layout_.columnClues.top();
    if (!columnClues.empty()) {
        add(QRectF(grid.left() + columnClues.first, above, columnClues.count(),
                   grid.top() - above));
    }
    const double beside = layout_.rowClues.left();
    if (!rowClues.empty()) {
        add(QRectF(beside, grid.top() + rowClues.first, grid.left() - beside, rowClues.count()));
    }
    return region;
}

std::optional<QRegion> GridView::ChangedArea(const Puzzle& before,
                                             const std::vector<uint8_t>& beforeSquares,
                                             const SheetLayout& beforeLayout) const {
    if (before.width != puzzle_.width || before.height != puzzle_.height ||
        before.colours != puzzle_.colours ||
        TitleText(Sheet(before)) != TitleText(Sheet(puzzle_)) ||
        beforeLayout.size != layout_.size || beforeLayout.grid != layout_.grid ||
        beforeSquares.size() != squares_.size()) {
        return std::nullopt;
    }
    const auto width = static_cast<size_t>(puzzle_.width);
    Span rows, columns;
    for (size_t k = 0; k < squares_.size(); ++k) {
        if (squares_[k] == beforeSquares[k]) continue;
        rows.Take(static_cast<int>(k / width));
        columns.Take(static_cast<int>(k % width));
    }
    auto changedLines = [](const std::vector<HintLine>& now, const std::vector<HintLine>& then) {
        Span lines;
        for (size_t k = 0; k < now.size(); ++k) {
            if (now[k] != then[k]) lines.Take(static_cast<int>(k));
        }
        return lines;
    };
    return AreaOf(rows, columns, changedLines(puzzle_.columns, before.columns),
                  changedLines(puzzle_.rows, before.rows));
}

void GridView::ChangeSheet(const Puzzle& puzzle, const std::vector<uint8_t>& squares,
                           const DrawingChange& change) {
    if (change.whole || !placed_ || puzzle.width != puzzle_.width ||
        puzzle.height != puzzle_.height || squares.size() != squares_.size()) {
        return SetSheet(puzzle, squares);
    }
    const auto width = static_cast<uint32_t>(puzzle_.width);
    Span rows, columns, columnClues, rowClues;
    for (uint32_t k : change.squares) {
        squares_[k] = squares[k];
        rows.Take(static_cast<int>(k / width));
        columns.Take(static_cast<int>(k % width));
    }
    // The clues stand as deep as the line of most runs: only a line that was that deep, or is now
    // deeper, can move the grid.
    bool deeper = false;
    auto take = [&](const std::vector<uint32_t>& lines, const std::vector<HintLine>& now,
                    std::vector<HintLine>& shown, int depth, Span& span) {
        for (uint32_t k : lines) {
            const int was = ShownRunCount(shown[k]);
            const int is = ShownRunCount(now[k]);
            deeper = deeper || is > depth || (was == depth && is < was);
            shown[k] = now[k];
            span.Take(static_cast<int>(k));
        }
    };
    take(change.columns, puzzle.columns, puzzle_.columns, layout_.columnClueDepth, columnClues);
    take(change.rows, puzzle.rows, puzzle_.rows, layout_.rowClueDepth, rowClues);
    if (deeper) {
        const SheetLayout before = layout_;
        LayOutSheet(false);
        if (before.size != layout_.size || before.grid != layout_.grid) return update();
    }
    update(AreaOf(rows, columns, columnClues, rowClues));
}

// The sheet draws the outlines and marked lines as render does; marks of an older size wait.
void GridView::SheetMarks() {
    if (marks_.ambiguous.size() == squares_.size()) {
        sheet_.outlined = marks_.ambiguous;
    } else {
        sheet_.outlined.clear();
    }
    sheet_.markedLines.clear();
    for (const SheetLine& line : marks_.highlighted) {
        if (line.index < (line.axis == Axis::Columns ? puzzle_.width : puzzle_.height)) {
            sheet_.markedLines.push_back(line);
        }
    }
}

void GridView::SetMarks(GridMarks marks) {
    if (marks == marks_) return;
    // A verdict after a stroke marks much as the one before did: only the squares whose marks
    // differ are painted anew, unless the lines marked or the masks' sizes differ.
    const bool sameShape = marks.highlighted == marks_.highlighted &&
                           marks.open.size() == marks_.open.size() &&
                           marks.ambiguous.size() == marks_.ambiguous.size() &&
                           marks.suggested.size() == marks_.suggested.size();
    Span rows, columns;
    if (sameShape && puzzle_.width > 0) {
        const auto width = static_cast<size_t>(puzzle_.width);
        auto take = [&](const auto& now, const auto& then) {
            for (size_t k = 0; k < now.size(); ++k) {
                if (now[k] == then[k]) continue;
                rows.Take(static_cast<int>(k / width));
                columns.Take(static_cast<int>(k % width));
            }
        };
        take(marks.open, marks_.open);
        take(marks.ambiguous, marks_.ambiguous);
        take(marks.suggested, marks_.suggested);
    }
    marks_ = std::move(marks);
    SheetMarks();
    if (!sameShape) return update();
    update(AreaOf(rows, columns, {}, {}));
}

void GridView::SetCursor(std::optional<GridSquare> cursor) {
    cursor_ = cursor;
    update();
}

void GridView::SetCellPixels(int pixels) {
    cellPixels_ = std::clamp(pixels, kFewestCellPixels, kMostCellPixels);
    LayOutSheet(true);
    update();
    emit cellPixelsChanged(cellPixels_);
}

void GridView::SetSelection(std::optional<GridRect> selection) {
    selection_ = selection;
    update();
}

void GridView::SetView(QSize view) {
    view_ = view;
    Centre();
}

void GridView::Centre() {
    LayOutSheet(true);
    update();
}

int GridView::FittingCellPixels() const {
    if (view_.isEmpty()) return cellPixels_;
    Sheet sheet(puzzle_);
    QSizeF cells = LayOut(sheet).size;
    double fit = std::min(view_.width() / cells.width(), view_.height() / cells.height());
    return std::clamp(static_cast<int>(std::floor(fit)), kFewestCellPixels, kMostCellPixels);
}

QPointF GridView::GridCorner() const { return sheetAt_ + layout_.grid.topLeft() * cellPixels_; }

QRectF GridView::SheetRect() const { return QRectF(sheetAt_, layout_.size * cellPixels_); }

void GridView::LayOutSheet(bool centre) {
    QPointF corner = GridCorner();
    Sheet sheet(puzzle_);
    layout_ = LayOut(sheet);
    QSize sheetSize = sizeHint();
    // Whole pixels, so that the squares stay on the pixels they were on.
    QPoint outward;
    QSize floor = view_;
    if (centre) {
        sheetAt_ = QPointF(std::max(0, (view_.width() - sheetSize.width()) / 2),
                           std::max(0, (view_.height() - sheetSize.height()) / 2));
    } else {
        sheetAt_ = corner - layout_.grid.topLeft() * cellPixels_;
        outward = QPoint(static_cast<int>(std::ceil(std::max(0.0, -sheetAt_.x()))),
                         static_cast<int>(std::ceil(std::max(0.0, -sheetAt_.y()))));
        sheetAt_ += outward;
        // Never smaller, which would scroll back what the scroll area scrolled to.
        floor = floor.expandedTo(size() + QSize(outward.x(), outward.y()));
    }
    QRectF sheetRect = SheetRect();
    resize(QSize(static_cast<int>(std::ceil(sheetRect.right())),
                 static_cast<int>(std::ceil(sheetRect.bottom())))
               .expandedTo(floor));
    updateGeometry();
    if (!outward.isNull()) emit grewOutward(outward);
}

QSize GridView::sizeHint() const {
    return QSize(static_cast<int>(std::ceil(layout_.size.width() * cellPixels_)),
                 static_cast<int>(std::ceil(layout_.size.height() * cellPixels_)));
}

QRectF GridView::CellsToPixels(const QRectF& cells) const {
    return QRectF(sheetAt_.x() + cells.left() * cellPixels_,
                  sheetAt_.y() + cells.top() * cellPixels_, cells.width() * cellPixels_,
                  cells.height() * cellPixels_);
}

QRect GridView::SquareRect(GridSquare square) const {
    QRectF cells(layout_.grid.left() + square.column, layout_.grid.top() + square.row, 1, 1);
    return CellsToPixels(cells).toRect();
}

std::optional<GridSquare> GridView::SquareAt(QPointF point) const {
    double column = (point.x() - sheetAt_.x()) / cellPixels_ - layout_.grid.left();
    double row = (point.y() - sheetAt_.y()) / cellPixels_ - layout_.grid.top();
    if (column < 0 || row < 0 || column >= puzzle_.width || row >= puzzle_.height) {
        return std::nullopt;
    }
    return GridSquare{static_cast<int>(row), static_cast<int>(column)};
}

void GridView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Each part asked for on its own, clipped, so that the sheet paints only the squares and clues
    // within it: a stroke on a large sheet asks for a few small ones.
    const QRect sheetRect = SheetRect().toAlignedRect();
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        if (!sheetRect.contains(part)) painter.fillRect(part, palette().color(QPalette::Dark));
        if (!part.intersects(sheetRect)) continue;
        painter.setClipRect(part & sheetRect);
        painter.save();
        painter.translate(sheetAt_);
        PaintSheet(painter, sheet_, layout_, {static_cast<double>(cellPixels_), {}, true});
        painter.restore();
        PaintMarks(painter, part);
    }
}

GridRect GridView::SquaresWithin(const QRect& area) const {
    auto line = [this](double pixels, double start, int count, bool end) {
        double at = pixels / cellPixels_ - start;
        return std::clamp(static_cast<int>(end ? std::ceil(at) : std::floor(at)), 0, count);
    };
    const double left = area.left() - sheetAt_.x();
    const double top = area.top() - sheetAt_.y();
    const int firstColumn = line(left, layout_.grid.left(), puzzle_.width, false);
    const int firstRow = line(top, layout_.grid.top(), puzzle_.height, false);
    const int endColumn = line(left + area.width(), layout_.grid.left(), puzzle_.width, true);
    const int endRow = line(top + area.height(), layout_.grid.top(), puzzle_.height, true);
    return {firstRow, firstColumn, endRow - firstRow, endColumn - firstColumn};
}

void GridView::PaintSuggested(QPainter& painter, const GridRect& shown) const {
    auto width = static_cast<size_t>(puzzle_.width);
    auto squares = width * static_cast<size_t>(puzzle_.height);
    for (size_t k = 0; k < marks_.suggested.size() && k < squares; ++k) {
        if (marks_.suggested[k] == 0) continue;
        if (!shown.Contains({static_cast<int>(k / width), static_cast<int>(k % width)})) continue;
        QColor tint = kSuggested;
        tint.setAlpha(kFaintestSuggestedAlpha +
                      (kStrongestSuggestedAlpha - kFaintestSuggestedAlpha) * marks_.suggested[k] /
                          kStrongestSuggestion);
        QRectF square(SquareRect({static_cast<int>(k / width), static_cast<int>(k % width)}));
        const bool outlined = k < marks_.ambiguous.size() && marks_.ambiguous[k] != 0;
        const double inset = outlined ? kInsideOutline * cellPixels_ : 0;
        painter.fillRect(square.adjusted(inset, inset, -inset, -inset), tint);
    }
}

// Only the marks of the squares within `part`: a large sheet has more than a paint can draw fast.
void GridView::PaintMarks(QPainter& painter, const QRect& part) const {
    auto width = static_cast<size_t>(puzzle_.width);
    const GridRect shown = SquaresWithin(part);
    PaintSuggested(painter, shown);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kOpenDot);
    double radius = std::max(1.5, cellPixels_ * 0.12);
    if (marks_.open.size() == width * static_cast<size_t>(puzzle_.height)) {
        for (int r = shown.row; r < shown.row + shown.height; ++r) {
            for (int c = shown.column; c < shown.column + shown.width; ++c) {
                if (!marks_.open[static_cast<size_t>(r) * width + static_cast<size_t>(c)]) continue;
                painter.drawEllipse(QRectF(SquareRect({r, c})).center(), radius, radius);
            }
        }
    }
    painter.setBrush(Qt::NoBrush);
    if (cursor_) {
        painter.setPen(QPen(kCursorEdge, 2, Qt::DashLine));
        painter.drawRect(QRectF(SquareRect(*cursor_)).adjusted(1, 1, -1, -1));
    }
    if (selection_ && selection_->height > 0 && selection_->width > 0) {
        QRectF area = CellsToPixels(QRectF(layout_.grid.left() + selection_->column,
                                           layout_.grid.top() + selection_->row, selection_->width,
                                           selection_->height));
        painter.setPen(QPen(Qt::white, 3));
        painter.drawRect(area);
        painter.setPen(QPen(kSelectionEdge, 3, Qt::DashLine));
        painter.drawRect(area);
    }
}

void GridView::mousePressEvent(QMouseEvent* event) {
    std::optional<GridSquare> square = SquareAt(event->position());
    if (!square) return;
    pressed_ = true;
    lastDragged_ = square;
    emit squarePressed(*square, event->button(), event->modifiers());
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    std::optional<GridSquare> square = SquareAt(event->position());
    emit hovered(square);
    if (!pressed_ || !square || square == lastDragged_) return;
    lastDragged_ = square;
    emit squareDragged(*square);
}

void GridView::mouseReleaseEvent(QMouseEvent*) {
    if (!pressed_) return;
    pressed_ = false;
    lastDragged_.reset();
    emit released();
}

void GridView::leaveEvent(QEvent*) { emit hovered(std::nullopt); }

void GridView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        return QWidget::wheelEvent(event);
    }
    SetCellPixels(cellPixels_ + (event->angleDelta().y() > 0 ? kWheelZoomStep : -kWheelZoomStep));
    event->accept();
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if (puzzle_.width < 1 || puzzle_.height < 1) return QWidget::keyPressEvent(event);
    GridSquare square = cursor_.value_or(GridSquare{});
    switch (event->key()) {
        case Qt::Key_Left:
            square.column = std::max(0, square.column - 1);
            break;
        case Qt::Key_Right:
            square.column = std::min(puzzle_.width - 1, square.column + 1);
            break;
        case Qt::Key_Up:
            square.row = std::max(0, square.row - 1);
            break;
        case Qt::Key_Down:
            square.row = std::min(puzzle_.height - 1, square.row + 1);
            break;
        case Qt::Key_Space:
            SetCursor(square);
            emit squarePressed(square, Qt::LeftButton, event->modifiers());
            emit released();
            return;
        default:
            return QWidget::keyPressEvent(event);
    }
    SetCursor(square);
    emit cursorMoved(square);
}

}  // namespace hintloom
