#include <QAction>
#include <QDialog>
#include <QTest>

#include "studio/play/play_widget.h"
#include "studio_driver.h"

namespace hintloom {
namespace {

class PlayMode : public testing::StudioTest {};

// Play starts on the drawing's own hints with the picture hidden; solving it there leaves the
// drawing and its undo stack as they were.
TEST_F(PlayMode, SolvesTheDrawingsHintsWithThePictureHidden) {
    Blank(3, 2);
    Click({0, 0});
    Click({1, 2});
    const Drawing before = window->CurrentDrawing();
    window->findChild<QAction*>(QStringLiteral("play"))->trigger();
    auto* dialog = window->findChild<QDialog*>(QStringLiteral("playDialog"));
    ASSERT_NE(dialog, nullptr);
    auto* play = dialog->findChild<studio::PlayWidget*>();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const Puzzle written = PuzzleToWrite(before);
    EXPECT_EQ(play->puzzle().rows, written.rows);
    EXPECT_EQ(play->puzzle().columns, written.columns);
    EXPECT_EQ(play->squares(), std::vector<uint8_t>(6, kOpenSquare));
    for (size_t square : {size_t{0}, size_t{5}}) {
        QTest::mouseClick(play->board(), Qt::LeftButton, {},
                          play->board()->SquareRect(square).center().toPoint());
    }
    EXPECT_TRUE(play->isSolved());
    EXPECT_EQ(window->CurrentDrawing().picture, before.picture);
    EXPECT_EQ(window->UndoStack().count(), 2);
    dialog->close();
}

}  // namespace
}  // namespace hintloom
