#include "studio/play/play_board.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "render/render.h"

namespace hintloom::studio {
namespace {

constexpr int kPreferredCellPixels = 24;
const QColor kCursorInk(30, 100, 220);
const QColor kMistakeInk(220, 30, 30);
const QColor kHintBand(255, 200, 0, 70);
const QColor kContradictionBand(220, 30, 30, 60);
const QColor kHintInk(230, 130, 0);

// The sheet as the player sees it: no title, which would often name the picture.
Sheet PlayerSheet(const Puzzle& puzzle, const std::vector<uint8_t>& squares) {
    Sheet sheet(puzzle);
    sheet.content = GridContent::Marks;
    sheet.squares = squares;
    sheet.titled = false;
    return sheet;
}

}  // namespace

PlayBoard::PlayBoard(const Puzzle& puzzle, const std::vector<uint8_t>& squares, QWidget* parent)
    : QWidget(parent), puzzle_(puzzle), squares_(squares) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Restart();
}

void PlayBoard::Restart() {
    layout_ = LayOut(PlayerSheet(puzzle_, {}));
    cursor_ = 0;
    dragFrom_.reset();
    mistakes_.clear();
    hint_.reset();
    updateGeometry();
    update();
}

void PlayBoard::ShowMistakes(std::vector<size_t> squares) {
    mistakes_ = std::move(squares);
    update();
}

void PlayBoard::ShowHint(std::optional<LineStep> step) {
    hint_ = std::move(step);
    update();
}

void PlayBoard::ClearOverlays() {
    mistakes_.clear();
    hint_.reset();
    update();
}

QSize PlayBoard::sizeHint() const { return (layout_.size * kPreferredCellPixels).toSize(); }

// The whole sheet in the board, centred, as large as it fits.
Placement PlayBoard::Placed() const {
    const QSizeF size = layout_.size;
    Placement placement;
    placement.scale = std::min(width() / size.width(), height() / size.height());
    placement.origin = QPointF((width() - size.width() * placement.scale) / 2,
                               (height() - size.height() * placement.scale) / 2);
    return placement;
}

QRectF PlayBoard::SquareRect(size_t square) const {
    const Placement placement = Placed();
    const auto width = static_cast<size_t>(puzzle_.width);
    const QPointF cell = layout_.grid.topLeft() + QPointF(static_cast<double>(square % width),
                                                          static_cast<double>(square / width));
    return QRectF(placement.origin + cell * placement.scale,
                  QSizeF(placement.scale, placement.scale));
}

std::optional<size_t> PlayBoard::SquareAt(QPointF point) const {
    const Placement placement = Placed();
    if (!(placement.scale > 0)) return std::nullopt;  // a board with no room yet
    const QPointF cell = (point - placement.origin) / placement.scale - layout_.grid.topLeft();
    const double column = std::floor(cell.x());
    const double row = std::floor(cell.y());
    if (column < 0 || row < 0 || column >= puzzle_.width || row >= puzzle_.height) {
        return std::nullopt;
    }
    return static_cast<size_t>(row) * static_cast<size_t>(puzzle_.width) +
           static_cast<size_t>(column);
}

void PlayBoard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintSheet(painter, PlayerSheet(puzzle_, squares_), layout_, Placed());
    painter.setRenderHint(QPainter::Antialiasing);
    PaintHint(painter);
    PaintMistakes(painter);
    if (hasFocus() && !squares_.empty()) {
        painter.setPen(QPen(kCursorInk, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(SquareRect(cursor_).adjusted(1, 1, -1, -1));
    }
}

// The line tinted, and each square it decides outlined with what it becomes: a ring for empty, a
// small square of the colour for filled.
void PlayBoard::PaintHint(QPainter& painter) const {
    if (!hint_) return;
    const auto width = static_cast<size_t>(puzzle_.width);
    const auto index = static_cast<size_t>(hint_->index - 1);
    const bool row = hint_->axis == Axis::Rows;
    const size_t first = row ? index * width : index;
    const size_t last =
        row ? first + width - 1 : first + (static_cast<size_t>(puzzle_.height) - 1) * width;
    painter.fillRect(SquareRect(first).united(SquareRect(last)),
                     hint_->contradiction ? kContradictionBand : kHintBand);
    for (const DecidedSquare& decided : hint_->decided) {
        const QRectF square = SquareRect(decided.square);
        const double inset = square.width() * 0.3;
        const QRectF inner = square.adjusted(inset, inset, -inset, -inset);
        painter.setPen(QPen(kHintInk, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(square.adjusted(2, 2, -2, -2));
        if (decided.value == 0) {
            painter.drawEllipse(inner);
        } else {
            painter.setBrush(ShownColour(puzzle_.colours.at(decided.value - 1u)));
            painter.drawRect(inner);
        }
    }
}

// A red cross edged in white, which shows on a square of any colour, red too.
void PlayBoard::PaintMistakes(QPainter& painter) const {
    for (const QPen& pen : {QPen(Qt::white, 5), QPen(kMistakeInk, 2.5)}) {
        painter.setPen(pen);
        for (const size_t square : mistakes_) {
            const QRectF box = SquareRect(square).adjusted(4, 4, -4, -4);
            painter.drawLine(box.topLeft(), box.bottomRight());
            painter.drawLine(box.bottomLeft(), box.topRight());
        }
    }
}

void PlayBoard::mousePressEvent(QMouseEvent* event) {
    const std::optional<size_t> square = SquareAt(event->position());
    if (!square || dragFrom_) return;
    const Tool tool = event->button() == Qt::LeftButton    ? Tool::Fill
                      : event->button() == Qt::RightButton ? Tool::Mark
                                                           : Tool::Clear;
    cursor_ = *square;
    dragFrom_ = event->position();
    emit strokeStarted(static_cast<int>(*square), tool);
}

// Every square between the last point and this one, however fast the pointer moved.
void PlayBoard::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) return;
    const QPointF from = *dragFrom_;
    const QPointF to = event->position();
    const double step = std::max(1.0, Placed().scale / 3);
    const int samples = static_cast<int>(std::ceil(QLineF(from, to).length() / step));
    for (int k = 1; k <= samples; ++k) {
        const std::optional<size_t> square = SquareAt(from + (to - from) * k / samples);
        if (square && *square != cursor_) {
            cursor_ = *square;
            emit strokeExtended(static_cast<int>(*square));
        }
    }
    dragFrom_ = to;
}

void PlayBoard::mouseReleaseEvent(QMouseEvent*) {
    if (!dragFrom_) return;
    dragFrom_.reset();
    emit strokeEnded();
}

void PlayBoard::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Left) return MoveCursor(0, -1);
    if (key == Qt::Key_Right) return MoveCursor(0, 1);
    if (key == Qt::Key_Up) return MoveCursor(-1, 0);
    if (key == Qt::Key_Down) return MoveCursor(1, 0);
    if (key == Qt::Key_Space) return Stroke(Tool::Fill);
    if (key == Qt::Key_X) return Stroke(Tool::Mark);
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) return Stroke(Tool::Clear);
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        emit colourChosen(key - Qt::Key_0);
        return;
    }
    QWidget::keyPressEvent(event);
}

void PlayBoard::MoveCursor(int rows, int columns) {
    if (squares_.empty()) return;
    const int width = puzzle_.width;
    const int row = std::clamp(static_cast<int>(cursor_) / width + rows, 0, puzzle_.height - 1);
    const int column = std::clamp(static_cast<int>(cursor_) % width + columns, 0, width - 1);
    cursor_ = static_cast<size_t>(row * width + column);
    update();
}

void PlayBoard::Stroke(Tool tool) {
    if (squares_.empty() || dragFrom_) return;
    emit strokeStarted(static_cast<int>(cursor_), tool);
    emit strokeEnded();
}

}  // namespace hintloom::studio
