#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>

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
    QStringList copies = QDir(Folder()).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    RecoveryStore store(Folder());
    // Read back as another process would, the copy holds the drawing.
    QString copy = QDir(Folder()).filePath(copies[0]);
    QString orphan = QDir(Folder()).filePath(QStringLiteral("recovery-999999999.json"));
    ASSERT_TRUE(QFile::copy(copy, orphan));
    std::vector<RecoveryCopy> orphans = store.Orphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].drawing, window->CurrentDrawing());
    QFile::remove(orphan);

    ASSERT_TRUE(window->SaveTo(QString::fromStdString((folder / "kept.txt").string())));
    EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace hintloom
