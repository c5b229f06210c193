// Every command that reads a puzzle takes it in whichever format its content shows.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// Two colours, so that the .non form cannot pass for a description.
const std::string kDescription =
    "WIDTH 2\nHEIGHT 2\nCOLOUR R, 255, 0, 0\nCOLOUR G, 0, 128, 0\n"
    "COLUMNS\nR1, G1\nG1\nROWS\nR1\nG2\n";

// One two-colour puzzle is laid down in five formats before each test: the description is written
// by hand, convert makes p.tsq from it and export makes the other three. All five files therefore
// hold the same puzzle, and the tests compare what the commands say and write across them. A
// failed assertion in the set-up keeps the test body from running on missing files.
class EveryFormatTest : public testing::CliFolderTest {
  protected:
    void SetUp() override {
        WriteBytes(At("p.txt"), kDescription);
        ASSERT_EQ(Run({"convert", At("p.txt"), "-o", At("p.tsq")}).status, 0);
        // The format's name serves as the file extension too, so "xml" gives p.xml.
        for (const char* format : {"non", "xml", "g"}) {
            ASSERT_EQ(
                Run({"export", At("p.txt"), "--to", format, "-o", At(std::string("p.") + format)})
                    .status,
                0);
        }
    }
};

TEST_F(EveryFormatTest, CheckAndRenderReadEachFormatAndConvertNamesTheCommandThatReadsIt) {
    struct Case {
        const char* file;
        const char* convertRefusal;  // nullptr: convert takes it
    } cases[] = {
        {"p.txt", nullptr},
        {"p.tsq",
         ": is a .tsq puzzle file already; hintloom-cli export --to description turns it "
         "back into a description\n"},
        {"p.non", ": is a .non file; hintloom-cli import reads it\n"},
        {"p.xml", ": is an XML file; hintloom-cli import reads it\n"},
        {"p.g", ": is a .g file; hintloom-cli import reads it\n"},
    };
    // Holds the rendering of the first case, p.txt, against which the later ones are compared byte
    // for byte.
    std::string sheet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto checked = Run({"check", At(c.file)});
        EXPECT_EQ(checked.out, At(c.file) + ": one picture, solvable line by line\n");
        EXPECT_EQ(checked.status, 0) << checked.err;

        // Must be fatal: every case writes to the same s.svg, so after a failed render the sheet
        // of the case before would still be there and compare equal.
        ASSERT_EQ(Run({"render", At(c.file), "--solution", "--no-title", "-o", At("s.svg")}).status,
                  0);
        if (sheet.empty()) sheet = ReadBytes(At("s.svg"));
        EXPECT_EQ(ReadBytes(At("s.svg")), sheet);

        auto converted = Run({"convert", At(c.file), "-o", At("out.tsq")});
        if (c.convertRefusal == nullptr) {
            EXPECT_EQ(converted.status, 0) << converted.err;
        } else {
            // The whole of standard error is compared, so one refusal line and nothing else may
            // appear.
            EXPECT_EQ(converted.err, "hintloom-cli: " + At(c.file) + c.convertRefusal);
            EXPECT_EQ(converted.status, 1);
        }
    }
}

TEST_F(EveryFormatTest, ReadsStandardInputInEachFormat) {
    for (const char* file : {"p.txt", "p.tsq", "p.non", "p.xml", "p.g"}) {
        SCOPED_TRACE(file);
        // Standard input has no name or extension, so only the bytes can show the format, and
        // <stdin> takes the path's place in the verdict.
        EXPECT_EQ(Run({"check", "-"}, ReadBytes(At(file))).out,
                  "<stdin>: one picture, solvable line by line\n");
    }
    auto dumped = Run({"dump", "-"}, ReadBytes(At("p.tsq")));
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    EXPECT_EQ(dumped.out, Run({"dump", At("p.tsq")}).out);
    // With -o the dump must hold the same bytes as the one on standard output.
    ASSERT_EQ(Run({"dump", "-", "-o", At("dump.txt")}, ReadBytes(At("p.tsq"))).status, 0);
    EXPECT_EQ(ReadBytes(At("dump.txt")), dumped.out);
}

// A sheet or a verdict is of one puzzle; a file of several is sent to import.
TEST_F(EveryFormatTest, RefusesAFileOfSeveralPuzzlesNamingImport) {
    std::string xml = ReadBytes(At("p.xml"));
    // The space after the tag name picks a start tag with attributes, not a longer tag name that
    // begins the same way.
    size_t first = xml.find("<puzzle ");
    size_t end = xml.find("</puzzle>") + std::string("</puzzle>").size();
    ASSERT_NE(first, std::string::npos);
    // The copy goes in right behind the original's end tag, so both puzzles stay inside whatever
    // element encloses the first.
    xml.insert(end, xml.substr(first, end - first));
    WriteBytes(At("two.xml"), xml);
    auto checked = Run({"check", At("two.xml")});
    EXPECT_EQ(checked.err, "hintloom-cli: " + At("two.xml") +
                               ": holds 2 puzzles; hintloom-cli import writes a description of "
                               "each, to be read one by one\n");
    EXPECT_EQ(checked.status, 1);
}

}  // namespace
}  // namespace hintloom
