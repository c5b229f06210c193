#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include "studio_driver.h"

namespace hintloom {
namespace {

using testing::Rows;
using Picture = std::vector<std::string>;

class Editing : public testing::StudioTest {
  protected:
    // The part of the grid the window shows, as its last frames left it.
    QImage Shown() {
        QTest::qWait(20);
        GridView& grid = window->Grid();
        QRect visible = grid.visibleRegion().boundingRect();
        QImage screen = window->windowHandle()->screen()->grabWindow(window->winId()).toImage();
        return screen.copy(visible.translated(grid.mapTo(window.get(), QPoint(0, 0))))
            .convertToFormat(QImage::Format_RGB32);
    }

    // What the grid paints when it paints all of the part shown.
    QImage WhollyPainted() {
        GridView& grid = window->Grid();
        return grid.grab(grid.visibleRegion().boundingRect())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(Editing, AClickPaintsADragPaintsEverySquareItCrossesAsOneChange) {
    Blank(5, 3);
    Click({0, 0});
    // Moves that skip squares, as a quick hand does, still paint the squares between.
    Drag({{2, 0}, {2, 4}});
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"1....", ".....", "11111"}));
    EXPECT_EQ(window->UndoStack().count(), 2);
    EXPECT_EQ(window->CurrentDrawing().puzzle.rows[2].runs, (std::vector<hintloom::Run>{{1, 5}}));

    window->UndoStack().undo();
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"1....", ".....", "....."}));
    EXPECT_TRUE(window->CurrentDrawing().puzzle.rows[2].runs.empty());
    window->UndoStack().redo();
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"1....", ".....", "11111"}));
}

TEST_F(Editing, TheRightButtonEmptiesAndShiftDrawsALineFromTheLastSquare) {
    Blank(4, 4);
    Click({0, 0});
    Click({3, 3}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"1...", ".1..", "..1.", "...1"}));
    Drag({{1, 1}, {2, 2}}, Qt::RightButton);
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"1...", "....", "....", "...1"}));
}

TEST_F(Editing, FillsAndPicksWithTheCurrentColour) {
    Blank(3, 3, 2);
    window->SetCurrentColour(2);
    Drag({{0, 1}, {2, 1}});
    window->SetCurrentColour(1);
    window->SetTool(Tool::Fill);
    Click({0, 0});
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"12.", "12.", "12."}));
    window->SetTool(Tool::Pick);
    Click({1, 1});
    EXPECT_EQ(window->CurrentColour(), 2);
    window->SetTool(Tool::Fill);
    Click({2, 2});
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"122", "122", "122"}));
    EXPECT_EQ(window->UndoStack().count(), 3);  // picking changes nothing
}

TEST_F(Editing, TheKeyboardMovesACursorAndSpacePaints) {
    Blank(3, 2);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);  // stays at the edge
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    Key(Qt::Key_Left);
    Key(Qt::Key_Space);
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"...", ".11"}));
    EXPECT_EQ(window->PointerText(), QStringLiteral("row 2, column 2"));
    EXPECT_EQ(window->UndoStack().count(), 2);
}

TEST_F(Editing, GrowsAndShrinksTheCanvasAtAnySideUndoably) {
    Blank(2, 2);
    Click({0, 0});
    window->GrowSide(Side::Left, 1);
    window->GrowSide(Side::Top, 1);
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"...", ".1.", "..."}));
    window->GrowSide(Side::Right, -1);
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"..", ".1", ".."}));
    // The new squares can be painted at once, where the grid now shows them.
    Click({2, 0});
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"..", ".1", "1."}));
    for (int k = 0; k < 4; ++k) window->UndoStack().undo();
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"1.", ".."}));
}

TEST_F(Editing, ThePaletteRecoloursRecodesAddsAndRemovesUndoably) {
    Blank(2, 1, 2);
    window->SetCurrentColour(2);
    Click({0, 1});
    prompts.colours.push_back(QColor(10, 20, 30));
    prompts.codes.push_back(QStringLiteral(" r "));
    auto* palette = window->findChild<QListWidget*>(QStringLiteral("palette"));
    ASSERT_EQ(palette->count(), 2);
    palette->setCurrentRow(1);
    for (const char* button : {"Co&lour…", "Co&de…"}) {
        const auto buttons = window->findChildren<QPushButton*>();
        auto found = std::find_if(buttons.begin(), buttons.end(), [&](QPushButton* b) {
            return b->text() == QString::fromUtf8(button);
        });
        ASSERT_NE(found, buttons.end()) << button;
        (*found)->click();
    }
    const Colour& changed = window->CurrentDrawing().puzzle.colours[1];
    EXPECT_EQ(changed.code, "R");
    EXPECT_EQ(changed.rgb, (std::array<int16_t, 3>{10, 20, 30}));
    EXPECT_TRUE(palette->item(1)->text().startsWith(QStringLiteral("R  #0A141E")));

    window->SetColourCode(1, QStringLiteral("R"));  // taken
    EXPECT_EQ(prompts.errors.size(), 1);
    EXPECT_EQ(window->CurrentDrawing().puzzle.colours[0].code, "A");

    window->RemovePaletteColour(1);
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{".1"}));
    window->AddPaletteColour();
    EXPECT_EQ(palette->count(), 2);
    for (int k = 0; k < 4; ++k) window->UndoStack().undo();
    EXPECT_EQ(window->CurrentDrawing().puzzle.colours[1].code, "B");
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{".2"}));
}

TEST_F(Editing, TypingIsUndoneFieldByFieldAndTheTitleMarksTheChange) {
    Blank(2, 2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled[*] — Hintloom Studio"));
    EXPECT_FALSE(window->isWindowModified());
    auto* title = window->findChild<QLineEdit*>(QStringLiteral("title"));
    QTest::keyClicks(title, QStringLiteral("Cat"));
    auto* notes = window->findChild<QPlainTextEdit*>(QStringLiteral("notes"));
    QTest::keyClicks(notes, QStringLiteral("by me"));
    EXPECT_EQ(window->CurrentDrawing().puzzle.title, "Cat");
    EXPECT_EQ(window->CurrentDrawing().puzzle.notes, (std::vector<std::string>{"by me"}));
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(window->UndoStack().count(), 2);
    window->UndoStack().undo();
    EXPECT_TRUE(notes->toPlainText().isEmpty());
    window->UndoStack().undo();
    EXPECT_EQ(title->text(), QString());
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(Editing, CtrlAndTheWheelZoomAndTheSquaresFollow) {
    Blank(4, 4);
    GridView& grid = window->Grid();
    int before = grid.CellPixels();
    QRect square = grid.SquareRect({3, 3});
    QWheelEvent wheel(square.center(), grid.mapToGlobal(square.center()), {}, {0, 120},
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&grid, &wheel);
    EXPECT_GT(grid.CellPixels(), before);
    EXPECT_GT(grid.SquareRect({3, 3}).width(), square.width());
    EXPECT_TRUE(grid.rect().contains(grid.SquareRect({3, 3})));
    Click({3, 3});
    EXPECT_EQ(window->CurrentDrawing().At(3, 3), 1);
}

// Strokes that deepen the clues above and left of the grid, and a title that adds a line above it,
// leave every square where it was on screen: a click where a square first was paints that square.
TEST_F(Editing, TheGridStaysPutOnScreenAsTheCluesGrow) {
    Blank(12, 10);
    GridView& grid = window->Grid();
    auto onScreen = [&](GridSquare square) {
        return grid.mapToGlobal(grid.SquareRect(square).center());
    };
    const GridSquare aimed[] = {{0, 5}, {2, 5}, {0, 7}, {0, 9}, {4, 6}, {9, 11}};
    std::vector<QPoint> first;
    for (const GridSquare& square : aimed) first.push_back(onScreen(square));
    const QPoint corner = onScreen({0, 0});
    auto* title = window->findChild<QLineEdit*>(QStringLiteral("title"));
    for (size_t k = 0; k < first.size(); ++k) {
        if (k == 3) QTest::keyClicks(title, QStringLiteral("A title above the clues"));
        QPointF at = grid.mapFromGlobal(first[k]);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, first[k], Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&grid, &event);
        }
        EXPECT_EQ(window->CurrentDrawing().At(aimed[k].row, aimed[k].column), 1) << k;
        EXPECT_EQ(onScreen({0, 0}), corner) << k;
    }
    EXPECT_EQ(window->CurrentDrawing().puzzle.columns[5].runs.size(), 2);
    EXPECT_EQ(window->CurrentDrawing().puzzle.rows[0].runs.size(), 3);
    // A zoom places the sheet anew.
    window->Grid().SetCellPixels(grid.CellPixels() + 8);
    EXPECT_NE(onScreen({0, 0}), corner);
}

// What the window shows after edits that repaint only what they changed, an undo among them, is
// what the grid paints when it paints all of itself: no changed square is left out.
TEST_F(Editing, AnEditRepaintsAllItChangesOnScreen) {
    // A verdict without marks, whose arrival repaints nothing.
    MakeWindow([](const Puzzle&, const AbortHook&, const EarlyReport&) { return VerdictReport{}; });
    Blank(30, 20);
    Shown();
    Drag({{2, 3}, {2, 9}, {6, 9}});
    Click({10, 20});
    Click({10, 22});
    window->UndoStack().undo();
    window->SetTool(Tool::Rectangle);
    Drag({{12, 1}, {18, 6}});
    Shown();
    // Hints that change and clues no deeper than they were: only what changed is painted.
    window->SetTool(Tool::Paint);
    Click({0, 25});
    Click({19, 27});
    const QImage partly = Shown();
    EXPECT_TRUE(partly == WhollyPainted());
}

// A verdict whose marks differ from the last one's in a few squares repaints those, and all of
// them, wherever they are.
TEST_F(Editing, AVerdictRepaintsAllItsMarksChangeOnScreen) {
    // One open dot, which moves far from the squares painted as more are.
    MakeWindow([](const Puzzle& puzzle, const AbortHook&, const EarlyReport&) {
        size_t filled = 0;
        for (const HintLine& row : puzzle.rows) {
            for (const hintloom::Run& run : row.runs) filled += run.length;
        }
        VerdictReport report;
        const auto squares = static_cast<size_t>(puzzle.width * puzzle.height);
        report.marks.open.assign(squares, false);
        report.marks.open[(filled * 37 + 5) % squares] = true;
        return report;
    });
    Blank(12, 8);
    WaitForVerdict();
    Shown();
    for (GridSquare square : {GridSquare{1, 1}, GridSquare{2, 2}, GridSquare{5, 9}}) {
        Click(square);
        WaitForVerdict();
    }
    const QImage partly = Shown();
    EXPECT_TRUE(partly == WhollyPainted());
}

TEST_F(Editing, TheStandardShortcutsAreBound) {
    QStringList bound;
    for (QAction* action : window->findChildren<QAction*>()) {
        for (const QKeySequence& keys : action->shortcuts()) bound << keys.toString();
    }
    for (const char* keys : {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Q"}) {
        EXPECT_TRUE(bound.contains(QString::fromLatin1(keys))) << keys;
    }
}

}  // namespace
}  // namespace hintloom
