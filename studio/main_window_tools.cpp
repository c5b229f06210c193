// The window's drawing tools: their menu and buttons, the shapes, the selection and its commands,
// the whole picture shifted or resized, and the zoom.
#include <QActionGroup>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>

#include "studio/main_window.h"
#include "studio/picture_edits.h"

namespace hintloom {

namespace {

// Turns the pointer's strokes and the menu commands into changes of the document. A press keeps a
// copy of the drawing, and each drag works out its result afresh from that copy, then sends the
// document just the squares that differ, under the stroke's id. Commands that change the picture
// first ask MayRebuildHints, and they select the area that a paste, flip or turn has filled.
// BuildSelectionMenu must run before BuildToolMenu, which looks up the selection's actions to put
// them on the tool bar. Zoom is kept in the settings for each file by its absolute path.
const QString kZoomKey = QStringLiteral("zoomByFile");
// The cells of a sheet shown for the first time, unless it then does not fit.
constexpr int kOpeningCellPixels = 24;

// One tool as the menu and the tool bar present it. The button's text also opens the tool's
// description and names its strokes in DragTool.
struct ToolInfo {
    Tool tool;
    const char* menuText;
    const char* button;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* does;
};

// InfoOf takes the tool's numeric value as the index here, unchecked, so the rows must stand in
// the order of the enumerators and a new tool needs its row at the matching place.
const ToolInfo kTools[] = {
    {Tool::Paint, "&Pencil", "Pencil", Qt::Key_P, Qt::NoModifier,
     "paints the squares it is dragged over; Shift-click draws a line from the last square"},
    {Tool::Fill, "&Fill", "Fill", Qt::Key_F, Qt::NoModifier,
     "fills the area of one colour that the square clicked is in"},
    {Tool::Pick, "Pic&k colour", "Pick", Qt::Key_K, Qt::NoModifier,
     "makes the colour of the square clicked the current one"},
    {Tool::Line, "&Line", "Line", Qt::Key_L, Qt::NoModifier,
     "draws a straight line from the square pressed to the square released"},
    {Tool::Rectangle, "&Rectangle", "Rectangle", Qt::Key_R, Qt::NoModifier,
     "draws the outline of the rectangle dragged out"},
    {Tool::FilledRectangle, "F&illed rectangle", "Filled", Qt::Key_R, Qt::ShiftModifier,
     "fills the rectangle dragged out"},
    {Tool::Ellipse, "&Ellipse", "Ellipse", Qt::Key_E, Qt::NoModifier,
     "draws the outline of the ellipse within the rectangle dragged out"},
    {Tool::Select, "&Select", "Select", Qt::Key_S, Qt::NoModifier,
     "chooses the squares of the rectangle dragged out; dragging inside the choice moves them"},
};

const ToolInfo& InfoOf(Tool tool) { return kTools[static_cast<int>(tool)]; }

QString ToolDescription(Tool tool) {
    const ToolInfo& info = InfoOf(tool);
    QString text =
        QString::fromUtf8(info.button) + QStringLiteral(": ") + QString::fromUtf8(info.does);
    // These two paint nothing, so the note on the right button would not apply to them.
    if (tool == Tool::Pick || tool == Tool::Select) return text;
    return text + QStringLiteral("; the right button empties");
}

struct SelectionInfo {
    SelectionEdit edit;
    const char* text;
    const char* button;
    QKeySequence keys;
};

// All the selection's actions share this object name, by which BuildToolMenu finds them as a
// group.
const QString kSelectionEdit = QStringLiteral("selectionEdit");

// The shape a tool draws from one square to another.
std::vector<size_t> ShapeSquares(Tool tool, const Drawing& drawing, GridSquare from,
                                 GridSquare to) {
    switch (tool) {
        case Tool::Line:
            return LineBetween(drawing, from.row, from.column, to.row, to.column);
        case Tool::Rectangle:
        case Tool::FilledRectangle:
            return RectangleSquares(drawing, from, to, tool == Tool::FilledRectangle);
        case Tool::Ellipse:
            return EllipseSquares(drawing, from, to);
        // The other tools have no shape between two squares; with an empty list DragTool's target
        // stays the drawing as it was at the press.
        default:
            return {};
    }
}

}  // namespace

void MainWindow::BuildToolMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Tools"));
    QToolBar* bar = addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("tools"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // An action group is exclusive by default, so checking one tool unchecks the one before.
    tools_ = new QActionGroup(this);
    for (const ToolInfo& info : kTools) {
        QAction* action = menu->addAction(QString::fromUtf8(info.menuText), this,
                                          [this, tool = info.tool] { SetTool(tool); });
        // The bar shows text only and takes it from here; without it the button would carry a text
        // made from the menu's.
        action->setIconText(QString::fromUtf8(info.button));
        action->setShortcut(QKeySequence(info.modifiers | info.key));
        action->setStatusTip(ToolDescription(info.tool));
        action->setToolTip(action->statusTip());
        action->setCheckable(true);
        // Checking an action in code does not trigger it, so SetTool is not called here.
        action->setChecked(info.tool == Tool::Paint);
        tools_->addAction(action);
        bar->addAction(action);
    }
    bar->addSeparator();
    // The search goes down through the menus that own these actions, and finds just those already
    // made.
    for (QAction* action : findChildren<QAction*>(kSelectionEdit)) bar->addAction(action);
    bar->addSeparator();
}

void MainWindow::BuildSelectionMenu(QMenu& menu) {
    const SelectionInfo edits[] = {
        {SelectionEdit::Cut, "Cu&t", "Cut", QKeySequence::Cut},
        {SelectionEdit::Copy, "&Copy", "Copy", QKeySequence::Copy},
        {SelectionEdit::Paste, "&Paste", "Paste", QKeySequence::Paste},
        {SelectionEdit::Delete, "&Delete", "Delete", QKeySequence::Delete},
        {SelectionEdit::FlipHorizontal, "Flip &horizontally", "Flip ↔", QKeySequence(Qt::Key_H)},
        {SelectionEdit::FlipVertical, "Flip &vertically", "Flip ↕", QKeySequence(Qt::Key_V)},
        {SelectionEdit::Rotate, "R&otate a quarter turn", "Turn", QKeySequence(Qt::Key_O)},
    };
    for (const SelectionInfo& info : edits) {
        // The handler copies the edit's kind, because the table is local and gone by the time the
        // action is triggered.
        QAction* action =
            menu.addAction(QString::fromUtf8(info.text), this,
                           [this, edit = info.edit] { Edit([&] { EditSelection(edit); }); });
        action->setShortcut(info.keys);
        action->setIconText(QString::fromUtf8(info.button));
        action->setObjectName(kSelectionEdit);
    }
    menu.addSeparator();
    menu.addAction(QStringLiteral("Select &all"), QKeySequence::SelectAll, this, [this] {
        // The order is row, column, height, width: a grid 10 wide and 5 high gives {0, 0, 5, 10}.
        // The size is read when the command is chosen, so it follows a resize.
        Select(GridRect{0, 0, CurrentDrawing().height(), CurrentDrawing().width()});
    });
    menu.addAction(QStringLiteral("Select &none"), QKeySequence(Qt::Key_Escape), this,
                   [this] { Select(std::nullopt); });
}

void MainWindow::AddShiftActions(QMenu& menu) {
    // Each row gives the text, the change in rows, the change in columns and the arrow key; up is
    // one row less, hence -1, 0.
    const std::tuple<const char*, int, int, Qt::Key> shifts[] = {
        {"Shift the picture &up", -1, 0, Qt::Key_Up},
        {"Shift the picture &down", 1, 0, Qt::Key_Down},
        {"Shift the picture &left", 0, -1, Qt::Key_Left},
        {"Shift the picture &right", 0, 1, Qt::Key_Right},
    };
    for (const auto& [text, rows, columns, key] : shifts) {
        QAction* action =
            menu.addAction(QString::fromUtf8(text), this, [this, rows = rows, columns = columns] {
                Edit([&] { ShiftWholePicture(rows, columns); });
            });
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | key));
    }
    QAction* resize = menu.addAction(QStringLiteral("Re&size the grid…"),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), this,
                                     &MainWindow::ChooseResize);
    resize->setObjectName(QStringLiteral("resizeGrid"));
    menu.addSeparator();
}

QString MainWindow::ToolText() const { return toolLabel_->text(); }

// Squares count from 0 in the code and from 1 for the reader: row 0, column 4 reads "row 1, column
// 5". Without a square both labels are emptied.
void MainWindow::Hovered(std::optional<GridSquare> square) {
    pointerLabel_->setText(
        square ? QStringLiteral("row %1, column %2").arg(square->row + 1).arg(square->column + 1)
               : QString());
    toolLabel_->setText(square ? ToolDescription(tool_) : QString());
}

// Records what the following drags need: the stroke's id, its value, the square pressed and the
// drawing as it stands. A drawing tool then draws at once, so that a click without a drag still
// leaves its mark. With the selection tool, a press inside the selection starts a move and one
// outside starts a new selection of one square.
void MainWindow::PressTool(GridSquare square, uint8_t value) {
    stroke_ = document_->NewStroke();
    strokeValue_ = value;
    anchor_ = square;
    strokeBase_ = CurrentDrawing();
    if (tool_ != Tool::Select) return DragTool(square);
    if (selection_ && selection_->Contains(square)) {
        moving_ = selection_;
        return;
    }
    Select(Spanning(square, square));
}

void MainWindow::DragTool(GridSquare square) {
    // No stroke has begun, so there is no square or drawing to measure the drag from.
    if (stroke_ == 0 || !anchor_) return;
    if (tool_ != Tool::Select) {
        // Starting from the drawing at the press lets a shape shrink again: a line dragged to
        // column 5 and back to column 3 gives columns 4 and 5 their old squares.
        Drawing target = strokeBase_;
        for (size_t k : ShapeSquares(tool_, target, *anchor_, square))
            target.picture[k] = strokeValue_;
        return ShowStroke(InfoOf(tool_).button, target);
    }
    if (!moving_) return Select(Spanning(*anchor_, square));
    Drawing target = strokeBase_;
    // The block is copied before its area is emptied and pasted after, so a move that overlaps its
    // old place loses nothing.
    const SquareBlock block = CopyBlock(strokeBase_, *moving_);
    FillArea(target, *moving_, 0);
    // The offset is that of the pointer since the press. A block at row 2, column 3, pressed at
    // row 3, column 4 and dragged to row 5, column 4, lands at row 4, column 3. moving_ keeps the
    // old place, so the next drag measures from there again.
    Select(PasteBlock(target, block, moving_->row + square.row - anchor_->row,
                      moving_->column + square.column - anchor_->column));
    ShowStroke(QStringLiteral("Move"), target);
}

// Compares with the drawing as now shown, not as it was at the press, so squares an earlier drag
// changed are put back too. Both pictures must have the same size, as one index serves both.
void MainWindow::ShowStroke(const QString& text, const Drawing& target) {
    const std::vector<uint8_t>& now = CurrentDrawing().picture;
    std::vector<std::pair<size_t, uint8_t>> changed;
    for (size_t k = 0; k < now.size(); ++k) {
        if (target.picture[k] != now[k]) changed.emplace_back(k, target.picture[k]);
    }
    document_->SetSquares(text, changed, stroke_);
}

void MainWindow::Select(std::optional<GridRect> area) {
    // An area without height or width counts as no selection, so callers can hand over what a
    // paste returned unchecked.
    if (area && (area->height < 1 || area->width < 1)) area.reset();
    selection_ = area;
    grid_->SetSelection(area);
}

void MainWindow::EditSelection(SelectionEdit edit) {
    if (edit == SelectionEdit::Paste) {
        if (clipboard_.empty() || !MayRebuildHints()) return;
        // Just the corner of the selection matters to a paste; the block keeps its own size.
        GridRect at = selection_.value_or(GridRect{});
        // Filled in by the edit's callback, which has to run before EditPicture returns for the
        // selection below to be right.
        GridRect pasted;
        document_->EditPicture(QStringLiteral("Paste"), [&](Drawing& drawing) {
            pasted = PasteBlock(drawing, clipboard_, at.row, at.column);
        });
        return Select(pasted);
    }
    if (!selection_) return;
    const GridRect area = *selection_;
    SquareBlock block = CopyBlock(CurrentDrawing(), area);
    // A cut fills the clipboard before the question about the hints, so the copy is there even if
    // the answer is no.
    if (edit == SelectionEdit::Copy || edit == SelectionEdit::Cut) clipboard_ = block;
    // A copy ends here without the question, since it changes no square.
    if (edit == SelectionEdit::Copy || !MayRebuildHints()) return;
    if (edit == SelectionEdit::Cut || edit == SelectionEdit::Delete) {
        return document_->EditPicture(
            edit == SelectionEdit::Cut ? QStringLiteral("Cut") : QStringLiteral("Delete"),
            [&](Drawing& drawing) { FillArea(drawing, area, 0); });
    }
    const bool rotate = edit == SelectionEdit::Rotate;
    block = rotate ? Rotated(block) : Flipped(block, edit == SelectionEdit::FlipHorizontal);
    GridRect placed;
    document_->EditPicture(rotate ? QStringLiteral("Rotate") : QStringLiteral("Flip"),
                           [&](Drawing& drawing) {
                               // A quarter turn swaps height and width: 2 rows of 5 come back as 5
                               // rows of 2 from the same corner. Unless the old area is emptied
                               // first, its last three columns would keep their squares.
                               FillArea(drawing, area, 0);
                               placed = PasteBlock(drawing, block, area.row, area.column);
                           });
    Select(placed);
}

void MainWindow::ShiftWholePicture(int rows, int columns) {
    if (!MayRebuildHints()) return;
    document_->EditPicture(QStringLiteral("Shift the picture"),
                           [&](Drawing& drawing) { ShiftPicture(drawing, rows, columns); });
}

// Asks about the hints first, then makes the change as one of structure, since the width and
// height change along with the squares.
void MainWindow::ResizeGrid(const ResizeRequest& request) {
    if (!MayRebuildHints()) return;
    Edit([&] {
        document_->EditStructure(QStringLiteral("Resize the grid"), [&](Drawing& drawing) {
            // The qualified name is needed: inside the class, the plain one finds this method
            // instead of the free function.
            hintloom::ResizeGrid(drawing, request.width, request.height, request.anchor);
        });
    });
}

void MainWindow::ChooseResize() {
    const Drawing& drawing = CurrentDrawing();
    if (std::optional<ResizeRequest> request =
            prompts_->AskResize(drawing.width(), drawing.height())) {
        ResizeGrid(*request);
    }
}

void MainWindow::ZoomToFit() { grid_->ZoomToFit(); }

// Keeps the cell size under the file's absolute path, so a relative path to the same file finds it
// again. A drawing without a file has no key and is not kept.
void MainWindow::KeepZoom(int pixels) {
    if (document_->FilePath().isEmpty()) return;
    QSettings settings;
    QVariantMap zooms = settings.value(kZoomKey).toMap();
    zooms[QFileInfo(document_->FilePath()).absoluteFilePath()] = pixels;
    settings.setValue(kZoomKey, zooms);
}

void MainWindow::RestoreZoom() {
    QVariantMap zooms = QSettings().value(kZoomKey).toMap();
    QVariant kept = zooms.value(QFileInfo(document_->FilePath()).absoluteFilePath());
    // Holds back the grid's signals until the method returns, so the sizes set here are not
    // announced as changes.
    QSignalBlocker quiet(grid_);
    if (!document_->FilePath().isEmpty() && kept.isValid()) {
        grid_->SetCellPixels(kept.toInt());
        return;
    }
    grid_->SetCellPixels(kOpeningCellPixels);
    // The opening size is an upper limit: if 15 pixels fit the cells are 15, if 40 would fit they
    // stay at 24.
    grid_->SetCellPixels(std::min(kOpeningCellPixels, grid_->FittingCellPixels()));
}

}  // namespace hintloom
