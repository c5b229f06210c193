// The window's edits: painting with the mouse and the keyboard, the palette and the grid's sides.
#include <QActionGroup>
#include <QLabel>

#include "base/failure.h"
#include "formats/common/colours.h"
#include "studio/main_window.h"
#include "studio/palette_panel.h"

namespace hintloom {

// The tool's position in the enum picks its action, so the tool actions must be added in the order
// of Tool.
void MainWindow::SetTool(Tool tool) {
    tool_ = tool;
    tools_->actions().at(static_cast<qsizetype>(tool))->setChecked(true);
}

// Colours count from 1, so with three colours 7 becomes 3 and 0 becomes 1. The clamp needs at
// least one colour in the palette, or its upper bound would fall below its lower.
void MainWindow::SetCurrentColour(int colour) {
    currentColour_ =
        std::clamp(colour, 1, static_cast<int>(CurrentDrawing().puzzle.colours.size()));
    palette_->SetColours(CurrentDrawing().puzzle.colours, currentColour_);
}

void MainWindow::Pressed(GridSquare square, Qt::MouseButton button,
                         Qt::KeyboardModifiers modifiers) {
    // A left click on a tinted square chooses its suggestion whatever the tool, and paints
    // nothing.
    if (button == Qt::LeftButton && ChooseSuggestionAt(square)) return;
    // 0 is the empty square, so the right button erases.
    auto value = static_cast<uint8_t>(button == Qt::RightButton ? 0 : currentColour_);
    if (tool_ == Tool::Pick) {
        if (CurrentDrawing().At(square.row, square.column) != 0) {
            SetCurrentColour(CurrentDrawing().At(square.row, square.column));
        }
        return;
    }
    // Choosing squares edits nothing; moving them does.
    const bool selecting = tool_ == Tool::Select && !(selection_ && selection_->Contains(square));
    // The question is asked once, at the press; the drags that follow do not ask again. A refusal
    // leaves before a stroke begins, so Dragged finds stroke_ at 0 and paints nothing.
    if (!selecting && !MayRebuildHints()) return;
    switch (tool_) {
        case Tool::Pick:
            return;
        case Tool::Fill:
            document_->PaintSquares(QStringLiteral("Fill"),
                                    FloodFrom(CurrentDrawing(), square.row, square.column), value);
            return;
        case Tool::Paint:
            break;
        default:
            return PressTool(square, value);
    }
    stroke_ = document_->NewStroke();
    strokeValue_ = value;
    // lastPainted_ outlives the release, so a Shift press draws a line from where the previous
    // stroke ended.
    if ((modifiers & Qt::ShiftModifier) && lastPainted_) {
        PaintSquares(LineBetween(CurrentDrawing(), lastPainted_->row, lastPainted_->column,
                                 square.row, square.column));
    } else {
        PaintSquares({CurrentDrawing().IndexOf(square.row, square.column)});
    }
    lastPainted_ = square;
}

void MainWindow::Dragged(GridSquare square) {
    if (tool_ != Tool::Paint) return DragTool(square);
    if (stroke_ == 0 || !lastPainted_) return;
    // The pointer can skip squares between two moves. Going from column 2 to column 6 of a row,
    // the line fills in columns 3 to 5.
    PaintSquares(LineBetween(CurrentDrawing(), lastPainted_->row, lastPainted_->column, square.row,
                             square.column));
    lastPainted_ = square;
}

void MainWindow::Released() {
    stroke_ = 0;
    anchor_.reset();
    moving_.reset();
}

// The value was fixed at the press, so a change of the current colour does not alter a stroke
// under way.
void MainWindow::PaintSquares(const std::vector<size_t>& squares) {
    document_->PaintSquares(QStringLiteral("Paint"), squares, strokeValue_, stroke_);
}

void MainWindow::GrowSide(Side side, int count) {
    if (!MayRebuildHints()) return;
    document_->EditStructure(
        count > 0 ? QStringLiteral("Add a line") : QStringLiteral("Remove a line"),
        [&](Drawing& drawing) { Grow(drawing, side, count); });
}

void MainWindow::SetColourRgb(int colour, const QColor& rgb) {
    document_->EditPuzzle(QStringLiteral("Recolour"), [&](Puzzle& puzzle) {
        // Colour 1 is entry 0. Colour 0 would wrap to a huge index, which at() refuses with an
        // exception.
        auto& parts = puzzle.colours.at(static_cast<size_t>(colour) - 1).rgb;
        parts = {static_cast<int16_t>(rgb.red()), static_cast<int16_t>(rgb.green()),
                 static_cast<int16_t>(rgb.blue())};
    });
}

void MainWindow::SetColourCode(int colour, const QString& code) {
    // Codes are compared and kept trimmed and in capitals, so " a " is stored as "A".
    std::string wanted = code.trimmed().toUpper().toStdString();
    Edit([&] {
        document_->EditPuzzle(QStringLiteral("Change a code"), [&](Puzzle& puzzle) {
            auto& colours = puzzle.colours;
            bool taken =
                std::ranges::any_of(colours, [&](const Colour& c) { return c.code == wanted; });
            // The search also finds the colour being edited, so giving it the code it already has
            // is let through.
            if (wanted.empty() ||
                (taken && colours.at(static_cast<size_t>(colour) - 1).code != wanted)) {
                // Thrown before the code is assigned; Edit turns it into a message.
                throw Failure("the palette", "the code '" + wanted + "' is empty or already taken");
            }
            colours.at(static_cast<size_t>(colour) - 1).code = wanted;
        });
    });
}

void MainWindow::AddPaletteColour() {
    Edit([&] {
        document_->EditStructure(QStringLiteral("Add a colour"), [&](Drawing& drawing) {
            AddColour(drawing, StandInRgb(drawing.puzzle.colours.size()));
        });
    });
    // The size is read again after the edit, so the last colour of the palette becomes current.
    SetCurrentColour(static_cast<int>(CurrentDrawing().puzzle.colours.size()));
}

void MainWindow::RemovePaletteColour(int colour) {
    // The size is tested first, so the user is not asked about a colour that cannot go.
    if (CurrentDrawing().puzzle.colours.size() <= 1 || !MayRemoveColour(colour)) return;
    document_->EditStructure(QStringLiteral("Remove a colour"),
                             [&](Drawing& drawing) { RemoveColour(drawing, colour); });
}

}  // namespace hintloom
