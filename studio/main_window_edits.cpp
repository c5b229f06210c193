// The window's edits: painting with the mouse and the keyboard, the palette and the grid's sides.
#include <QActionGroup>
#include <QLabel>

#include "base/failure.h"
#include "formats/common/colours.h"
#include "studio/main_window.h"
#include "studio/palette_panel.h"

namespace hintloom {

void MainWindow::SetTool(Tool tool) {
    tool_ = tool;
    tools_->actions().at(static_cast<qsizetype>(tool))->setChecked(true);
}

void MainWindow::SetCurrentColour(int colour) {
    currentColour_ = std::clamp(colour, 1, static_cast<int>(drawing_.puzzle.colours.size()));
    palette_->SetColours(drawing_.puzzle.colours, currentColour_);
}

void MainWindow::Pressed(GridSquare square, Qt::MouseButton button,
                         Qt::KeyboardModifiers modifiers) {
    if (button == Qt::LeftButton && ChooseSuggestionAt(square)) return;
    auto value = static_cast<uint8_t>(button == Qt::RightButton ? 0 : currentColour_);
    if (tool_ == Tool::Pick) {
        if (drawing_.At(square.row, square.column) != 0) {
            SetCurrentColour(drawing_.At(square.row, square.column));
        }
        return;
    }
    if (!MayRebuildHints()) return;
    switch (tool_) {
        case Tool::Pick:
            return;
        case Tool::Fill:
            Change(QStringLiteral("Fill"), [&](Drawing& drawing) {
                for (size_t k : FloodFrom(drawing, square.row, square.column))
                    drawing.picture[k] = value;
                RebuildHints(drawing);
            });
            return;
        case Tool::Paint:
            break;
    }
    strokeBefore_ = drawing_;
    strokeValue_ = value;
    if ((modifiers & Qt::ShiftModifier) && lastPainted_) {
        PaintSquares(LineBetween(drawing_, lastPainted_->row, lastPainted_->column, square.row,
                                 square.column));
    } else {
        PaintSquares({drawing_.IndexOf(square.row, square.column)});
    }
    lastPainted_ = square;
}

void MainWindow::Dragged(GridSquare square) {
    if (!strokeBefore_ || !lastPainted_) return;
    PaintSquares(
        LineBetween(drawing_, lastPainted_->row, lastPainted_->column, square.row, square.column));
    lastPainted_ = square;
}

void MainWindow::Released() {
    if (!strokeBefore_) return;
    Drawing before = std::move(*strokeBefore_);
    strokeBefore_.reset();
    if (before == drawing_) return;
    Record(std::move(before), QStringLiteral("Paint"));
}

void MainWindow::PaintSquares(const std::vector<size_t>& squares) {
    for (size_t k : squares) drawing_.picture[k] = strokeValue_;
    RebuildHints(drawing_);
    Refresh();
}

void MainWindow::Hovered(std::optional<GridSquare> square) {
    pointerLabel_->setText(
        square ? QStringLiteral("row %1, column %2").arg(square->row + 1).arg(square->column + 1)
               : QString());
}

void MainWindow::GrowSide(Side side, int count) {
    if (!MayRebuildHints()) return;
    Change(count > 0 ? QStringLiteral("Add a line") : QStringLiteral("Remove a line"),
           [&](Drawing& drawing) { Grow(drawing, side, count); });
}

void MainWindow::SetColourRgb(int colour, const QColor& rgb) {
    Change(QStringLiteral("Recolour"), [&](Drawing& drawing) {
        auto& parts = drawing.puzzle.colours.at(static_cast<size_t>(colour) - 1).rgb;
        parts = {static_cast<int16_t>(rgb.red()), static_cast<int16_t>(rgb.green()),
                 static_cast<int16_t>(rgb.blue())};
    });
}

void MainWindow::SetColourCode(int colour, const QString& code) {
    std::string wanted = code.trimmed().toUpper().toStdString();
    Change(QStringLiteral("Change a code"), [&](Drawing& drawing) {
        auto& colours = drawing.puzzle.colours;
        bool taken =
            std::ranges::any_of(colours, [&](const Colour& c) { return c.code == wanted; });
        if (wanted.empty() ||
            (taken && colours.at(static_cast<size_t>(colour) - 1).code != wanted)) {
            throw Failure("the palette", "the code '" + wanted + "' is empty or already taken");
        }
        colours.at(static_cast<size_t>(colour) - 1).code = wanted;
    });
}

void MainWindow::AddPaletteColour() {
    Change(QStringLiteral("Add a colour"), [&](Drawing& drawing) {
        AddColour(drawing, StandInRgb(drawing.puzzle.colours.size()));
    });
    SetCurrentColour(static_cast<int>(drawing_.puzzle.colours.size()));
}

void MainWindow::RemovePaletteColour(int colour) {
    if (drawing_.puzzle.colours.size() <= 1 || !MayRemoveColour(colour)) return;
    Change(QStringLiteral("Remove a colour"),
           [&](Drawing& drawing) { RemoveColour(drawing, colour); });
}

}  // namespace hintloom
