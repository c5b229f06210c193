// Memory that runs out in work Studio does on the GUI thread ends that work alone: the author is
// told, and the drawing, its unsaved edits and all, stays as it was.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "failing_allocations.h"
#include "studio/play/play_widget.h"
#include "studio_driver.h"

namespace hintloom {
namespace {

namespace fs = std::filesystem;
using testing::FailingAllocations;
using testing::Rows;

// Larger than anything a message takes; smaller than a large puzzle's grid.
constexpr size_t kLargeAllocation = size_t{64} << 10;

class OutOfMemory : public testing::StudioTest {
  protected:
    // A drawing with an edit that is not saved.
    void EditedDrawing() {
        Blank(3, 3);
        Click({1, 1});
        before = window->CurrentDrawing();
    }

    Drawing before;
};

TEST_F(OutOfMemory, InOpeningAFileKeepsTheDrawing) {
    EditedDrawing();
    const fs::path large = folder / "large.txt";
    testing::WriteBytes(large, testing::EmptyGridDescription(400, 400));
    const QString path = QString::fromStdString(large.string());
    prompts.unsaved.push_back(UnsavedChoice::Discard);
    {
        FailingAllocations failing(kLargeAllocation);
        EXPECT_FALSE(window->OpenFile(path));
        EXPECT_GT(failing.refused(), 0u);
    }
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(
        prompts.errors[0].startsWith(QStringLiteral("There is not enough memory to open the file")))
        << prompts.errors[0].toStdString();
    EXPECT_EQ(Rows(window->CurrentDrawing()), Rows(before));
    EXPECT_TRUE(window->isWindowModified());
    // With the memory back, the same file opens.
    prompts.unsaved.push_back(UnsavedChoice::Discard);
    EXPECT_TRUE(window->OpenFile(path));
    EXPECT_EQ(window->CurrentDrawing().picture.size(), size_t{400 * 400});
}

TEST_F(OutOfMemory, InAnEditKeepsTheDrawingAsItWas) {
    EditedDrawing();
    const int undoable = window->UndoStack().count();
    {
        FailingAllocations failing(kLargeAllocation);
        window->ResizeGrid({.width = 900, .height = 900, .anchor = {}});
        EXPECT_GT(failing.refused(), 0u);
    }
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].startsWith(
        QStringLiteral("There is not enough memory to make the edit")));
    EXPECT_EQ(Rows(window->CurrentDrawing()), Rows(before));
    EXPECT_EQ(window->UndoStack().count(), undoable);
}

// A command of a menu or a key: here one that flips a large selection.
TEST_F(OutOfMemory, InACommandKeepsTheDrawing) {
    Blank(900, 900);
    Click({1, 1});
    const Picture picture = window->CurrentDrawing().picture;
    window->Select(GridRect{.row = 0, .column = 0, .height = 900, .width = 900});
    QAction* flip = nullptr;
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->shortcuts().contains(QKeySequence(Qt::Key_H))) flip = action;
    }
    ASSERT_NE(flip, nullptr);
    {
        FailingAllocations failing(kLargeAllocation);
        flip->trigger();
        EXPECT_GT(failing.refused(), 0u);
    }
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].startsWith(
        QStringLiteral("There is not enough memory to make the edit")));
    EXPECT_EQ(window->CurrentDrawing().picture, picture);
    // With the memory back, the same command flips the picture.
    flip->trigger();
    EXPECT_NE(window->CurrentDrawing().picture, picture);
}

TEST_F(OutOfMemory, InPlaysCheckKeepsTheMarks) {
    Blank(300, 300);
    window->findChild<QAction*>(QStringLiteral("play"))->trigger();
    auto* dialog = window->findChild<QDialog*>(QStringLiteral("playDialog"));
    ASSERT_NE(dialog, nullptr);
    auto* play = dialog->findChild<studio::PlayWidget*>();
    ASSERT_NE(play, nullptr);
    QTest::mouseClick(play->board(), Qt::RightButton, {},
                      play->board()->SquareRect(0).center().toPoint());
    const std::vector<uint8_t> marks = play->squares();
    auto* check = dialog->findChild<QPushButton*>(QStringLiteral("check"));
    ASSERT_NE(check, nullptr);
    {
        FailingAllocations failing(kLargeAllocation);
        check->click();
        EXPECT_GT(failing.refused(), 0u);
    }
    EXPECT_EQ(play->status(),
              QStringLiteral("Not enough memory to check the marks; they are kept as they are"));
    EXPECT_EQ(play->squares(), marks);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    dialog->close();
}

}  // namespace
}  // namespace hintloom
