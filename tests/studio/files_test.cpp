#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "studio/studio_files.h"
#include "studio_driver.h"
#include "workbench/formats.h"

namespace hintloom {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::Rows;
using testing::RunCli;
using testing::WriteBytes;

const fs::path kHeart = fs::path(HINTLOOM_EXAMPLES) / "heart.txt";
const fs::path kStrawberry = fs::path(HINTLOOM_EXAMPLES) / "strawberry.txt";

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

class Files : public testing::StudioTest {
  protected:
    // The example made into `format` by the command line, as an author's file of that format.
    fs::path ExportedByCli(const fs::path& example, const std::string& format) {
        fs::path made = folder / (example.stem().string() + "." + format);
        testing::ProcessResult run =
            format == "tsq"
                ? RunCli({"convert", example.string(), "-o", made.string()})
                : RunCli({"export", example.string(), "--to", format, "-o", made.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        return made;
    }

    std::string ConvertedByCli(const fs::path& description) {
        fs::path made = folder / "by-cli.tsq";
        EXPECT_EQ(RunCli({"convert", description.string(), "-o", made.string()}).status, 0);
        return ReadBytes(made);
    }
};

// A picture is drawn pixel for pixel, not solved: these hints give two pictures, and the one shown
// is the file's. Colours past nine are merged, and the notice says which became which.
TEST_F(Files, OpensAPictureAsItsOwnDrawing) {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(0, 0, Qt::black);
    image.setPixelColor(1, 1, Qt::black);
    image.setPixelColor(3, 0, QColor(230, 57, 70));
    fs::path two = folder / "two.png";
    ASSERT_TRUE(image.save(Q(two)));
    ASSERT_TRUE(window->OpenFile(Q(two)));
    EXPECT_EQ(Rows(window->CurrentDrawing()), (std::vector<std::string>{"1..2", ".1.."}));
    EXPECT_TRUE(prompts.notices.isEmpty()) << prompts.notices.join(u'\n').toStdString();

    QImage many(11, 1, QImage::Format_RGB32);
    for (int x = 0; x < 11; ++x) many.setPixelColor(x, 0, QColor(20 * x, 0, 255 - 20 * x));
    fs::path eleven = folder / "eleven.png";
    ASSERT_TRUE(many.save(Q(eleven)));
    ASSERT_TRUE(window->OpenFile(Q(eleven)));
    EXPECT_EQ(window->CurrentDrawing().puzzle.colours.size(), 9u);
    ASSERT_EQ(prompts.notices.size(), 1);
    EXPECT_TRUE(prompts.notices[0].contains(QStringLiteral("merged")))
        << prompts.notices[0].toStdString();
}

TEST_F(Files, OpensEveryFormatIntoThePictureItsHintsGive) {
    ASSERT_TRUE(window->OpenFile(Q(kStrawberry)));
    const Drawing strawberry = window->CurrentDrawing();
    EXPECT_TRUE(prompts.notices.isEmpty()) << prompts.notices.join(u'\n').toStdString();
    EXPECT_EQ(std::count(strawberry.picture.begin(), strawberry.picture.end(), 0) <
                  static_cast<long>(strawberry.picture.size()),
              true);
    for (const std::string format : {"tsq", "non", "xml", "g"}) {
        fs::path file = ExportedByCli(kStrawberry, format);
        ASSERT_TRUE(window->OpenFile(Q(file))) << format;
        EXPECT_EQ(Rows(window->CurrentDrawing()), Rows(strawberry)) << format;
        EXPECT_EQ(window->CurrentDrawing().puzzle.colours.size(), strawberry.puzzle.colours.size());
        EXPECT_FALSE(window->isWindowModified());
        // Saved as a description, it is the puzzle the command line reads from the file, down to
        // the puzzle file's bytes (a .g file, say, has no number to keep).
        fs::path saved = folder / ("from-" + format + ".txt");
        ASSERT_TRUE(window->SaveTo(Q(saved))) << format;
        fs::path described = folder / ("by-cli-from-" + format + ".txt");
        ASSERT_EQ(RunCli({"export", file.string(), "--to", "description", "-o", described.string()})
                      .status,
                  0);
        EXPECT_EQ(ConvertedByCli(saved), ConvertedByCli(described)) << format;
    }
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
    EXPECT_EQ(window->RecentFiles().size(), 8);  // the most it keeps
    EXPECT_TRUE(window->RecentFiles().front().endsWith(QStringLiteral("from-g.txt")));
}

TEST_F(Files, ASavedDrawingConvertsToTheBytesTheExportGives) {
    Blank(6, 4, 2);
    Drag({{0, 0}, {0, 3}});
    Click({1, 0});
    window->SetCurrentColour(2);
    Drag({{3, 0}, {3, 5}});
    ASSERT_EQ(Rows(window->CurrentDrawing()),
              (std::vector<std::string>{"1111..", "1.....", "......", "222222"}));
    window->findChild<QLineEdit*>(QStringLiteral("title"))->setText(QStringLiteral("Boat"));
    QTest::keyClicks(window->findChild<QPlainTextEdit*>(QStringLiteral("notes")),
                     QStringLiteral("drawn in Studio"));
    fs::path saved = folder / "boat.txt";
    prompts.files.push_back(Q(saved));
    Shortcut(QKeySequence::Save);
    ASSERT_TRUE(fs::exists(saved)) << prompts.asked.join(u'\n').toStdString();
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("boat.txt[*] — Hintloom Studio"));
    EXPECT_NE(ReadBytes(saved).find("; drawn in Studio\n"), std::string::npos);

    fs::path exported = folder / "boat.tsq";
    window->ExportTo("tsq", Q(exported));
    EXPECT_EQ(ReadBytes(exported), ConvertedByCli(saved));

    // Read back, it is the same drawing.
    Drawing drawn = window->CurrentDrawing();
    ASSERT_TRUE(window->OpenFile(Q(saved)));
    EXPECT_EQ(Rows(window->CurrentDrawing()), Rows(drawn));
    EXPECT_EQ(window->CurrentDrawing().puzzle.notes, drawn.puzzle.notes);
}

// Each row of the Export menu names what the workbench or the renderer writes, and the extension
// its files take there.
TEST(Exports, EveryChoiceIsAFormatTheWorkbenchWrites) {
    const std::vector<std::string> formats = ExportFormatNames();
    for (const ExportChoice& choice : kExports) {
        const std::string format = choice.format;
        SCOPED_TRACE(format);
        if (format == "tsq" || format == "sheet" || format == "solution") {
            EXPECT_EQ(std::string(ExtensionOf(choice)), format == "tsq" ? "tsq" : "png");
        } else {
            ASSERT_NE(std::ranges::find(formats, format), formats.end());
            EXPECT_STREQ(ExtensionOf(choice), ExportFormatNamed(format).extension);
        }
        EXPECT_EQ(&ExportNamed(format), &choice);
    }
}

TEST_F(Files, TheOtherExportsAreWhatTheCommandLineWrites) {
    fs::path heart = folder / "heart.txt";
    WriteBytes(heart, ReadBytes(kHeart));
    ASSERT_TRUE(window->OpenFile(Q(heart)));
    for (const char* format : {"non", "xml", "g", "html"}) {
        fs::path ours = folder / (std::string("studio.") + format);
        window->ExportTo(format, Q(ours));
        EXPECT_EQ(ReadBytes(ours), ReadBytes(ExportedByCli(heart, format))) << format;
    }
    for (const char* image : {"sheet.png", "sheet.svg", "sheet.pdf", "solution.png"}) {
        fs::path ours = folder / image;
        window->ExportTo(std::string(image).starts_with("sheet") ? "sheet" : "solution", Q(ours));
        std::string bytes = ReadBytes(ours);
        ASSERT_GT(bytes.size(), 100u) << image;
    }
    fs::path cliSheet = folder / "cli.png";
    ASSERT_EQ(RunCli({"render", heart.string(), "-o", cliSheet.string()}).status, 0);
    EXPECT_EQ(ReadBytes(folder / "sheet.png"), ReadBytes(cliSheet));
    EXPECT_TRUE(ReadBytes(folder / "sheet.pdf").starts_with("%PDF"));
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
}

// An export that cannot be written says why and leaves every file, and the drawing, as they were:
// a web page plays one picture only, and the description open is the author's.
TEST_F(Files, AnExportRefusedSaysWhyAndWritesNothing) {
    fs::path two = folder / "two.txt";
    const std::string description = "TITLE \"Two\"\nWIDTH 2\nHEIGHT 2\nCOLUMNS\n1\n1\nROWS\n1\n1\n";
    WriteBytes(two, description);
    ASSERT_TRUE(window->OpenFile(Q(two)));
    const Drawing opened = window->CurrentDrawing();
    const struct {
        const char* format;
        fs::path path;
        const char* why;
    } refused[] = {
        {"html", folder / "two.html", "the hints give at least two pictures"},
        {"sheet", two, "is the file open in Studio itself"},
        {"non", folder / "." / "two.txt", "is the file open in Studio itself"},
    };
    for (const auto& export_ : refused) {
        SCOPED_TRACE(export_.format);
        prompts.errors.clear();
        window->ExportTo(export_.format, Q(export_.path));
        ASSERT_EQ(prompts.errors.size(), 1);
        EXPECT_TRUE(prompts.errors[0].contains(QString::fromUtf8(export_.why)))
            << prompts.errors[0].toStdString();
    }
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"two.txt"}));
    EXPECT_EQ(ReadBytes(two), description);
    EXPECT_EQ(window->CurrentDrawing(), opened);
    EXPECT_FALSE(window->isWindowModified());

    // A puzzle file opened is no text of the author's: an export may take its place.
    fs::path puzzleFile = folder / "two.tsq";
    ASSERT_EQ(RunCli({"convert", two.string(), "-o", puzzleFile.string()}).status, 0);
    ASSERT_TRUE(window->OpenFile(Q(puzzleFile)));
    prompts.errors.clear();
    window->ExportTo("sheet", Q(puzzleFile));
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
    EXPECT_TRUE(ReadBytes(puzzleFile).starts_with("\x89PNG"));
}

TEST_F(Files, TheFirstSaveOverAHandWrittenFileKeepsItAsABackup) {
    fs::path heart = folder / "heart.txt";
    std::string handWritten = ReadBytes(kHeart);
    WriteBytes(heart, handWritten);
    ASSERT_TRUE(window->OpenFile(Q(heart)));
    Click({0, 0});
    auto* notes = window->findChild<QPlainTextEdit*>(QStringLiteral("notes"));
    QTest::keyClicks(notes, QStringLiteral("first line"));
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("Author: me"));
    ASSERT_TRUE(window->SaveTo(Q(heart)));
    EXPECT_EQ(ReadBytes(BackupPath(heart)), handWritten);
    std::string firstSave = ReadBytes(heart);
    EXPECT_NE(firstSave, handWritten);
    // The notes typed are written, as comments at the top.
    EXPECT_TRUE(firstSave.starts_with("; first line\n; Author: me\nTITLE Heart\n")) << firstSave;
    // Hintloom wrote it now: later saves keep the backup of the hand-written text.
    Click({0, 1});
    ASSERT_TRUE(window->SaveTo(Q(heart)));
    EXPECT_EQ(ReadBytes(BackupPath(heart)), handWritten);
    EXPECT_NE(ReadBytes(heart), firstSave);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"heart.txt", "heart.txt~"}));
}

// A private file stays private: the saved file and the backup of the hand-written one keep its
// mode, as every export over a file does.
TEST_F(Files, ASaveKeepsTheModeOfTheFileItReplaces) {
    constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
    fs::path heart = folder / "heart.txt";
    fs::path sheet = folder / "heart.svg";
    WriteBytes(heart, ReadBytes(kHeart));
    WriteBytes(sheet, "an older sheet");
    fs::permissions(heart, kPrivate);
    fs::permissions(sheet, kPrivate);
    ASSERT_TRUE(window->OpenFile(Q(heart)));
    Click({0, 0});
    ASSERT_TRUE(window->SaveTo(Q(heart)));
    window->ExportTo("sheet", Q(sheet));
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
    for (const fs::path& path : {heart, BackupPath(heart), sheet}) {
        EXPECT_EQ(fs::status(path).permissions(), kPrivate) << path;
    }
    EXPECT_NE(ReadBytes(sheet), "an older sheet");
}

TEST_F(Files, SeveralPicturesShowTheFirstWithTheAmbiguousSquaresMarked) {
    fs::path two = folder / "two.txt";
    WriteBytes(two, "TITLE \"Two\"\nWIDTH 2\nHEIGHT 2\nCOLUMNS\n1\n1\nROWS\n1\n1\n");
    ASSERT_TRUE(window->OpenFile(Q(two)));
    ASSERT_EQ(prompts.notices.size(), 1);
    EXPECT_TRUE(prompts.notices[0].startsWith(QStringLiteral("The hints give more than one")));
    const Drawing& drawing = window->CurrentDrawing();
    EXPECT_EQ(std::count(drawing.picture.begin(), drawing.picture.end(), 1), 2);
    WaitForVerdict();
    EXPECT_EQ(window->Grid().Marks().ambiguous, (std::vector<uint8_t>{1, 1, 1, 1}));
}

TEST_F(Files, AFileThatCannotBeReadIsRefusedAndTheDrawingStays) {
    Blank(3, 3);
    Click({1, 1});
    fs::path broken = folder / "broken.txt";
    WriteBytes(broken, "TITLE Broken\nWIDTH wide\nHEIGHT 1\n");
    prompts.unsaved.push_back(UnsavedChoice::Discard);
    EXPECT_FALSE(window->OpenFile(Q(broken)));
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("broken.txt:2")));
    EXPECT_EQ(Rows(window->CurrentDrawing()), (std::vector<std::string>{"...", ".1.", "..."}));
}

// Qt's reader only warns of a JPEG whose data ends early, which in Studio, whose messages Qt
// prints, is caught as on the command line.
TEST_F(Files, AJpegCutShortIsRefused) {
    QImage image(64, 48, QImage::Format_RGB32);
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 48; ++y) image.setPixelColor(x, y, QColor(x * 4, y * 5, 0));
    }
    fs::path whole = folder / "whole.jpg";
    ASSERT_TRUE(image.save(Q(whole), "JPEG", 100));
    std::string bytes = ReadBytes(whole);
    fs::path half = folder / "half.jpg";
    WriteBytes(half, bytes.substr(0, bytes.size() / 2) + "\xFF\xD9");
    EXPECT_FALSE(window->OpenFile(Q(half)));
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("half.jpg: is a JPEG file cut short")))
        << prompts.errors[0].toStdString();
}

// A puzzle too large is refused before it takes the memory; a file of several puzzles, where
// Studio has no import to part it with, names none.
TEST_F(Files, APuzzleStudioCannotDrawIsRefusedInItsOwnWords) {
    const std::string nonPuzzle = "width 3\nheight 1\nrows\n1 1\ncolumns\n1\n0\n1\ngoal 101\n";
    const struct {
        const char* name;
        std::string bytes;
        const char* ending;
    } cases[] = {
        {"huge.txt", "WIDTH 3000\nHEIGHT 3000\n",
         "huge.txt: is 3000 x 3000, more squares than Studio draws (at most 4194304)"},
        {"two.non", nonPuzzle + "====\n" + nonPuzzle,
         "two.non: holds 2 puzzles; Studio draws one puzzle at a time"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        prompts.errors.clear();
        fs::path file = folder / refused.name;
        WriteBytes(file, refused.bytes);
        EXPECT_FALSE(window->OpenFile(Q(file)));
        ASSERT_EQ(prompts.errors.size(), 1);
        EXPECT_TRUE(prompts.errors[0].endsWith(QString::fromUtf8(refused.ending)))
            << prompts.errors[0].toStdString();
    }
}

TEST_F(Files, ClosingWithUnsavedChangesAsksFirst) {
    Click({0, 0});
    prompts.unsaved = {UnsavedChoice::Cancel, UnsavedChoice::Save, UnsavedChoice::Discard};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    // Save asks for a name; cancelling that keeps the window too.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(
        prompts.asked,
        (QStringList{"unsaved: the untitled drawing", "unsaved: the untitled drawing",
                     "Save as a description: untitled.txt", "unsaved: the untitled drawing"}));
}

// The unsaved changes are asked about before the file dialog, and once; Save As proposes the
// title's name for a drawing of no file.
TEST_F(Files, OpenAsksAboutUnsavedChangesBeforeTheDialogAndSaveAsProposesTheTitle) {
    Click({0, 0});
    prompts.unsaved = {UnsavedChoice::Discard};
    prompts.files = {Q(kHeart)};
    Shortcut(QKeySequence::Open);
    EXPECT_EQ(prompts.asked, (QStringList{"unsaved: the untitled drawing", "open"}));
    EXPECT_EQ(window->FilePath(), Q(kHeart));

    Blank(2, 2);
    window->findChild<QLineEdit*>(QStringLiteral("title"))->setFocus();
    QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("title")),
                     QStringLiteral("Summer  Strawberry, No. 2!"));
    prompts.asked.clear();
    // Where the platform binds no key to Save As, Studio binds its own.
    Shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(prompts.asked, (QStringList{"Save as a description: summer-strawberry-no-2.txt"}));
}

}  // namespace
}  // namespace hintloom
