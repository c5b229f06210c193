/*
 * Runs the program on real Qt dialogs and message boxes, with ModalScript acting as the user. Each
 * test lists its steps in the order the windows should open; the helpers build steps that check a
 * window's type, look at its contents and then dismiss it. The number and order of the windows are
 * tested as well, since a step left over or a window without one fails the run.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "app/hintloom.h"
#include "app/qt_desktop.h"
#include "conversion/write_it.h"
#include "fake_desktop.h"
#include "modal_script.h"
#include "run_support.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

namespace fs = std::filesystem;
using testing::ModalScript;
using testing::QPath;
using Step = ModalScript::Step;

// The box is found by the object name that Qt's own file dialog gives it, so this works only
// without native dialogs. If it is not found the list stays empty, and the caller's comparison
// fails instead of crashing.
QStringList VisibleFilters(const QFileDialog& dialog) {
    QStringList texts;
    const auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    for (int i = 0; combo != nullptr && i < combo->count(); ++i) {
        texts << combo->itemText(i);
    }
    return texts;
}

// Picks filters in the dialog's file type box as a user would, one after another.
void SwitchFilters(QFileDialog& dialog, std::initializer_list<int> indexes) {
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    for (const int index : indexes) {
        combo->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which a user's choice would, so it
        // is emitted by hand.
        emit combo->activated(index);
    }
}

// Looks at a file dialog, then accepts it with `typed` in its name field, or with what the
// dialog proposes when `typed` is empty.
Step Choose(const QString& typed, std::function<void(QFileDialog&)> look = {}) {
    // Captures by copy, because the step runs long after Choose has returned. A failed ASSERT
    // leaves only the step; the window is then still open, and the script closes it and records it
    // as stray.
    return [=](QWidget& window) {
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        ASSERT_NE(dialog, nullptr) << window.metaObject()->className();
        if (look) {
            look(*dialog);
        }
        if (!typed.isEmpty()) {
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
        }
        // QFileDialog makes accept protected, but it is public in QDialog. The call is virtual, so
        // the file dialog's own checks still run.
        static_cast<QDialog*>(dialog)->accept();
    };
}

// Dismisses a file dialog as its Cancel button would; a window of another type fails the test.
Step Cancel() {
    return [](QWidget& window) {
        ASSERT_NE(qobject_cast<QFileDialog*>(&window), nullptr);
        qobject_cast<QDialog*>(&window)->reject();
    };
}

Step Press(QMessageBox::StandardButton button, std::function<void(QMessageBox&)> look = {}) {
    return [=](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        ASSERT_NE(box, nullptr) << window.metaObject()->className();
        if (look) {
            look(*box);
        }
        // A box without the wanted button gives null here, and the click would crash.
        ASSERT_NE(box->button(button), nullptr);
        box->button(button)->click();
    };
}

// A box of the run: titled, plain text with the CR LF as line breaks, OK alone.
Step Acknowledge(QMessageBox::Icon icon, const QString& text) {
    return Press(QMessageBox::Ok, [=](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Hintloom"));
        EXPECT_EQ(box.icon(), icon);
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.text(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
    });
}

// Each test has its own folder, and the checks on the script are made in Run, so a test that calls
// it gets them without asking.
class WidgetsTest : public ::testing::Test {
  protected:
    // Runs the program on the real widgets, played by `steps`; returns the exit status.
    int Run(std::deque<Step> steps) {
        // The script has to exist before Form_Load, which does not return while a dialog is open.
        // Its timer fires inside the dialogs' own event loops.
        ModalScript script(std::move(steps));
        QtDesktop desktop;
        Hintloom form(desktop);
        const int status = form.Form_Load();
        // The two checks cover both directions: steps left over mean too few windows, stray ones
        // mean a window too many or one that its step did not dismiss.
        EXPECT_TRUE(script.finished()) << "the run ended before every step was played";
        EXPECT_TRUE(script.stray().isEmpty()) << script.stray().join(u", ").toStdString();
        return status;
    }

    fs::path File(const std::string& name, const std::string& bytes) {
        const fs::path path = folder_ / name;
        testing::WriteBytes(path, bytes);
        return path;
    }

    std::string Small() { return testing::ReadBytes(testing::kGoldenFolder / "small.txt"); }

    testing::TempFolder folder_;
};

TEST_F(WidgetsTest, ConvertsOverAnExistingFileOnceConfirmed) {
    // The upper-case extension is replaced by a lower-case one while the rest of the name keeps
    // its case, so the proposal is SMALL.tsq, the file that already exists.
    const fs::path in = File("SMALL.TXT", Small());
    const fs::path out = File("SMALL.tsq", "old puzzle");
    const int status = Run({
        Choose(QPath(in),
               [](QFileDialog& dialog) {
                   EXPECT_EQ(VisibleFilters(dialog),
                             QStringList({"Text files (*.txt;*.non)", "All files (*.*)"}));
               }),
        Choose({},
               [&](QFileDialog& dialog) {
                   EXPECT_EQ(dialog.selectedFiles(), QStringList{QPath(out)});
                   EXPECT_EQ(VisibleFilters(dialog),
                             QStringList({"TSQ files (*.tsq)", "All files (*.*)"}));
                   // Going to "All files" and back must leave the proposed name unchanged.
                   SwitchFilters(dialog, {1, 0});
                   EXPECT_EQ(dialog.selectedFiles(), QStringList{QPath(out)});
               }),
        Press(QMessageBox::Yes),
    });
    EXPECT_EQ(status, 0);
    // The old content is gone only because the last step answered the question with Yes.
    EXPECT_EQ(testing::ReadBytes(out), testing::ReadBytes(testing::kGoldenFolder / "small.tsq"));
}

TEST_F(WidgetsTest, MismatchesShowPlainBoxesAndATypedNameKeepsNoExtension) {
    const fs::path in = File("mixed.non", testing::kMismatchedDescription);
    // Each box gets its own step, so the order B, then R is checked here too. Neither has an icon,
    // unlike the box of a failure.
    const int status = Run({
        Choose(QPath(in)),
        Choose(QPath(folder_ / "plain")),
        Acknowledge(QMessageBox::NoIcon, testing::kMismatchOfB),
        Acknowledge(QMessageBox::NoIcon, testing::kMismatchOfR),
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder_.Names(), std::set<std::string>({"mixed.non", "plain"}));
}

TEST_F(WidgetsTest, FailureShowsItsReasonInAWarningBox) {
    const fs::path in = File("broken.txt", testing::kBrokenDescription);
    // This direct conversion fails as well, and the folder listing at the end shows that neither
    // attempt leaves a file.
    const std::string failure = testing::FailureText([&] { WriteIt(in, folder_ / "x.tsq"); });
    const int status = Run({
        Choose(QPath(in)),
        Choose({}),
        Acknowledge(QMessageBox::Warning, QString::fromStdString(failure)),
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"broken.txt"});
}

TEST_F(WidgetsTest, CancelInSaveWritesNothing) {
    const fs::path in = File("small.txt", Small());
    // No step is given for a box, so one that appeared would be recorded as stray.
    EXPECT_EQ(Run({Choose(QPath(in)), Cancel()}), 0);
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"small.txt"});
}

TEST_F(WidgetsTest, SaveIntoAMissingFolderAsksAgain) {
    const fs::path in = File("small.txt", Small());
    // The missing folder brings a warning and then another Save dialog. The first one has to be
    // gone when its step ends, or it would count as stray.
    const int status = Run({
        Choose(QPath(in)),
        Choose(QPath(folder_ / "missing" / "small.tsq")),
        Press(QMessageBox::Ok,
              [](QMessageBox& box) { EXPECT_EQ(box.icon(), QMessageBox::Warning); }),
        Choose(QPath(folder_ / "small.tsq")),
    });
    EXPECT_EQ(status, 0);
    // The missing folder is not in the list, so it was not created on the way.
    EXPECT_EQ(folder_.Names(), std::set<std::string>({"small.tsq", "small.txt"}));
}

}  // namespace
}  // namespace hintloom
