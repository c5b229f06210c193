/*
 * Drives the drawing tools through a real studio window and compares the picture, written as rows
 * of characters, with the one expected. A test lays a starting picture with Start, which also
 * empties the undo stack, then edits by dragging the pointer or calling the window. Most
 * table-driven cases end in ExpectOneStep, which relies on that empty stack to tell that the edit
 * made a single undo step. The last tests turn to the toolbar, the status line and the zoom kept
 * for a file, and share the same window from the fixture.
 */
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "studio_driver.h"

namespace hintloom {
namespace {

using testing::Rows;
using Picture = std::vector<std::string>;

class Tools : public testing::StudioTest {
  protected:
    // A new drawing of the rows given, '.' empty and '1'..'9' a colour, with no history.
    void Start(const Picture& rows, int colours = 3) {
        // The first row gives the width for the whole picture, so there must be at least one row
        // and the others must be as long as it.
        Blank(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), colours);
        std::vector<std::pair<size_t, uint8_t>> squares;
        for (size_t k = 0; k < rows.size() * rows.front().size(); ++k) {
            // Squares are numbered row by row: in a picture 5 wide, k = 7 is row 1, column 2.
            char square = rows[k / rows.front().size()][k % rows.front().size()];
            squares.emplace_back(k, square == '.' ? 0 : square - '0');
        }
        window->Document().SetSquares(QStringLiteral("Start"), squares);
        // Laying the picture is an edit too. Without this clear, the counts of steps that the
        // tests expect would include it.
        window->UndoStack().clear();
    }

    // The edit made one step, which undo takes back and redo makes again.
    void ExpectOneStep(const Picture& before, const Picture& after) {
        EXPECT_EQ(Rows(window->CurrentDrawing()), after);
        EXPECT_EQ(window->UndoStack().count(), 1);
        // Undo must bring back the whole picture, including squares that a drag passed over or a
        // cut emptied. Redo then leaves the drawing as edited.
        window->UndoStack().undo();
        EXPECT_EQ(Rows(window->CurrentDrawing()), before);
        window->UndoStack().redo();
        EXPECT_EQ(Rows(window->CurrentDrawing()), after);
    }
};

struct ShapeCase {
    const char* name;
    Tool tool;
    Picture before;
    std::vector<GridSquare> drag;  // the squares the pointer passes, the last where it is let go
    Qt::MouseButton button;
    Picture after;
};

// Each shape follows the pointer, the shape before it taken back, and is one step when let go.
TEST_F(Tools, TheShapeToolsDrawFromThePressToTheRelease) {
    // The drags wander on purpose. "line" passes (2, 1) but ends at (2, 4), so only the straight
    // line to the end may remain. "filled" starts at (2, 3), overshoots to (3, 4) and ends up and
    // left at (1, 1): it fills rows 1 to 2 and columns 1 to 3, and row 3 and column 4 are empty
    // again. "emptied" uses the right button, which clears the outline and leaves the middle 2
    // alone.
    const ShapeCase cases[] = {
        {"line",
         Tool::Line,
         {".....", ".....", "....."},
         {{0, 0}, {2, 1}, {2, 4}},
         Qt::LeftButton,
         {"1....", ".11..", "...11"}},
        {"rectangle",
         Tool::Rectangle,
         {".....", ".....", ".....", "....."},
         {{0, 0}, {1, 1}, {3, 4}},
         Qt::LeftButton,
         {"11111", "1...1", "1...1", "11111"}},
        {"filled",
         Tool::FilledRectangle,
         {".....", ".....", ".....", "....."},
         {{2, 3}, {3, 4}, {1, 1}},
         Qt::LeftButton,
         {".....", ".111.", ".111.", "....."}},
        {"ellipse",
         Tool::Ellipse,
         {".......", ".......", ".......", ".......", "......."},
         {{0, 0}, {4, 6}},
         Qt::LeftButton,
         {"..111..", ".1...1.", "1.....1", ".1...1.", "..111.."}},
        {"emptied",
         Tool::Rectangle,
         {"222", "222", "222"},
         {{0, 0}, {2, 2}},
         Qt::RightButton,
         {"...", ".2.", "..."}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.before);
        window->SetTool(c.tool);
        Drag(c.drag, c.button);
        ExpectOneStep(c.before, c.after);
    }
}

struct SelectionCase {
    const char* name;
    std::function<void()> edit;
    Picture after;
};

TEST_F(Tools, TheSelectionIsMovedCutPastedDeletedFlippedAndTurned) {
    const Picture before{"12..", "3...", "...."};
    // The edits are made here but run later, once the case has its picture and selection, so the
    // rectangle is captured by value. Copy must come before Select, as it takes what is selected
    // at that moment.
    auto paste = [this](GridRect at) {
        return [this, at] {
            window->EditSelection(SelectionEdit::Copy);
            window->Select(at);
            window->EditSelection(SelectionEdit::Paste);
        };
    };
    auto edit = [this](SelectionEdit kind) {
        return [this, kind] { window->EditSelection(kind); };
    };
    // The selection holds 12 over 3 and an empty square. A quarter turn clockwise gives 31 over an
    // empty square and 2. Pasting at (1, 2) uses only the corner of the 1 x 1 selection and lays
    // all four squares; at (2, 3) only the 1 fits and the rest is dropped. The move is pressed at
    // (1, 0) and let go at (2, 2), so the squares go one down and two right.
    const SelectionCase cases[] = {
        {"flip horizontally", edit(SelectionEdit::FlipHorizontal), {"21..", ".3..", "...."}},
        {"flip vertically", edit(SelectionEdit::FlipVertical), {"3...", "12..", "...."}},
        {"rotate", edit(SelectionEdit::Rotate), {"31..", ".2..", "...."}},
        {"delete", edit(SelectionEdit::Delete), {"....", "....", "...."}},
        {"cut", edit(SelectionEdit::Cut), {"....", "....", "...."}},
        {"paste", paste({1, 2, 1, 1}), {"12..", "3.12", "..3."}},
        {"paste at the edge", paste({2, 3, 1, 1}), {"12..", "3...", "...1"}},
        {"move",
         [this] {
             Drag({{1, 0}, {2, 1}, {2, 2}});
         },
         {"....", "..12", "..3."}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start(before);
        window->SetTool(Tool::Select);
        Drag({{0, 0}, {1, 1}});
        // A press inside the selection moves it, so the "move" case means nothing unless this
        // rectangle is right. It covers both end squares of the drag: row 0, column 0, two rows,
        // two columns.
        ASSERT_EQ(window->Selection(), (GridRect{0, 0, 2, 2}));
        c.edit();
        ExpectOneStep(before, c.after);
    }
}

TEST_F(Tools, ACutIsPastedWhereverTheSelectionIsThen) {
    Start({"12..", "....", "...."});
    window->Select(GridRect{0, 0, 1, 2});
    window->EditSelection(SelectionEdit::Cut);
    window->Select(GridRect{2, 1, 1, 1});
    window->EditSelection(SelectionEdit::Paste);
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"....", "....", ".12."}));
    // The selection takes the size of what was pasted, one row by two columns, not the single
    // square selected before.
    EXPECT_EQ(window->Selection(), (GridRect{2, 1, 1, 2}));
    // The cut and the paste are a step each; selecting adds none.
    EXPECT_EQ(window->UndoStack().count(), 2);
}

// A shift wraps: moved left by one, 12. becomes 2.1. A resize takes width, height and an anchor
// whose row and column run from 0 to 2. From 3 x 2 to 5 x 4 about {1, 1}, the two added rows and
// columns are split one to each side; cut to 2 x 1 at {2, 2}, the last two squares of the bottom
// row stay, both empty.
TEST_F(Tools, TheWholePictureShiftsAndTheGridResizesAtAnAnchor) {
    const Picture before{"12.", "3.."};
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> edit;
        Picture after;
    } cases[] = {
        {"right", [](MainWindow& w) { w.ShiftWholePicture(0, 1); }, {".12", ".3."}},
        {"left, round", [](MainWindow& w) { w.ShiftWholePicture(0, -1); }, {"2.1", "..3"}},
        {"up, round", [](MainWindow& w) { w.ShiftWholePicture(-1, 0); }, {"3..", "12."}},
        {"grown about the middle",
         [](MainWindow& w) {
             w.ResizeGrid({5, 4, {1, 1}});
         },
         {".....", ".12..", ".3...", "....."}},
        {"cut at the bottom right",
         [](MainWindow& w) {
             w.ResizeGrid({2, 1, {2, 2}});
         },
         {".."}},
        {"cut at the top left",
         [](MainWindow& w) {
             w.ResizeGrid({2, 1, {0, 0}});
         },
         {"12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(before);
        c.edit(*window);
        ExpectOneStep(before, c.after);
    }
    // The size asked for, and one the grid cannot take.
    Start(before);
    // The answer the prompt will give, queued before the action asks for it. A width of 0 is
    // refused with one error, and the picture stays.
    prompts.resizes.push_back({0, 3, {}});
    window->findChild<QAction*>(QStringLiteral("resizeGrid"))->trigger();
    EXPECT_EQ(prompts.asked.back(), QStringLiteral("resize: 3 x 2"));
    EXPECT_EQ(prompts.errors.size(), 1);
    EXPECT_EQ(Rows(window->CurrentDrawing()), before);
}

// Every tool has its button, its key and a line saying what it does, shown as the pointer is over
// the grid.
TEST_F(Tools, EachToolHasAButtonAKeyAndAStatusLine) {
    Blank(4, 4);
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("tools"));
    int tools = 0;
    for (QAction* action : bar->actions()) {
        if (!action->isCheckable()) continue;
        ++tools;
        EXPECT_FALSE(action->shortcut().isEmpty()) << action->text().toStdString();
        action->trigger();
        EXPECT_TRUE(action->isChecked());
        QPointF at = window->Grid().SquareRect({1, 1}).center();
        // No button is held, so this is a hover and paints nothing. The event is sent straight to
        // the grid, so it needs no real pointer.
        QMouseEvent move(QEvent::MouseMove, at, window->Grid().mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window->Grid(), &move);
        EXPECT_EQ(window->ToolText(), action->statusTip());
        EXPECT_TRUE(window->ToolText().startsWith(action->iconText() + u':'));
    }
    // Without the count, a toolbar with no checkable action would pass the loop unchecked.
    EXPECT_EQ(tools, 8);
}

QRect Visible(MainWindow& window) {
    auto* area = window.findChild<QScrollArea*>();
    QRectF sheet = window.Grid().SheetRect();
    // The sheet in the viewport's coordinates, so that a part scrolled out of sight falls outside
    // the viewport's rectangle. mapTo needs the viewport to be an ancestor of the grid.
    return QRect(window.Grid().mapTo(area->viewport(), sheet.topLeft().toPoint()),
                 sheet.size().toSize());
}

// A 15 x 15 puzzle with clues eight deep shows whole as the window opens it, and a file's zoom is
// given back when it is opened again.
TEST_F(Tools, TheWindowShowsAWholeFifteenByFifteenAndKeepsEachFilesZoom) {
    // Eight single squares to a row, so each row's clue has eight runs.
    Start(Picture(15, "1.1.1.1.1.1.1.1"), 1);
    for (size_t k = 15; k < 30; k += 2) window->Document().PaintSquares(QStringLiteral(""), {k}, 1);
    const QString path = QString::fromStdString((folder / "deep.txt").string());
    ASSERT_TRUE(window->SaveTo(path));
    ASSERT_TRUE(window->OpenFile(path));
    auto* area = window->findChild<QScrollArea*>();
    EXPECT_TRUE(area->viewport()->rect().contains(Visible(*window)));
    EXPECT_GE(window->Grid().CellPixels(), 20);

    window->Grid().SetCellPixels(40);
    // Another drawing takes the window in between, so the 40 found on reopening must come from
    // what was kept for the file.
    Blank(60, 60);
    EXPECT_TRUE(area->viewport()->rect().contains(Visible(*window)));
    ASSERT_TRUE(window->OpenFile(path));
    EXPECT_EQ(window->Grid().CellPixels(), 40);
    window->ZoomToFit();
    EXPECT_TRUE(area->viewport()->rect().contains(Visible(*window)));
    EXPECT_GT(window->Grid().CellPixels(), 24);
}

}  // namespace
}  // namespace hintloom
