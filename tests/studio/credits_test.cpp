#include <QLineEdit>
#include <QTest>

#include "studio/studio_files.h"
#include "studio_driver.h"

namespace hintloom {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

class Credited : public testing::StudioTest {
  protected:
    QLineEdit& Field(const char* name) {
        auto* field = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(field, nullptr) << name;
        return *field;
    }
};

// The credits a file gives are shown, edited as one change to undo, and written where the format
// has room for them.
TEST_F(Credited, TheCreditsAreFieldsKeptThroughEditsAndExports) {
    fs::path cat = folder / "cat.xml";
    testing::WriteBytes(
        cat,
        "<puzzleset><puzzle type=\"grid\" defaultcolor=\"black\"><title>Cat</title>"
        "<author>Jan Doe</author><copyright>2024 Jan Doe</copyright>"
        "<note>license: CC-BY-SA-4.0</note><color name=\"white\" char=\".\">fff</color>"
        "<color name=\"black\" char=\"X\">000</color><clues type=\"columns\"><line><count>1"
        "</count></line><line><count>1</count></line></clues><clues type=\"rows\"><line><count>2"
        "</count></line></clues></puzzle></puzzleset>\n");
    ASSERT_TRUE(window->OpenFile(Q(cat)));
    const std::pair<const char*, const char*> shown[] = {{"author", "Jan Doe"},
                                                         {"copyright", "2024 Jan Doe"},
                                                         {"license", "CC-BY-SA-4.0"},
                                                         {"source", ""},
                                                         {"description", ""}};
    for (const auto& [name, text] : shown)
        EXPECT_EQ(Field(name).text().toStdString(), text) << name;

    QLineEdit& source = Field("source");
    source.setFocus();
    QTest::keyClicks(&source, QStringLiteral("Cats monthly"));
    QLineEdit& author = Field("author");
    author.selectAll();
    QTest::keyClicks(&author, QStringLiteral("Ann Roe"));
    EXPECT_EQ(window->CurrentDrawing().puzzle.credits.origin, "Cats monthly");
    EXPECT_EQ(window->CurrentDrawing().puzzle.credits.author, "Ann Roe");
    EXPECT_TRUE(window->isWindowModified());
    // Typing runs on in one field is one change; another field is the next.
    EXPECT_EQ(window->UndoStack().count(), 2);

    fs::path exported = folder / "out.non";
    window->ExportTo("non", Q(exported));
    std::string non = ReadBytes(exported);
    EXPECT_NE(non.find("by \"Ann Roe\"\n"), std::string::npos) << non;
    EXPECT_NE(non.find("license \"CC-BY-SA-4.0\"\n"), std::string::npos) << non;
    fs::path saved = folder / "cat.txt";
    ASSERT_TRUE(window->SaveTo(Q(saved)));
    std::string description = ReadBytes(saved);
    for (const char* kept : {"Ann Roe", "2024 Jan Doe", "CC-BY-SA-4.0", "Cats monthly"})
        EXPECT_NE(description.find(kept), std::string::npos) << kept << "\n" << description;

    window->UndoStack().undo();
    EXPECT_EQ(author.text(), QStringLiteral("Jan Doe"));
    EXPECT_EQ(window->CurrentDrawing().puzzle.credits.origin, "Cats monthly");
}

// Of every kind of line a collection writes: a comment, credit lines, a line Hintloom does not
// read, a hex colour, blank lines and a comment inside a section, an indented hint.
const std::string kLicensed =
    "; Cat, drawn for the spring issue\n"
    "TITLE \"Cat\"\n"
    "By Jan Vos\n"
    "Copyright (c) 2019 Jan Vos\n"
    "License CC BY-SA 4.0\n"
    "Source Cats monthly\n"
    "Difficulty: easy\n"
    "WIDTH 3\n"
    "HEIGHT 2\n"
    "COLOUR B, 0x1A1A1A\n"
    "\n"
    "COLUMNS\n"
    "; the left side\n"
    "B1\n"
    "B2\n"
    "0\n"
    "\n"
    "ROWS\n"
    "B2\n"
    "  B1\n";

// `text` with line `number` (from 1) replaced.
std::string WithLine(std::string text, int number, const std::string& line) {
    size_t start = 0;
    for (int k = 1; k < number; ++k) start = text.find('\n', start) + 1;
    return text.replace(start, text.find('\n', start) - start, line);
}

// Saving changes the lines the edits changed and no other byte; the first save keeps the file as
// it was beside it.
TEST_F(Credited, SavingKeepsEveryLineButThoseTheEditsChanged) {
    fs::path cat = folder / "cat.txt";
    testing::WriteBytes(cat, kLicensed);
    ASSERT_TRUE(window->OpenFile(Q(cat)));
    EXPECT_EQ(Field("author").text(), QStringLiteral("Jan Vos"));
    EXPECT_EQ(Field("license").text(), QStringLiteral("CC BY-SA 4.0"));
    Click({1, 2});
    QLineEdit& author = Field("author");
    author.selectAll();
    QTest::keyClicks(&author, QStringLiteral("Ann Roe"));
    // Over the file it was opened from, without a question.
    Shortcut(QKeySequence::Save);
    EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.join(u'\n').toStdString();
    std::string expected =
        WithLine(WithLine(WithLine(kLicensed, 3, "By Ann Roe"), 16, "B1"), 20, "  B2");
    EXPECT_EQ(ReadBytes(cat), expected);
    EXPECT_EQ(ReadBytes(BackupPath(cat)), kLicensed);

    // Saved again, and as another file, the lines stay; the backup stays the file first read.
    Click({1, 2}, Qt::RightButton);
    ASSERT_TRUE(window->SaveTo(Q(cat)));
    EXPECT_EQ(ReadBytes(cat), WithLine(kLicensed, 3, "By Ann Roe"));
    EXPECT_EQ(ReadBytes(BackupPath(cat)), kLicensed);
    fs::path copy = folder / "copy.txt";
    ASSERT_TRUE(window->SaveTo(Q(copy)));
    EXPECT_EQ(ReadBytes(copy), WithLine(kLicensed, 3, "By Ann Roe"));
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"cat.txt", "cat.txt~", "copy.txt"}));
}

}  // namespace
}  // namespace hintloom
