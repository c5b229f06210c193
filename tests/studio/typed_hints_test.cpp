#include "studio/typed_hints.h"

#include <QDockWidget>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <functional>

#include "studio_driver.h"
#include "workbench/suggest_report.h"

namespace hintloom {
namespace {

namespace fs = std::filesystem;
using testing::Rows;
using Picture = std::vector<std::string>;

Puzzle TwoColours() {
    Puzzle puzzle;
    puzzle.width = 1;
    puzzle.height = 1;
    puzzle.colours = {{.code = "A", .rgb = {0, 0, 0}}, {.code = "R", .rgb = {230, 57, 70}}};
    return puzzle;
}

struct TypedLineCase {
    const char* typed;
    std::vector<hintloom::Run> runs;  // when it reads
    int column;                       // of the error, when it does not
    const char* says;
};

// A line reads as a section reads it; one that does not is placed at the run at fault.
TEST(TypedHints, ReadEachLineOrSayWhereItGoesWrong) {
    const TypedLineCase cases[] = {
        {"R2, 1", {{2, 2}, {1, 1}}, 0, ""},
        {" a3 ,r1", {{1, 3}, {2, 1}}, 0, ""},
        {"0", {{1, 0}}, 0, ""},
        {"R2, X3", {}, 5, "no defined colour code"},
        {"  R2,,1", {}, 6, "a run is empty"},
        {"R300", {}, 1, "0 to 255"},
        {"", {}, 1, "an empty line is written 0"},
        {"; a note", {}, 1, "runs only"},
    };
    const Puzzle puzzle = TwoColours();
    for (const TypedLineCase& c : cases) {
        TypedHints read = ReadTypedHints({c.typed}, {"0"}, puzzle);
        if (c.column == 0) {
            ASSERT_TRUE(read.errors.empty()) << c.typed << ": " << read.errors[0].message;
            EXPECT_EQ(read.columns.at(0).runs, c.runs) << c.typed;
            continue;
        }
        ASSERT_EQ(read.errors.size(), 1u) << c.typed;
        EXPECT_EQ(read.errors[0].axis, Axis::Columns);
        EXPECT_EQ(read.errors[0].column, c.column) << c.typed;
        EXPECT_NE(read.errors[0].message.find(c.says), std::string::npos)
            << c.typed << ": " << read.errors[0].message;
    }
}

TEST(TypedHints, TheCountOfLinesIsThePuzzles) {
    Puzzle puzzle = TwoColours();
    puzzle.height = 2;
    TypedHints read = ReadTypedHints({"1", "1"}, {"1"}, puzzle);
    ASSERT_EQ(read.errors.size(), 2u);
    EXPECT_EQ(read.errors[0].axis, Axis::Columns);
    EXPECT_EQ(read.errors[0].line, 1);
    EXPECT_NE(read.errors[0].message.find("too many"), std::string::npos);
    EXPECT_EQ(read.errors[1].axis, Axis::Rows);
    EXPECT_NE(read.errors[1].message.find("1 more"), std::string::npos);
    // Blank lines past the last, as a pasted text leaves them, are none.
    EXPECT_TRUE(ReadTypedHints({"1", ""}, {"1", "0", " "}, puzzle).errors.empty());
}

// What the editor shows of a line reads back as that line, with one colour or several.
TEST(TypedHints, ShownLinesReadBackAsThemselves) {
    Puzzle two = TwoColours();
    Puzzle one = two;
    one.colours.pop_back();
    const std::pair<const Puzzle*, std::vector<hintloom::Run>> lines[] = {
        {&two, {{2, 2}, {1, 1}, {2, 10}}}, {&two, {{1, 0}}}, {&one, {{1, 3}, {1, 1}}}, {&one, {}}};
    for (const auto& [puzzle, runs] : lines) {
        std::string shown = HintText(HintLine{runs, 0}, *puzzle);
        TypedHints read = ReadTypedHints({shown}, {"0"}, *puzzle);
        ASSERT_TRUE(read.errors.empty()) << shown;
        EXPECT_EQ(read.columns[0].shownRuns(), (HintLine{runs, 0}.shownRuns())) << shown;
    }
    EXPECT_EQ(HintText(HintLine{{{2, 2}, {1, 1}}, 0}, two), "R2, A1");
    EXPECT_EQ(HintText(HintLine{{{1, 3}, {1, 1}}, 0}, one), "3, 1");
}

class TypedHintsInStudio : public testing::StudioTest {
  protected:
    TypedHintsInStudio() {
        window->findChild<QDockWidget*>(QStringLiteral("clueEditorDock"))->raise();
    }

    // Types over each line of the editor in turn, as a transcriber does: the first line selected,
    // Return to the next.
    void TypeLines(Axis axis, const QStringList& lines) {
        HintLinesEdit& edit = window->Clues().Lines(axis);
        edit.setFocus();
        QTextCursor start(edit.document());
        start.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        edit.setTextCursor(start);
        for (qsizetype k = 0; k < lines.size(); ++k) {
            if (k > 0) QTest::keyClick(&edit, Qt::Key_Return);
            QTest::keyClicks(&edit, lines[k]);
        }
    }
};

TEST_F(TypedHintsInStudio, TypedHintsAreThePuzzleAndTheGridShowsWhatLineLogicDecides) {
    Blank(3, 3);
    EXPECT_EQ(window->Clues().Lines(Axis::Rows).toPlainText(), QStringLiteral("0\n0\n0"));
    // Typed over as they stand, the lines change nothing, and the picture still leads.
    TypeLines(Axis::Rows, {"0", "0", "0"});
    EXPECT_EQ(window->UndoStack().count(), 0);
    EXPECT_FALSE(window->CurrentDrawing().hintsLead);
    TypeLines(Axis::Columns, {"3", "1", "1"});
    TypeLines(Axis::Rows, {"3", "1", "1"});
    EXPECT_TRUE(window->Clues().ErrorText().isEmpty()) << window->Clues().ErrorText().toStdString();
    const Drawing& typed = window->CurrentDrawing();
    EXPECT_TRUE(typed.hintsLead);
    EXPECT_EQ(Rows(typed), (Picture{"111", "1..", "1.."}));
    WaitForVerdict();
    EXPECT_TRUE(
        window->ShownVerdict().endsWith(QStringLiteral("one picture, solvable line by line\n")))
        << window->ShownVerdict().toStdString();

    // A line that does not read is said where it goes wrong, and the puzzle keeps its hints.
    const int steps = window->UndoStack().count();
    TypeLines(Axis::Rows, {"3", "1x", "1"});
    EXPECT_TRUE(window->Clues().ErrorText().startsWith(QStringLiteral("row 2, character 1: ")))
        << window->Clues().ErrorText().toStdString();
    EXPECT_EQ(window->UndoStack().count(), steps);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("do not read")));
    EXPECT_EQ(window->CurrentDrawing().puzzle.rows[1].runs, (std::vector<hintloom::Run>{{1, 1}}));
    // Editing elsewhere keeps the line as typed, to be mended.
    window->SetColourRgb(1, QColor(10, 10, 10));
    EXPECT_EQ(window->Clues().Lines(Axis::Rows).document()->findBlockByNumber(1).text(),
              QStringLiteral("1x"));

    // Undo takes the typing back, the editor with it.
    while (window->UndoStack().canUndo()) window->UndoStack().undo();
    EXPECT_EQ(window->Clues().Lines(Axis::Columns).toPlainText(), QStringLiteral("0\n0\n0"));
    EXPECT_FALSE(window->CurrentDrawing().hintsLead);
}

// Typed hints that give no picture highlight the lines that contradict each other, and the first
// paint asks before the picture's hints replace them.
TEST_F(TypedHintsInStudio, HintsWithoutAPictureAskBeforeThePictureReplacesThem) {
    Blank(2, 2);
    TypeLines(Axis::Columns, {"2", "0"});
    TypeLines(Axis::Rows, {"0", "2"});
    WaitForVerdict();
    EXPECT_EQ(window->Grid().Marks().highlighted.size(), 2u);
    const std::vector<HintLine> typedRows = window->CurrentDrawing().puzzle.rows;

    prompts.confirms = {false};
    Click({0, 1});
    EXPECT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"..", ".."}));
    EXPECT_EQ(window->CurrentDrawing().puzzle.rows, typedRows);

    prompts.confirms = {true};
    Click({0, 1});
    EXPECT_EQ(prompts.asked.size(), 2);
    EXPECT_FALSE(window->CurrentDrawing().hintsLead);
    EXPECT_EQ(window->CurrentDrawing().puzzle.rows[0].runs, (std::vector<hintloom::Run>{{1, 1}}));
    // Once the picture leads, painting asks no more.
    Click({1, 1});
    EXPECT_EQ(prompts.asked.size(), 2);
    window->UndoStack().undo();
    window->UndoStack().undo();
    EXPECT_TRUE(window->CurrentDrawing().hintsLead);
    EXPECT_EQ(window->CurrentDrawing().puzzle.rows, typedRows);
}

// A file whose hints give no picture is opened with its hints leading, as typed ones do, and every
// edit of the picture asks first; declined, it changes nothing.
TEST_F(TypedHintsInStudio, AnOpenedPuzzleWithoutAPictureKeepsItsHintsUntilAsked) {
    fs::path wide = folder / "wide.txt";
    testing::WriteBytes(wide, "WIDTH 2\nHEIGHT 2\nCOLUMNS\n1\n1\nROWS\n3\n1\n");
    ASSERT_TRUE(window->OpenFile(QString::fromStdString(wide.string())));
    EXPECT_TRUE(window->CurrentDrawing().hintsLead);
    EXPECT_TRUE(window->Clues().isVisible());
    EXPECT_EQ(window->Clues().Lines(Axis::Rows).toPlainText(), QStringLiteral("3\n1"));
    const Drawing opened = window->CurrentDrawing();
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"paint",
         [&] {
             Click({0, 0});
         }},
        {"fill",
         [&] {
             window->SetTool(Tool::Fill), Click({1, 1});
         }},
        {"rectangle",
         [&] {
             window->SetTool(Tool::FilledRectangle), Drag({{0, 0}, {1, 1}});
         }},
        {"add a column", [&] { window->GrowSide(Side::Right, 1); }},
        {"shift", [&] { window->ShiftWholePicture(0, 1); }},
        {"resize",
         [&] {
             window->ResizeGrid({3, 3, {}});
         }},
    };
    for (const auto& [name, edit] : edits) {
        prompts.asked.clear();
        edit();
        EXPECT_EQ(prompts.asked.size(), 1) << name;
        EXPECT_EQ(window->CurrentDrawing(), opened) << name;
    }
    EXPECT_EQ(window->UndoStack().count(), 0);
}

// Behind another tab the editor waits; brought forward, it shows the hints as they now stand.
TEST_F(TypedHintsInStudio, AnEditorOutOfSightCatchesUpWhenShown) {
    Blank(2, 2);
    window->findChild<QDockWidget*>(QStringLiteral("puzzleDock"))->raise();
    Drag({{0, 0}, {0, 1}});
    EXPECT_EQ(window->Clues().Lines(Axis::Rows).toPlainText(), QStringLiteral("0\n0"));
    window->findChild<QDockWidget*>(QStringLiteral("clueEditorDock"))->raise();
    EXPECT_EQ(window->Clues().Lines(Axis::Rows).toPlainText(), QStringLiteral("2\n0"));
}

// In sight, the editor follows each paint and its undo, the lines changed set anew, and none of
// it is typing of the editor's own to undo.
TEST_F(TypedHintsInStudio, AnEditorInSightFollowsEachPaint) {
    Blank(3, 2);
    window->findChild<QDockWidget*>(QStringLiteral("clueEditorDock"))->raise();
    const HintLinesEdit& rows = window->Clues().Lines(Axis::Rows);
    const HintLinesEdit& columns = window->Clues().Lines(Axis::Columns);
    Drag({{0, 0}, {0, 1}});
    Click({1, 2});
    EXPECT_EQ(rows.toPlainText(), QStringLiteral("2\n1"));
    EXPECT_EQ(columns.toPlainText(), QStringLiteral("1\n1\n1"));
    window->UndoStack().undo();
    EXPECT_EQ(rows.toPlainText(), QStringLiteral("2\n0"));
    EXPECT_EQ(columns.toPlainText(), QStringLiteral("1\n1\n0"));
    EXPECT_FALSE(rows.document()->isUndoAvailable());
    EXPECT_FALSE(columns.document()->isUndoAvailable());
}

TEST_F(TypedHintsInStudio, RemovingAColourThatSquaresUseAsksFirst) {
    Blank(3, 1, 3);
    window->SetCurrentColour(2);
    Click({0, 1});
    window->RemovePaletteColour(3);  // used nowhere: gone without a word
    EXPECT_TRUE(prompts.asked.isEmpty());
    prompts.confirms = {false, true};
    window->RemovePaletteColour(2);
    EXPECT_EQ(window->CurrentDrawing().puzzle.colours.size(), 2u);
    window->RemovePaletteColour(2);
    EXPECT_EQ(window->CurrentDrawing().puzzle.colours.size(), 1u);
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Picture{"..."}));
    ASSERT_EQ(prompts.asked.size(), 2);
    EXPECT_TRUE(prompts.asked[0].contains(QStringLiteral("1 squares")))
        << prompts.asked[0].toStdString();
}

}  // namespace
}  // namespace hintloom
