/*
 * Checks that Studio keeps a recovery copy of unsaved work and offers it again after a crash. The
 * copies come from a killed child process, from this process with the file then renamed, or from
 * JSON written by hand. Tests of the offer call OfferRecovery and read what the fake prompts
 * recorded, while tests of the store compare the drawing read back with the one written. A copy of
 * this running process is not offered, which is why the rename or the second process is needed.
 */
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
    // Has to name the same folder that StudioTest::MakeWindow hands to the window, or the child
    // would leave its copy where the window does not look.
    QString Folder() { return QString::fromStdString((folder / "recovery").string()); }

    // This test program run as a Studio that has unsaved work and is then killed.
    void RunKilledStudio() {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child inherits the whole environment and gets one variable more, which carries the
        // folder its copy has to go to.
        environment.insert(QStringLiteral("HINTLOOM_STUDIO_KILLED_CHILD"), Folder());
        child.setProcessEnvironment(environment);
        // Started without arguments, so the variable alone tells the child from an ordinary test
        // run.
        child.start(QCoreApplication::applicationFilePath(), {});
        ASSERT_TRUE(child.waitForFinished(30000));
        // A child that exits by itself, even with an error code, fails here: only a killed one
        // leaves its copy as a crash would. A failed ASSERT returns from this helper only, so the
        // calling test still goes on to its own checks.
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
            << child.readAllStandardError().toStdString();
    }
};

TEST_F(Recovery, AKilledStudiosWorkIsOfferedOnTheNextStart) {
    RunKilledStudio();
    ASSERT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 1);
    // The answer has to be queued before the offer, which asks its question during the call.
    prompts.restore.push_back(true);
    window->OfferRecovery();
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_TRUE(prompts.asked[0].startsWith(QStringLiteral("restore: an untitled drawing, made ")));
    // The child grew its new 15 x 15 drawing by two columns.
    EXPECT_EQ(window->CurrentDrawing().width(), 17);
    // The hints have to have grown along with the picture, 15 + 2 columns, not just the width.
    EXPECT_EQ(window->CurrentDrawing().puzzle.columns.size(), 17u);
    EXPECT_TRUE(window->isWindowModified());
    // Offered once: what is left is this window's own copy, once it writes one.
    EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files).isEmpty());
    window->WriteRecoveryCopy();
    // Forgets the question of the first offer, so that the check below counts only what the second
    // window asks.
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
    // The window's own 15 columns, not the 17 of the copy that was declined.
    EXPECT_EQ(window->CurrentDrawing().width(), 15);
    EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files).isEmpty());
}

TEST_F(Recovery, TheCopyFollowsEditsAndGoesOnceTheWorkIsSaved) {
    // Four columns, three rows and two colours, so that colour 2 exists and row 2, column 3,
    // counted from 0, is the last square.
    Blank(4, 3, 2);
    window->SetCurrentColour(2);
    Click({2, 3});
    window->findChild<QLineEdit*>(QStringLiteral("title"))->setText(QStringLiteral("Kept"));
    window->WriteRecoveryCopy();
    ASSERT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 1);
    // The click and the title are a change each, so it takes two undos to get back to the blank
    // drawing.
    window->UndoStack().undo();
    window->UndoStack().undo();
    // Back at the drawing as it was made, there is nothing to recover.
    EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files).isEmpty());
    // One redo brings back the filled square but not the title; that is enough for the drawing to
    // differ again and for a copy to be written.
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
    // EXPECT and not ASSERT, since ASSERT returns no value and cannot stand in a function that has
    // one to return. The check for an empty list then keeps front() from being called on nothing.
    EXPECT_EQ(names.size(), 1);
    if (names.isEmpty()) return {};
    EXPECT_TRUE(QFile::rename(dir.filePath(names.front()),
                              dir.filePath(QStringLiteral("recovery-999999999.json"))));
    return RecoveryStore(folder).FindOrphans().copies;
}

// A copy as a long-gone process left it, after `change`; its path.
QString WriteOrphan(const QString& folder, const std::function<void(QJsonObject&)>& change) {
    // A sound copy for the cases to spoil. Its squares are one digit each, row by row: "10" is a 2
    // x 1 drawing with the first square in colour 1 and the second empty.
    QJsonObject copy{
        {"file", ""},
        {"title", "t"},
        {"width", 2},
        {"height", 1},
        {"colours", QJsonArray{QJsonObject{{"code", "A"}, {"rgb", QJsonArray{0, 0, 0}}}}},
        {"notes", QJsonArray{"n"}},
        {"credits", QJsonObject{{"author", "a"}}},
        {"squares", "10"}};
    change(copy);
    QDir().mkpath(folder);
    // The name is the same on every call, and opening for writing truncates, so a new copy
    // replaces one still there. The file is closed, and so complete, once the function returns.
    QString path = QDir(folder).filePath(QStringLiteral("recovery-999999999.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(copy).toJson());
    return path;
}

// Replaces the field whole: a new "credits" object is not merged with the old one.
void Set(QJsonObject& copy, const char* field, const QJsonValue& value) { copy[field] = value; }

// One way to spoil the copy of WriteOrphan. `change` edits its fields before it is written, and
// `why` is the text that has to follow the file's path in the notice; the start of the reason is
// enough.
struct UnfitCase {
    const char* name;
    std::function<void(QJsonObject&)> change;
    const char* why;
};

// As many empty squares as the width of the case that uses it, so that the count of squares fits
// and only the width is at fault.
const QString kWide(40000, u'0');

// Each case breaks one rule and keeps the rest of the copy fitting, so that the reason given is
// the one meant. In 16 bits 40000 would be -25536 and 65537 would be 1. For the squares, '2' is
// one past the single colour and '/' is the character just before '0'.
const UnfitCase kUnfitCopies[] = {
    // Cast to a side of a puzzle, these two were negative and 1 square wide.
    {"WiderThanAPuzzle",
     [](QJsonObject& c) {
         Set(c, "width", 40000);
         Set(c, "squares", kWide);
     },
     "its width or height is not a whole number from 1 to 32767"},
    {"WiderThanTwoSides",
     [](QJsonObject& c) {
         Set(c, "width", 65537);
         Set(c, "squares", QString(65537, u'0'));
     },
     "its width or height is not a whole number from 1 to 32767"},
    {"MoreSquaresThanStudioDraws",
     [](QJsonObject& c) {
         // Either side alone is within 32767, but 3000 times 3000 is 9000000 squares, past the
         // 4194304 allowed.
         Set(c, "width", 3000);
         Set(c, "height", 3000);
         Set(c, "squares", QString(9'000'000, u'0'));
     },
     "it is 3000 x 3000, more squares than Studio draws (at most 4194304)"},
    {"NoHeight", [](QJsonObject& c) { Set(c, "height", 0); }, "its width or height"},
    {"HalfASide", [](QJsonObject& c) { Set(c, "width", 2.5); }, "its width or height"},
    {"SideAsText", [](QJsonObject& c) { Set(c, "width", "2"); }, "its width or height"},
    {"TooFewSquares", [](QJsonObject& c) { Set(c, "squares", "1"); },
     "it holds 1 squares where its size, 2 x 1, needs 2"},
    {"ASquareOfNoColour", [](QJsonObject& c) { Set(c, "squares", "12"); },
     "a square's colour is not one of its 1"},
    {"ASquareBelowEmpty", [](QJsonObject& c) { Set(c, "squares", "/0"); },
     "a square's colour is not one of its 1"},
    {"NoColours", [](QJsonObject& c) { Set(c, "colours", QJsonArray{}); },
     "it has not 1 to 9 colours"},
    {"TenColours",
     [](QJsonObject& c) {
         QJsonArray colours;
         // The sound colour ten times over, so that only their number is wrong.
         for (int k = 0; k < 10; ++k) colours.append(c["colours"].toArray()[0]);
         Set(c, "colours", colours);
     },
     "it has not 1 to 9 colours"},
    {"AColourOfTwoParts",
     [](QJsonObject& c) {
         Set(c, "colours", QJsonArray{QJsonObject{{"code", "A"}, {"rgb", QJsonArray{0, 0}}}});
     },
     "colour 1 has no red, green and blue"},
    {"AColourPartPastAPuzzleFilesField",
     [](QJsonObject& c) {
         Set(c, "colours",
             QJsonArray{QJsonObject{{"code", "A"}, {"rgb", QJsonArray{0, 40000, 0}}}});
     },
     "colour 1 has a part that is not a whole number from -32768 to 32767"},
    {"ACodeOfNoByte",
     [](QJsonObject& c) {
         // U+0100 is 256, the first character past the 255 that a byte can hold.
         Set(c, "colours",
             QJsonArray{QJsonObject{{"code", "\u0100"}, {"rgb", QJsonArray{0, 0, 0}}}});
     },
     "colour 1's code holds a character that is no byte"},
    {"ATitleOfNoText", [](QJsonObject& c) { Set(c, "title", 7); }, "the title is not a text"},
    {"AnAuthorOfNoByte",
     [](QJsonObject& c) {
         // The euro sign has a byte in Windows-1252, but its code point, 8364, is past 255, and
         // that is what counts here.
         Set(c, "credits", QJsonObject{{"author", QStringLiteral("\u20AC")}});
     },
     "the author holds a character that is no byte"},
    {"ANoteLongerThanALine",
     [](QJsonObject& c) { Set(c, "notes", QJsonArray{QString((1 << 20) + 1, u'x')}); },
     "a note is longer than a line of a description may be"},
    {"AFileOfNoName", [](QJsonObject& c) { Set(c, "file", QJsonArray{}); },
     "the file's name is not a text"},
};

// Each is said once, left out before any of it is used (under the sanitizers, before a buffer is
// read past its end) and set aside; the window goes on with its own drawing.
TEST_F(Recovery, ACopyNoPuzzleCanBeIsLeftOutAndSaidOnce) {
    // The copy the cases change is one that is offered.
    WriteOrphan(Folder(), [](QJsonObject&) {});
    // Asks the store itself, so that the window neither offers nor drops this copy before the
    // cases begin.
    RecoveryStore::Orphans orphans = RecoveryStore(Folder()).FindOrphans();
    ASSERT_EQ(orphans.copies.size(), 1u) << orphans.unfit.front().why.toStdString();
    for (const UnfitCase& unfit : kUnfitCopies) {
        SCOPED_TRACE(unfit.name);
        prompts.notices.clear();
        QString path = WriteOrphan(Folder(), unfit.change);
        window->OfferRecovery();
        // The second offer has to find nothing more to say: the notices are still one below.
        window->OfferRecovery();
        EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.join(u'\n').toStdString();
        ASSERT_EQ(prompts.notices.size(), 1);
        EXPECT_TRUE(prompts.notices[0].contains(path + QStringLiteral(": ") + unfit.why))
            << prompts.notices[0].toStdString();
        EXPECT_EQ(window->CurrentDrawing().width(), 15);
        // From the second case on, the ".unfit" file of the case before is already there, and the
        // copy still has to leave its own name.
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(QFile::exists(path + QStringLiteral(".unfit")));
    }
}

// The last is a file past what any copy may be, left unread.
TEST_F(Recovery, AFileThatIsNoCopyIsLeftOutAndSaidOnce) {
    // `size` is the length the file is given after `bytes` are written. It equals their length in
    // the first two; the last is stretched to one byte past 1 GiB without writing that much. "[1,
    // 2]" is valid JSON, but an array and no object.
    const struct {
        QByteArray bytes;
        qint64 size;
        const char* why;
    } files[] = {{"not json", 8, "it is not one this program wrote"},
                 {"[1, 2]", 6, "it is not one this program wrote"},
                 {"{", (qint64{1} << 30) + 1, "it holds more than 1 GiB"}};
    for (const auto& [bytes, size, why] : files) {
        SCOPED_TRACE(why);
        prompts.notices.clear();
        // Only the path is wanted here; the sound copy written to it is truncated away at once.
        QString path = WriteOrphan(Folder(), [](QJsonObject&) {});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        ASSERT_TRUE(file.resize(size));
        // Closed before the offer, so that the test holds nothing open or unwritten when the
        // window looks at the file.
        file.close();
        window->OfferRecovery();
        window->OfferRecovery();
        EXPECT_TRUE(prompts.asked.isEmpty());
        ASSERT_EQ(prompts.notices.size(), 1);
        EXPECT_TRUE(prompts.notices[0].contains(path + ": " + why))
            << prompts.notices[0].toStdString();
    }
}

TEST(RecoveryStore, KeepsEveryTextByteForByte) {
    testing::TempFolder folder;
    QString path = QString::fromStdString(folder.path().string());
    Drawing drawing = NewDrawing(2, 1, 2);
    drawing.picture = {2, 1};
    // The picture was set directly, so the hints have to be brought in line with it before the
    // copy is written.
    RebuildHints(drawing);
    drawing.puzzle.title = "\xC9t\xE9";  // Windows-1252, no UTF-8
    // The same letter is the one byte E9 in the title and the two bytes C3 A9 here, so no single
    // decoding of the texts would give both back.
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
    // A run is a colour and a length. Column 2 and row 1 ask for a square of colour 1 that the
    // picture below does not have, so hints rebuilt from the picture would lose it and the
    // comparison would fail.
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
        // Set before the question is asked, since AskToRestore returns only once it is answered;
        // the timer fires in the event loop that runs meanwhile.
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
                // The text of a button may hold an '&' that marks its shortcut key, so it is
                // removed before comparing.
                if (button->text().remove(u'&') == QString::fromLatin1(answer)) button->click();
            }
            // A failed ASSERT leaves only this lambda, so the flag tells the test whether the
            // checks were run to their end.
            seen = true;
        });
        const bool restored = AskToRestore(window.get(), QStringLiteral("cat.txt"), copy);
        EXPECT_TRUE(seen);
        EXPECT_EQ(restored, std::string(answer) == "Restore") << answer;
    }
}

}  // namespace
}  // namespace hintloom
