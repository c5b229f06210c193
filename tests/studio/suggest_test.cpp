#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "studio_driver.h"

namespace hintloom {
namespace {

using testing::Rows;
using Lines = std::vector<std::string>;

constexpr int kWaitMs = 60000;

class Suggesting : public testing::StudioTest {
  protected:
    // A drawing of one colour, '1' filled, a click each.
    void Draw(const Lines& rows) {
        Blank(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c] == '1') Click({static_cast<int>(r), static_cast<int>(c)});
            }
        }
        WaitForVerdict();
    }

    void PressSuggest() {
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("suggest")),
                          Qt::LeftButton);
    }

    QString Detail() const {
        return window->findChild<QLabel*>(QStringLiteral("suggestionDetail"))->text();
    }

    const std::vector<uint8_t>& Shading() { return window->Grid().Marks().suggested; }
};

// Two pictures; of the edits of a square, only filling row 2, column 4 gives one, line by line.
const Lines kFixture = {".1.11", "1...1", ".11..", "...1.", "..1.."};
constexpr GridSquare kBest{1, 3};
constexpr uint8_t kBestValue = 1;
const QString kChangedLine = QStringLiteral("row 2: 1, 1 -> 1, 2");

TEST_F(Suggesting, TheOneEditThatHelpsIsShadedFirstAndAppliedAsOneUndoableChange) {
    const Lines before = kFixture;
    Draw(before);
    ASSERT_NE(window->ShownVerdict().indexOf(QStringLiteral("at least two pictures")), -1);
    const int changes = window->UndoStack().count();

    PressSuggest();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Suggesting(); }, kWaitMs));
    const size_t best = window->CurrentDrawing().IndexOf(kBest.row, kBest.column);
    ASSERT_EQ(Shading().size(), before.size() * before.front().size());
    EXPECT_EQ(Shading()[best], kStrongestSuggestion);
    EXPECT_EQ(std::count(Shading().begin(), Shading().end(), kStrongestSuggestion), 1);

    // A click on a shaded square tells what it achieves, and paints nothing.
    Click(kBest);
    EXPECT_EQ(Rows(window->CurrentDrawing()), before);
    EXPECT_EQ(window->findChild<QListWidget*>(QStringLiteral("suggestions"))->currentRow(), 0);
    EXPECT_NE(Detail().indexOf(QStringLiteral("one picture, solvable line by line")), -1);
    EXPECT_NE(Detail().indexOf(QStringLiteral("line logic leaves 0 squares open")), -1);
    EXPECT_NE(Detail().indexOf(kChangedLine), -1) << Detail().toStdString();

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("applySuggestion")),
                      Qt::LeftButton);
    EXPECT_EQ(window->CurrentDrawing().At(kBest.row, kBest.column), kBestValue);
    EXPECT_TRUE(Shading().empty());
    WaitForVerdict();
    EXPECT_TRUE(
        window->ShownVerdict().endsWith(QStringLiteral("one picture, solvable line by line\n")));
    EXPECT_EQ(window->UndoStack().count(), changes + 1);

    window->UndoStack().undo();
    EXPECT_EQ(Rows(window->CurrentDrawing()), before);
    WaitForVerdict();
    EXPECT_NE(window->ShownVerdict().indexOf(QStringLiteral("at least two pictures")), -1);
}

// Suggestions of the first square that wait for the test before the first request returns them.
struct HeldSuggestions : testing::HeldFirstCall {
    Suggestions operator()(const AbortHook& abort) {
        Pass(abort);
        Suggestions suggestions;
        suggestions.list.push_back({{{1, 1, 1}}, Verdict::Unique, Difficulty::Line, 0, {}, 2});
        return suggestions;
    }
};

TEST_F(Suggesting, AnEditWhileSuggestionsAreWorkedOutDropsThem) {
    auto held = std::make_shared<HeldSuggestions>();
    MakeWindow({}, [held](const Puzzle&, const Picture&, const AbortHook& abort) {
        return (*held)(abort);
    });
    std::unique_ptr<HeldSuggestions, void (*)(HeldSuggestions*)> releaseAtEnd(
        held.get(), [](HeldSuggestions* suggestions) { suggestions->Release(); });
    Blank(3, 3);
    PressSuggest();
    ASSERT_TRUE(held->WaitFor([&] { return held->started == 1; }));
    Click({2, 2});
    EXPECT_FALSE(window->Suggesting());
    held->Release();
    ASSERT_TRUE(held->WaitFor([&] { return held->firstReturned; }));
    QTest::qWait(200);  // time for its result to arrive, and be dropped
    EXPECT_TRUE(held->firstSawAbort);
    EXPECT_TRUE(Shading().empty());
    EXPECT_EQ(window->findChild<QListWidget*>(QStringLiteral("suggestions"))->count(), 0);

    // The same suggestions, asked for the drawing as it now is from the Puzzle menu, are shown.
    window->findChild<QAction*>(QStringLiteral("suggestAction"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shading().empty(); }, kWaitMs));
    EXPECT_EQ(Shading()[0], kStrongestSuggestion);
}

// Two pictures in each half: no single square helps, the two squares of the best pair do.
const Lines kTwoAreas = {".1.11.1..1.11", "1...1.1.1...1", ".11...1..11..", "...1..1....1.",
                         "..1...1...1.."};

TEST_F(Suggesting, PairsAreTriedWhenNoSingleSquareHelpsAndEachVerdictIsShownWhole) {
    Draw(kTwoAreas);
    // F6 asks wherever the focus is, here in a text field.
    auto* title = window->findChild<QLineEdit*>(QStringLiteral("title"));
    title->setFocus();
    QTest::keyClick(title, Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shading().empty(); }, kWaitMs));
    auto* list = window->findChild<QListWidget*>(QStringLiteral("suggestions"));
    ASSERT_GT(list->count(), 0);
    const QString best = list->item(0)->text();
    EXPECT_TRUE(
        best.startsWith(QStringLiteral("row 2, column 4 filled and row 2, column 12 filled: ")))
        << best.toStdString();
    EXPECT_TRUE(best.endsWith(QStringLiteral("one picture, solvable line by line")));
    for (GridSquare square : {GridSquare{1, 3}, GridSquare{1, 11}}) {
        EXPECT_EQ(Shading()[window->CurrentDrawing().IndexOf(square.row, square.column)],
                  kStrongestSuggestion);
    }
    // The whole of each entry stands in the list, wrapped rather than cut.
    const QRect shown = list->visualItemRect(list->item(0));
    const QRect needed =
        list->fontMetrics().boundingRect(QRect(0, 0, shown.width(), 1000), Qt::TextWordWrap, best);
    EXPECT_LE(shown.right(), list->viewport()->width());
    EXPECT_GE(shown.height(), needed.height()) << best.toStdString();

    list->setCurrentRow(0);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("applySuggestion")),
                      Qt::LeftButton);
    EXPECT_EQ(window->UndoStack().undoText(), QStringLiteral("Apply a suggestion"));
    WaitForVerdict();
    EXPECT_TRUE(
        window->ShownVerdict().endsWith(QStringLiteral("one picture, solvable line by line\n")));
}

// Hints that give no picture are mended by editing a hint line; the mend applied is the hints' own
// change to undo, and they still lead.
TEST_F(Suggesting, HintsWithoutAPictureAreMendedByTheirLines) {
    std::filesystem::path slip = folder / "slip.txt";
    testing::WriteBytes(slip, "WIDTH 3\nHEIGHT 3\nCOLUMNS\n3\n1\n1\nROWS\n3\n1\n2\n");
    ASSERT_TRUE(window->OpenFile(QString::fromStdString(slip.string())));
    ASSERT_TRUE(window->CurrentDrawing().hintsLead);
    PressSuggest();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Suggesting(); }, kWaitMs));
    auto* list = window->findChild<QListWidget*>(QStringLiteral("suggestions"));
    const QString wanted = QStringLiteral("row 3 (2) with 1: one picture, solvable line by line");
    const QList<QListWidgetItem*> found = list->findItems(wanted, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << Detail().toStdString();
    list->setCurrentItem(found.front());
    EXPECT_TRUE(Detail().contains(QStringLiteral("row 3: 2 -> 1"))) << Detail().toStdString();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("applySuggestion")),
                      Qt::LeftButton);
    EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.join(u'\n').toStdString();
    EXPECT_EQ(window->UndoStack().undoText(), QStringLiteral("Apply a mend"));
    EXPECT_TRUE(window->CurrentDrawing().hintsLead);
    EXPECT_EQ(Rows(window->CurrentDrawing()), (Lines{"111", "1..", "1.."}));
    WaitForVerdict();
    EXPECT_TRUE(
        window->ShownVerdict().endsWith(QStringLiteral("one picture, solvable line by line\n")));
    window->UndoStack().undo();
    EXPECT_EQ(window->CurrentDrawing().puzzle.rows[2].runs, (std::vector<hintloom::Run>{{1, 2}}));
}

// Every line of the puzzle: lines that contradict each other, though not the fewest, and so never
// what a search for them gives.
std::vector<PuzzleLine> EveryLine(const Puzzle& puzzle) {
    std::vector<PuzzleLine> lines;
    for (int c = 1; c <= puzzle.width; ++c) lines.push_back({Axis::Columns, c});
    for (int r = 1; r <= puzzle.height; ++r) lines.push_back({Axis::Rows, r});
    return lines;
}

// The mends of hints without a picture start from the lines the verdict found to contradict each
// other, while the verdict is of the hints as they are; once they are edited, from lines looked
// for anew.
TEST_F(Suggesting, TheMendsStartFromTheVerdictsContradictionOfTheseHintsOnly) {
    MakeWindow([](const Puzzle& puzzle, const AbortHook& abort, const EarlyReport& early) {
        VerdictReport report = CheckHints(puzzle, abort, early);
        if (report.contradiction) report.contradiction->lines.lines = EveryLine(puzzle);
        return report;
    });
    std::filesystem::path none = folder / "none.txt";
    testing::WriteBytes(none, "WIDTH 3\nHEIGHT 3\nCOLUMNS\n3\n1\n1\nROWS\n2\n1\n2\n");
    ASSERT_TRUE(window->OpenFile(QString::fromStdString(none.string())));
    WaitForVerdict();
    const Puzzle& puzzle = window->CurrentDrawing().puzzle;
    ASSERT_TRUE(window->Document().LatestVerdict()->contradiction);
    auto mendsStartFrom = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Suggesting(); }, kWaitMs));
        const std::optional<SuggestReport>& report = window->ShownSuggestions();
        EXPECT_TRUE(report && report->mends && report->mends->contradiction);
        return report && report->mends && report->mends->contradiction
                   ? report->mends->contradiction->lines
                   : std::vector<PuzzleLine>{};
    };
    PressSuggest();
    EXPECT_EQ(mendsStartFrom(), EveryLine(puzzle));

    // Still no picture, and asked before the verdict of the hints edited is in.
    std::vector<HintLine> rows = puzzle.rows;
    std::swap(rows[1], rows[2]);
    window->Document().TypeHints(QStringLiteral("Rows"), puzzle.columns, rows, kNoMerge);
    PressSuggest();
    const std::vector<PuzzleLine> found = mendsStartFrom();
    EXPECT_FALSE(found.empty());
    EXPECT_NE(found, EveryLine(puzzle));
}

// Make unique plans edits until one picture is left and makes them as one change.
TEST_F(Suggesting, MakeUniqueMakesAPlanToOnePictureAsOneChange) {
    Draw(kTwoAreas);
    const int changes = window->UndoStack().count();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("makeUnique")),
                      Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Suggesting(); }, kWaitMs));
    EXPECT_EQ(window->UndoStack().count(), changes + 1);
    EXPECT_EQ(window->UndoStack().undoText(), QStringLiteral("Make unique"));
    EXPECT_NE(Rows(window->CurrentDrawing()), kTwoAreas);
    EXPECT_TRUE(Detail().contains(QStringLiteral(" made, to one picture")))
        << Detail().toStdString();
    WaitForVerdict();
    EXPECT_NE(window->ShownVerdict().indexOf(QStringLiteral(": one picture")), -1)
        << window->ShownVerdict().toStdString();

    window->UndoStack().undo();
    EXPECT_EQ(Rows(window->CurrentDrawing()), kTwoAreas);
    // One picture already: nothing to make.
    Draw(kFixture);
    Click(kBest);
    window->findChild<QAction*>(QStringLiteral("makeUniqueAction"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Suggesting(); }, kWaitMs));
    EXPECT_TRUE(Detail().startsWith(QStringLiteral("one picture already")))
        << Detail().toStdString();
}

}  // namespace
}  // namespace hintloom
