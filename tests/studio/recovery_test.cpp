#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "studio/recovery_dialog.h"
#include "studio_driver.h"

namespace hintloom {
namespace {

namespace fs = std::filesystem;
using testing::Rows;

class Recovery : public testing::StudioTest {
  protected:
    QString Folder() { return QString::fromStdString((folder / "recovery").string()); }

    // This test program run as a Studio that has unsaved work and is then killed.
    void RunKilledStudio() {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HINTLOOM_STUDIO_KILLED_CHILD"), Folder());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        ASSERT_TRUE(child.waitForFinished(30000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
            << child.readAllStandardError().toStdString();
    }
};

TEST_F(Recovery, AKilledStudiosWorkIsOfferedOnTheNextStart) {
    RunKilledStudio();
    ASSERT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 1);
    prompts.restore.push_back(true);
    window->OfferRecovery();
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_TRUE(prompts.asked[0].startsWith(QStringLiteral("restore: an untitled drawing, made ")));
    // The child grew its new 15 x 15 drawing by two columns.
    EXPECT_EQ(window->CurrentDrawing().width(), 17);
    EXPECT_EQ(window->CurrentDrawing().puzzle.columns.size(), 17u);
    EXPECT_TRUE(window->isWindowModified());
    // Offered once: what is left is this window's own copy, once it writes one.
    EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files).isEmpty());
    window->WriteRecoveryCopy();
    prompts.asked.clear();
    MakeWindow();
    window->OfferRecovery();  // the first window still runs in this process: nothing to offer
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(Recovery, ADeclinedCopyIsDropped) {
    RunKilledStudio();
    prompts.restore.push_back(false);
    window->OfferRecovery();
    EXPECT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(window->CurrentDrawing().width(), 15);
    EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files).isEmpty());
}

TEST_F(Recovery, TheCopyFollowsEditsAndGoesOnceTheWorkIsSaved) {
    Blank(4, 3, 2);
    window->SetCurrentColour(2);
    Click({2, 3});
    window->findChild<QLineEdit*>(QStringLiteral("title"))->setText(QStringLiteral("Kept"));
    window->WriteRecoveryCopy();
    ASSERT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 1);
    window->UndoStack().undo();
    window->UndoStack().undo();
    // Back at the drawing as it was made, there is nothing to recover.
    EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files).isEmpty());
    window->UndoStack().redo();
    window->WriteRecoveryCopy();
    ASSERT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 1);

    ASSERT_TRUE(window->SaveTo(QString::fromStdString((folder / "kept.txt").string())));
    EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files).isEmpty());
}

// The copies in `folder` once this process's copy is renamed as another process, long gone, would
// have left it.
std::vector<RecoveryCopy> AsLeftByAGoneProcess(const QString& folder) {
    QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files);
    EXPECT_EQ(names.size(), 1);
    if (names.isEmpty()) return {};
    EXPECT_TRUE(QFile::rename(dir.filePath(names.front()),
                              dir.filePath(QStringLiteral("recovery-999999999.json"))));
    return RecoveryStore(folder).Orphans();
}

TEST(RecoveryStore, KeepsEveryTextByteForByte) {
    testing::TempFolder folder;
    QString path = QString::fromStdString(folder.path().string());
    Drawing drawing = NewDrawing(2, 1, 2);
    drawing.picture = {2, 1};
    RebuildHints(drawing);
    drawing.puzzle.title = "\xC9t\xE9";  // Windows-1252, no UTF-8
    drawing.puzzle.notes = {"caf\xC3\xA9", ""};
    drawing.puzzle.credits.author = "Ann";
    RecoveryStore(path).Write(drawing, QStringLiteral("/x/y.txt"));
    std::vector<RecoveryCopy> copies = AsLeftByAGoneProcess(path);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].drawing, drawing);
    EXPECT_EQ(copies[0].file, QStringLiteral("/x/y.txt"));
}

// Hints typed in are the work, which the picture does not give back: the copy keeps them.
TEST(RecoveryStore, KeepsHintsThatLead) {
    testing::TempFolder folder;
    QString path = QString::fromStdString(folder.path().string());
    Drawing drawing = NewDrawing(3, 2, 2);
    drawing.puzzle.columns = {{{{2, 2}}, 0}, {{{1, 1}, {2, 1}}, 0}, {{{1, 0}}, 0}};
    drawing.puzzle.rows = {{{{2, 1}, {1, 1}}, 0}, {{{2, 2}}, 0}};
    drawing.picture = {2, 0, 0, 2, 2, 0};
    drawing.hintsLead = true;
    RecoveryStore(path).Write(drawing, {});
    std::vector<RecoveryCopy> copies = AsLeftByAGoneProcess(path);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].drawing, drawing);
}

// The question is a dialog window of its own, over the window and active, that shows the copy.
TEST_F(Recovery, TheQuestionIsADialogThatShowsTheCopy) {
    const Drawing copy = NewDrawing(4, 3, 1);
    for (const char* answer : {"Restore", "Discard"}) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QStringLiteral("recoveryDialog"));
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            auto* sheet = dialog->findChild<GridView*>(QStringLiteral("recoveredSheet"));
            ASSERT_NE(sheet, nullptr);
            EXPECT_TRUE(sheet->isVisible());
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text().remove(u'&') == QString::fromLatin1(answer)) button->click();
            }
            seen = true;
        });
        const bool restored = AskToRestore(window.get(), QStringLiteral("cat.txt"), copy);
        EXPECT_TRUE(seen);
        EXPECT_EQ(restored, std::string(answer) == "Restore") << answer;
    }
}

}  // namespace
}  // namespace hintloom
