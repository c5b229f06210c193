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
    window->ExportTo(ExportKind::Non, Q(exported));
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

}  // namespace
}  // namespace hintloom
