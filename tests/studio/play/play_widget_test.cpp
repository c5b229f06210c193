#include "studio/play/play_widget.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "render/render.h"
#include "solver/picture.h"
#include "solver/player_marks.h"
#include "solver/solver.h"

namespace hintloom::studio {
namespace {

// An F, which line logic alone solves.
const Picture kLetterF = {
    1, 1, 1, 1, 1,  //
    1, 0, 0, 0, 0,  //
    1, 1, 1, 1, 0,  //
    1, 0, 0, 0, 0,  //
    1, 0, 0, 0, 0,  //
};
constexpr uint8_t kOpen = kOpenSquare;

class PlayWidgetTest : public ::testing::Test {
  protected:
    void Play(const Puzzle& puzzle) {
        play_.SetPuzzle(puzzle);
        play_.resize(500, 400);
        play_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&play_));
    }

    QPoint At(int row, int column) {
        const auto square = static_cast<size_t>(row * play_.puzzle().width + column);
        return play_.board()->SquareRect(square).center().toPoint();
    }

    void Click(int row, int column, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(play_.board(), button, {}, At(row, column));
    }

    // Pressed on the first square, moved straight to each of the others, released on the last.
    void Drag(std::initializer_list<std::pair<int, int>> squares) {
        const auto first = *squares.begin();
        QTest::mousePress(play_.board(), Qt::LeftButton, {}, At(first.first, first.second));
        QPoint last;
        for (const auto& [row, column] : squares) {
            last = At(row, column);
            QTest::mouseMove(play_.board(), last);
        }
        QTest::mouseRelease(play_.board(), Qt::LeftButton, {}, last);
    }

    void Press(QString name) { play_.findChild<QPushButton*>(name)->click(); }

    uint8_t Square(int row, int column) {
        return play_.squares()[static_cast<size_t>(row * play_.puzzle().width + column)];
    }

    QString Solved() { return play_.findChild<QLabel*>(QStringLiteral("solved"))->text(); }

    PlayWidget play_;
};

Puzzle LetterF() { return PuzzleOfPicture(5, 5, 1, kLetterF); }

TEST_F(PlayWidgetTest, ClicksAndDragsFillTheSquaresUnderThePointer) {
    Play(LetterF());
    Click(1, 2);
    // A drag across a whole row in one move still fills the squares it passed over.
    Drag({{3, 0}, {3, 4}});
    Drag({{0, 4}, {1, 4}, {2, 4}});
    std::vector<uint8_t> expected(25, kOpen);
    for (const int square : {7, 15, 16, 17, 18, 19, 4, 9, 14}) {
        expected[static_cast<size_t>(square)] = 1;
    }
    EXPECT_EQ(play_.squares(), expected);
    EXPECT_EQ(play_.undoStack()->count(), 3);
}

TEST_F(PlayWidgetTest, RightClickMarksMiddleClickClearsAndAStrokeOnAShownValueTakesItBack) {
    Play(LetterF());
    Click(0, 0, Qt::RightButton);
    Click(0, 1);
    EXPECT_EQ(Square(0, 0), 0);
    EXPECT_EQ(Square(0, 1), 1);
    // A right click on a filled square marks it instead.
    Click(0, 1, Qt::RightButton);
    EXPECT_EQ(Square(0, 1), 0);
    // Begun on a marked square, a right drag clears the marked squares it passes and no other.
    Click(0, 2);
    QTest::mousePress(play_.board(), Qt::RightButton, {}, At(0, 0));
    QTest::mouseMove(play_.board(), At(0, 3));
    QTest::mouseRelease(play_.board(), Qt::RightButton, {}, At(0, 3));
    EXPECT_EQ(Square(0, 0), kOpen);
    EXPECT_EQ(Square(0, 1), kOpen);
    EXPECT_EQ(Square(0, 2), 1);
    EXPECT_EQ(Square(0, 3), kOpen);
    Click(0, 2);
    EXPECT_EQ(Square(0, 2), kOpen);
    // A middle click clears whatever the square shows.
    Click(0, 4, Qt::RightButton);
    Click(0, 4, Qt::MiddleButton);
    EXPECT_EQ(Square(0, 4), kOpen);
}

TEST_F(PlayWidgetTest, UndoAndRedoTakeWholeStrokesBackAndForth) {
    Play(LetterF());
    QSignalSpy moves(&play_, &PlayWidget::movesChanged);
    Drag({{2, 0}, {2, 3}});
    Click(4, 4, Qt::RightButton);
    const std::vector<uint8_t> played = play_.squares();
    Press(QStringLiteral("undo"));
    EXPECT_EQ(Square(4, 4), kOpen);
    EXPECT_EQ(Square(2, 3), 1);
    Press(QStringLiteral("undo"));
    EXPECT_EQ(play_.squares(), std::vector<uint8_t>(25, kOpen));
    EXPECT_FALSE(play_.findChild<QPushButton*>(QStringLiteral("undo"))->isEnabled());
    Press(QStringLiteral("redo"));
    Press(QStringLiteral("redo"));
    EXPECT_EQ(play_.squares(), played);
    EXPECT_FALSE(play_.findChild<QPushButton*>(QStringLiteral("redo"))->isEnabled());
    Press(QStringLiteral("startover"));
    EXPECT_EQ(play_.squares(), std::vector<uint8_t>(25, kOpen));
    play_.undoStack()->undo();
    EXPECT_EQ(play_.squares(), played);
    EXPECT_EQ(moves.count(), 8);
}

TEST_F(PlayWidgetTest, PlaysFromTheKeyboardInTheChosenColour) {
    Play(PuzzleOfPicture(3, 2, 2, {1, 2, 0, 2, 1, 1}));
    PlayBoard* board = play_.board();
    board->setFocus();
    QTest::keyClick(board, Qt::Key_Right);
    QTest::keyClick(board, Qt::Key_Down);
    QTest::keyClick(board, Qt::Key_Space);
    EXPECT_EQ(Square(1, 1), 1);
    QTest::keyClick(board, Qt::Key_X);
    EXPECT_EQ(Square(1, 1), 0);
    QTest::keyClick(board, Qt::Key_Delete);
    EXPECT_EQ(Square(1, 1), kOpen);
    QTest::keyClick(board, Qt::Key_2);
    QTest::keyClick(board, Qt::Key_Up);
    QTest::keyClick(board, Qt::Key_Space);
    EXPECT_EQ(Square(0, 1), 2);
    // The palette, and the cursor kept within the grid.
    play_.findChild<QToolButton*>(QStringLiteral("colour1"))->click();
    EXPECT_EQ(play_.colour(), 1);
    for (int k = 0; k < 4; ++k) QTest::keyClick(board, Qt::Key_Left);
    QTest::keyClick(board, Qt::Key_Space);
    EXPECT_EQ(Square(0, 0), 1);
    EXPECT_EQ(play_.undoStack()->count(), 5);
}

TEST_F(PlayWidgetTest, ShowsTheSquaresAsTheSheetDrawsThem) {
    Puzzle puzzle = PuzzleOfPicture(3, 2, 2, {1, 2, 0, 2, 1, 1});
    puzzle.colours[0].rgb = {200, 0, 0};
    puzzle.colours[1].rgb = {0, 0, 200};
    Play(puzzle);
    play_.SetColour(2);
    Click(0, 0);
    Click(0, 1, Qt::RightButton);
    const QImage shown = play_.board()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(At(0, 0)), QColor(0, 0, 200));
    EXPECT_LT(shown.pixelColor(At(0, 1)).lightness(), 128);  // the dot
    EXPECT_EQ(shown.pixelColor(At(0, 2)), QColor(Qt::white));
}

TEST_F(PlayWidgetTest, CheckCrossesOutAPlantedMistake) {
    Play(LetterF());
    Click(0, 0);
    Click(1, 0);
    Click(1, 1);                   // empty in the picture
    Click(4, 4, Qt::RightButton);  // rightly empty
    Click(2, 4, Qt::RightButton);  // rightly empty
    Click(2, 3, Qt::RightButton);  // filled in the picture
    Press(QStringLiteral("check"));
    EXPECT_EQ(play_.board()->mistakes(), (std::vector<size_t>{6, 13}));
    EXPECT_EQ(play_.status(), QStringLiteral("2 squares differ from the picture (crossed out)."));
    Click(1, 1, Qt::RightButton);
    EXPECT_TRUE(play_.board()->mistakes().empty()) << "a move leaves the old check behind";
}

TEST_F(PlayWidgetTest, CheckWithSeveralPicturesLooksForMarksThatNoPictureHas) {
    // The top left corner's two diagonals; the last row and column are empty in both.
    Play(PuzzleOfPicture(3, 3, 1, {1, 0, 0, 0, 1, 0, 0, 0, 0}));
    Click(0, 0);
    Click(0, 1);
    Press(QStringLiteral("check"));
    EXPECT_TRUE(play_.board()->mistakes().empty());
    EXPECT_TRUE(play_.status().startsWith(QStringLiteral("These hints have several pictures")));
    EXPECT_TRUE(play_.status().endsWith(QStringLiteral("no one picture has them all.")));
    Click(2, 2);
    Press(QStringLiteral("check"));
    EXPECT_EQ(play_.board()->mistakes(), std::vector<size_t>{8});
    EXPECT_TRUE(play_.status().endsWith(QStringLiteral("1 square fits no picture (crossed out).")));
}

// Following every hint by clicks solves a puzzle that line logic solves; each hint's squares
// follow from the marks, as no picture with the marks gives one of them another value. The colour
// puzzle needs some colours ruled out before a line decides a square.
TEST_F(PlayWidgetTest, HintsLeadThroughThePuzzleToSolved) {
    const Puzzle twoColours =
        PuzzleOfPicture(5, 4, 2, {1, 2, 1, 1, 2, 0, 1, 0, 2, 0, 1, 0, 1, 0, 1, 1, 2, 0, 0, 1});
    for (const Puzzle& puzzle : {LetterF(), twoColours}) {
        ASSERT_EQ(Solve(puzzle).difficulty, Difficulty::Line);
        Play(puzzle);
        QSignalSpy solved(&play_, &PlayWidget::solved);
        Click(2, 2);
        bool ruledOut = false;
        for (int hints = 0; !play_.isSolved(); ++hints) {
            ASSERT_LT(hints, 20);
            Press(QStringLiteral("hint"));
            const std::optional<LineStep>& step = play_.board()->hint();
            ASSERT_TRUE(step.has_value()) << play_.status().toStdString();
            ASSERT_FALSE(step->decided.empty());
            const QString line = (step->axis == Axis::Rows ? QStringLiteral("Row %1: ")
                                                           : QStringLiteral("Column %1: "))
                                     .arg(step->index);
            EXPECT_TRUE(play_.status().startsWith(line)) << play_.status().toStdString();
            ruledOut = ruledOut || play_.status().contains(QStringLiteral("other lines rule out"));
            const std::vector<DecidedSquare> decided = step->decided;
            for (const DecidedSquare& square : decided) {
                SolveOptions otherwise;
                for (const uint8_t value : play_.squares()) {
                    otherwise.within.push_back(value == kOpen ? kUnmarked : DomainOf(value));
                }
                otherwise.within[square.square] = kUnmarked & ~DomainOf(square.value);
                EXPECT_EQ(Solve(puzzle, otherwise).verdict, Verdict::None);
            }
            for (const DecidedSquare& square : decided) {
                const int row = static_cast<int>(square.square) / puzzle.width;
                const int column = static_cast<int>(square.square) % puzzle.width;
                if (square.value > 0) play_.SetColour(square.value);
                Click(row, column, square.value == 0 ? Qt::RightButton : Qt::LeftButton);
            }
        }
        EXPECT_EQ(solved.count(), 1);
        EXPECT_EQ(Solved(), QStringLiteral("Solved"));
        EXPECT_EQ(ruledOut, puzzle.colours.size() > 1);
        Press(QStringLiteral("hint"));
        EXPECT_EQ(play_.status(),
                  QStringLiteral("Line logic decides no more squares from these marks."));
    }
}

TEST_F(PlayWidgetTest, HintNamesALineThatTheMarksContradict) {
    Play(LetterF());
    Click(2, 0, Qt::RightButton);
    Press(QStringLiteral("hint"));
    EXPECT_EQ(play_.status(), QStringLiteral("Column 1 cannot be completed as marked: a mark in "
                                             "it is wrong."));
}

TEST_F(PlayWidgetTest, SolvingByClicksEmitsSolvedAndUndoTakesItBack) {
    Play(PuzzleOfPicture(3, 3, 1, {0, 1, 0, 1, 1, 1, 0, 1, 0}));
    QSignalSpy solved(&play_, &PlayWidget::solved);
    Drag({{1, 0}, {1, 2}});
    Click(0, 1);
    EXPECT_FALSE(play_.isSolved());
    EXPECT_EQ(Solved(), QString());
    Click(2, 1);
    EXPECT_TRUE(play_.isSolved());
    EXPECT_EQ(solved.count(), 1);
    EXPECT_EQ(Solved(), QStringLiteral("Solved"));
    play_.undoStack()->undo();
    EXPECT_FALSE(play_.isSolved());
    EXPECT_EQ(Solved(), QString());
    play_.undoStack()->redo();
    EXPECT_EQ(solved.count(), 2);
}

TEST_F(PlayWidgetTest, ANewPuzzleStartsOverWithoutAMove) {
    Play(LetterF());
    Click(0, 0);
    Press(QStringLiteral("hint"));
    QSignalSpy moves(&play_, &PlayWidget::movesChanged);
    QSignalSpy solved(&play_, &PlayWidget::solved);
    play_.SetPuzzle(PuzzleOfPicture(2, 2, 1, {0, 0, 0, 0}));
    EXPECT_EQ(play_.squares(), std::vector<uint8_t>(4, kOpen));
    EXPECT_EQ(play_.undoStack()->count(), 0);
    EXPECT_FALSE(play_.findChild<QPushButton*>(QStringLiteral("undo"))->isEnabled());
    EXPECT_FALSE(play_.board()->hint().has_value());
    EXPECT_EQ(play_.status(), QString());
    // Empty hints are solved from the start, which no move brought about.
    EXPECT_EQ(Solved(), QStringLiteral("Solved"));
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(solved.count(), 0);
}

}  // namespace
}  // namespace hintloom::studio
