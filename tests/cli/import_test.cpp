// import as a user runs it: a description per puzzle, written safely, or nothing at all.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

using testing::EmptyGridDescription;
using testing::ProcessResult;
using testing::ReadBytes;
using testing::WriteBytes;

const std::string kCross = "width 3\nheight 3\nrows\n1\n3\n1\ncolumns\n1\n3\n1\n";

using ImportTest = testing::CliFolderTest;

TEST_F(ImportTest, WritesADescriptionForEachPuzzleThatChecksAsTheFileSays) {
    WriteBytes(At("one.non"), "title \"Cross\"\n" + kCross);
    WriteBytes(At("two.non"), kCross + "====\n" + kCross + "goal \"000000000\"\n");
    ProcessResult imported = Run({"import", At("one.non"), At("two.non")});
    EXPECT_EQ(imported.status, 0);
    EXPECT_EQ(imported.err, "hintloom-cli: " + At("two.non") +
                                ":22: warning: the goal's row 1 does not give that row's clues\n");
    EXPECT_EQ(folder_.Names(),
              (std::set<std::string>{"one.non", "one.txt", "two.non", "two-1.txt", "two-2.txt"}));
    ProcessResult checked = Run({"check", At("one.txt")});
    EXPECT_EQ(checked.out, At("one.txt") + ": one picture, solvable line by line\n");
    EXPECT_NE(ReadBytes(At("one.txt")).find("TITLE \"Cross\"\n"), std::string::npos);
}

// Hints whose columns and rows disagree are imported as they are, and said to disagree, naming
// the puzzle of a file of several.
TEST_F(ImportTest, WarnsOfColumnAndRowHintsThatDisagree) {
    WriteBytes(At("red.non"),
               kCross +
                   "====\nwidth 2\nheight 1\ncolor black 000000 #\ncolor red FF0000 r\n"
                   "rows\nred 1 black 2\ncolumns\nred: 1\n1\n");
    ProcessResult imported = Run({"import", At("red.non")});
    EXPECT_EQ(imported.status, 0);
    EXPECT_EQ(imported.err, "hintloom-cli: " + At("red.non") +
                                " (puzzle 2): warning: the column and row hints disagree\n"
                                "Colour code 'BLACK':\n"
                                "         1 squares according to column hints\n"
                                "         2 squares according to row hints\n");
    EXPECT_NE(ReadBytes(At("red-2.txt")).find("ROWS\nRED1, BLACK2\n"), std::string::npos);
}

// A .g file is told by its content; what export writes as .g imports back to the same puzzle.
TEST_F(ImportTest, ReadsAndWritesGFiles) {
    WriteBytes(At("heart.g"),
               "Heart\nby Jan\n#d\n 1:* black\n r:r #E63946 red\n: rows\n1r 1r\n"
               "3r\n1r\n1\n: columns\n2r\n2r 1\n2r\n: end\n");
    ProcessResult imported = Run({"import", At("heart.g")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    ProcessResult checked = Run({"check", At("heart.txt")});
    EXPECT_EQ(checked.out, At("heart.txt") + ": one picture, solvable line by line\n");
    ASSERT_EQ(Run({"export", At("heart.txt"), "--to", "g", "-o", At("again.g")}).status, 0);
    ASSERT_EQ(Run({"import", At("again.g"), "-o", At("again.txt")}).status, 0);
    ASSERT_EQ(Run({"convert", At("heart.txt")}).status, 0);
    ASSERT_EQ(Run({"convert", At("again.txt")}).status, 0);
    EXPECT_EQ(ReadBytes(At("again.tsq")), ReadBytes(At("heart.tsq")));
}

TEST_F(ImportTest, WritesNothingAfterAFailure) {
    WriteBytes(At("bad.non"), kCross + "====\nwidth 1\nheight 1\nrows\nx\n");
    WriteBytes(At("bad-1.txt"), "an older description");
    ProcessResult failed = Run({"import", At("bad.non")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "hintloom-cli: " + At("bad.non") + ":15: rows: 'x' is not a number\n");
    EXPECT_EQ(ReadBytes(At("bad-1.txt")), "an older description");
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"bad.non", "bad-1.txt"}));
}

TEST_F(ImportTest, NeverWritesOverItsInput) {
    WriteBytes(At("cross.txt"), kCross);
    ProcessResult refused = Run({"import", At("cross.txt")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "hintloom-cli: " + At("cross.txt") +
                               ": is the input itself; choose another name with -o OUTPUT\n");
    EXPECT_EQ(ReadBytes(At("cross.txt")), kCross);
}

TEST_F(ImportTest, SaysThatADescriptionIsOneAlready) {
    ProcessResult refused = Run({"import", HINTLOOM_EXAMPLES "/sailboat.non", "-o", At("s.txt")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "hintloom-cli: " HINTLOOM_EXAMPLES
                           "/sailboat.non:8: this colour line is a description's, so the file is "
                           "a description already; convert reads it as it is\n");
    EXPECT_EQ(folder_.Names(), std::set<std::string>{});
}

// Every description of a file is held back until all are written, yet a file of many more puzzles
// than may be open at once imports whole, beside another, leaving nothing but the descriptions.
TEST_F(ImportTest, WritesAFileOfMorePuzzlesThanMayBeOpenAtOnce) {
    constexpr int kPuzzles = 200;
    std::string many = kCross;
    for (int i = 1; i < kPuzzles; ++i) many += "====\n" + kCross;
    WriteBytes(At("many.non"), many);
    WriteBytes(At("more.non"), many);
    ProcessResult imported =
        testing::RunProgram({"/bin/sh", "-c", "ulimit -n 48 && exec \"$@\"", "sh", HINTLOOM_CLI,
                             "import", "-j", "4", At("many.non"), At("more.non")});
    EXPECT_EQ(imported.status, 0) << imported.err;
    std::set<std::string> expected = {"many.non", "more.non"};
    for (int i = 1; i <= kPuzzles; ++i) {
        expected.insert("many-" + std::to_string(i) + ".txt");
        expected.insert("more-" + std::to_string(i) + ".txt");
    }
    EXPECT_EQ(folder_.Names(), expected);
    EXPECT_EQ(ReadBytes(At("more-200.txt")), ReadBytes(At("many-1.txt")));
}

// A batch is read ahead for the names it makes, but a pipe gives its bytes only once.
TEST_F(ImportTest, ReadsAPipeAmongTheInputsOnce) {
    WriteBytes(At("one.non"), kCross);
    WriteBytes(At("piped.non"), "title \"Piped\"\n" + kCross);
    ProcessResult imported = testing::RunProgram(
        {"/bin/sh", "-c", "cat \"$1\" | \"$2\" import \"$3\" /dev/stdin --output-dir \"$4\"", "sh",
         At("piped.non"), HINTLOOM_CLI, At("one.non"), folder_.path().string()});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(ReadBytes(At("stdin.txt")).find("TITLE \"Piped\"\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(At("one.txt")));
}

// A puzzle file is told by its content, even one too large to be read whole as text.
TEST_F(ImportTest, RefusesAPuzzleFileOfAnySize) {
    WriteBytes(At("large.txt"), EmptyGridDescription(1100, 1000));
    ASSERT_EQ(Run({"convert", At("large.txt"), "-o", At("large.non")}).status, 0);
    ProcessResult refused = Run({"import", At("large.non")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "hintloom-cli: " + At("large.non") +
                               ": is a .tsq puzzle file; export --to description reads it\n");
}

// Code units of `width` bytes, little-endian or not, for a text in ASCII.
std::string Widened(const std::string& ascii, size_t width, bool little) {
    std::string wide;
    for (char c : ascii) {
        std::string unit(width, '\0');
        unit[little ? 0 : width - 1] = c;
        wide += unit;
    }
    return wide;
}

// Files of more than 1 MiB are read from their path, not held as text; XML in UTF-16 or UTF-32 is
// read as its UTF-8. Either way the description is the one that the text read from standard input
// gives.
TEST_F(ImportTest, ReadsLargeAndWideFilesAsItReadsTheirTextFromStandardInput) {
    std::string notes;
    while (notes.size() <= (size_t{1} << 20)) notes += "by an author with a long name\n";
    std::string xmlLines;
    for (int k = 0; k < 30000; ++k) xmlLines += "<line><count>1</count><count>2</count></line>\n";
    std::string gRows;
    for (int k = 0; k < 30000; ++k) gRows += "1 2 3 4 5 6 7 8 9 10 11 12\n";
    const std::string cross =
        "<?xml version=\"1.0\"?>\n<puzzle><title>Cross</title>\n"
        "<clues type=\"columns\"><line><count>1</count></line></clues>\n"
        "<clues type=\"rows\"><line><count>1</count></line></clues>\n"
        "</puzzle>\n";
    const struct {
        std::string name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"notes.non", notes + kCross, notes + kCross},
        {"lines.xml",
         "<puzzle><clues type=\"columns\"><line/></clues>\n<clues type=\"rows\">\n" + xmlLines +
             "</clues></puzzle>\n",
         ""},
        {"rows.g", "Stripes\n:\n" + gRows + ":\n1\n:\n", ""},
        {"utf16.xml", "\xFF\xFE" + Widened(cross, 2, true), cross},
        {"utf32.xml", Widened(cross, 4, false), cross},
    };
    for (const auto& [name, bytes, text] : cases) {
        SCOPED_TRACE(name);
        WriteBytes(At(name), bytes);
        ProcessResult fromPath = Run({"import", At(name), "-o", At(name + ".txt")});
        ASSERT_EQ(fromPath.status, 0) << fromPath.err;
        ProcessResult fromInput =
            Run({"import", "-", "-o", At(name + ".in.txt")}, text.empty() ? bytes : text);
        ASSERT_EQ(fromInput.status, 0) << fromInput.err;
        EXPECT_NE(ReadBytes(At(name + ".txt")).find("COLUMNS\n"), std::string::npos);
        EXPECT_EQ(ReadBytes(At(name + ".txt")), ReadBytes(At(name + ".in.txt")));
    }
}

}  // namespace
}  // namespace hintloom
