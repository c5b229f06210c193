// export as a user runs it: a puzzle file back into a description that converts to its bytes.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

using testing::ProcessResult;
using testing::ReadBytes;
using testing::WriteBytes;

using ExportTest = testing::CliFolderTest;

TEST_F(ExportTest, WritesADescriptionBesideThePuzzleFileThatConvertsBackToIt) {
    ASSERT_EQ(Run({"convert", HINTLOOM_EXAMPLES "/strawberry.txt", "-o", At("berry.tsq")}).status,
              0);
    ProcessResult exported = Run({"export", At("berry.tsq"), "--to", "description"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out + exported.err, "");
    ASSERT_EQ(Run({"convert", At("berry.txt"), "-o", At("again.tsq")}).status, 0);
    EXPECT_EQ(ReadBytes(At("again.tsq")), ReadBytes(At("berry.tsq")));
}

// Out as .non and back in gives the same .non again, through standard output and input, in either
// dialect.
TEST_F(ExportTest, WritesANonFileThatImportsBackToTheSameClues) {
    const std::pair<std::vector<std::string>, std::string> dialects[] = {
        {{}, "\ncolor r #E63946\n"},
        {{"--dialect", "nonny"}, "\ncolor r E63946 r\n"},
    };
    for (const auto& [dialect, colourLine] : dialects) {
        auto exportOf = [&](const std::string& input) {
            std::vector<std::string> args{"export", input, "--to", "non", "-o", "-"};
            args.insert(args.end(), dialect.begin(), dialect.end());
            return Run(args);
        };
        ProcessResult exported = exportOf(HINTLOOM_EXAMPLES "/strawberry.txt");
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_TRUE(exported.out.starts_with("title \"Summer Strawberry\"\n")) << exported.out;
        EXPECT_NE(exported.out.find(colourLine), std::string::npos) << exported.out;
        ProcessResult imported = Run({"import", "-", "-o", At("berry.txt")}, exported.out);
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(imported.err, "");
        EXPECT_EQ(exportOf(At("berry.txt")).out, exported.out);
    }
}

// The picture the hints give, out as characters and back in, converts to the same puzzle file;
// hints of more than one picture have none to write.
TEST_F(ExportTest, WritesTheOnePictureAsCharactersThatImportBackToTheSamePuzzleFile) {
    ASSERT_EQ(Run({"convert", HINTLOOM_EXAMPLES "/heart.txt", "-o", At("heart.tsq")}).status, 0);
    ASSERT_EQ(Run({"export", At("heart.tsq"), "--to", "char-grid", "-o", At("heart.grid")}).status,
              0);
    ProcessResult imported =
        Run({"import", "--from", "char-grid", At("heart.grid"), "-o", At("back.txt")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    ASSERT_EQ(Run({"convert", At("back.txt"), "-o", At("back.tsq")}).status, 0);
    EXPECT_EQ(ReadBytes(At("back.tsq")), ReadBytes(At("heart.tsq")));

    // A web page checks a grid by its clues, which only one picture makes the check of it.
    WriteBytes(At("two.txt"), "WIDTH 2\nHEIGHT 2\nCOLUMNS\n1\n1\nROWS\n1\n1\n");
    for (const char* format : {"char-grid", "html"}) {
        ProcessResult refused = Run({"export", At("two.txt"), "--to", format, "-o", "-"});
        EXPECT_EQ(refused.status, 1) << format;
        EXPECT_EQ(refused.out, "") << format;
        EXPECT_EQ(refused.err, "hintloom-cli: " + At("two.txt") +
                                   ": the hints give at least two pictures, first differing at "
                                   "row 1, column 1, so there is no one picture to write\n");
    }
}

// A game ID for the Pattern game beside its input, and a colour puzzle refused with the reason.
TEST_F(ExportTest, WritesAPatternGameIdOfABlackAndWhitePuzzle) {
    WriteBytes(At("l.txt"), "WIDTH 3\nHEIGHT 2\nCOLUMNS\n2\n1\n0\nROWS\n1\n2\n");
    ProcessResult exported = Run({"export", At("l.txt"), "--to", "pattern"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(ReadBytes(At("l.pattern.txt")), "3x2:2/1//1/2\n");

    ProcessResult refused =
        Run({"export", HINTLOOM_EXAMPLES "/strawberry.txt", "--to", "pattern", "-o", "-"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("), but a Pattern game holds black-and-white puzzles only\n"),
              std::string::npos)
        << refused.err;
}

// A description out as XML and back in converts to the very bytes of the description itself.
TEST_F(ExportTest, WritesXmlThatImportsBackToTheSamePuzzleFile) {
    ASSERT_EQ(Run({"convert", HINTLOOM_EXAMPLES "/strawberry.txt", "-o", At("berry.tsq")}).status,
              0);
    ProcessResult exported = Run({"export", At("berry.tsq"), "--to", "xml"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    ProcessResult imported = Run({"import", At("berry.xml"), "-o", At("again.txt")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    ASSERT_EQ(Run({"convert", At("again.txt")}).status, 0);
    EXPECT_EQ(ReadBytes(At("again.tsq")), ReadBytes(At("berry.tsq")));
}

// Each input is written beside itself with the format's extension; one that fails stops no other.
TEST_F(ExportTest, ExportsEveryInputInTurn) {
    WriteBytes(At("a.txt"), ReadBytes(HINTLOOM_EXAMPLES "/heart.txt"));
    WriteBytes(At("b.txt"), "WIDTH x\n");
    ProcessResult exported = Run({"export", At("a.txt"), At("b.txt"), "--to", "non"});
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.err,
              "hintloom-cli: " + At("b.txt") + ":1: WIDTH needs a number: 'x' is not a number\n");
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"a.txt", "a.non", "b.txt"}));
}

TEST_F(ExportTest, NeverWritesOverItsInput) {
    WriteBytes(At("cat.txt"), ReadBytes(HINTLOOM_EXAMPLES "/heart.txt"));
    ProcessResult refused = Run({"export", At("cat.txt"), "--to", "description"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "hintloom-cli: " + At("cat.txt") +
                               ": is the input itself; choose another name with -o OUTPUT\n");
    EXPECT_EQ(ReadBytes(At("cat.txt")), ReadBytes(HINTLOOM_EXAMPLES "/heart.txt"));
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"cat.txt"});
}

TEST_F(ExportTest, GivesStatus2ForUsageMistakes) {
    WriteBytes(At("cat.txt"), ReadBytes(HINTLOOM_EXAMPLES "/heart.txt"));
    const std::vector<std::vector<std::string>> mistakes = {
        {"export", At("cat.txt")},
        {"export", At("cat.txt"), "--to", "svg"},
        {"export", At("cat.txt"), At("cat.txt"), "--to", "non", "-o", At("x.non")},
        {"export", "-", "--to", "description"},
        {"export", At("cat.txt"), "--to", "non", "--dialect", "olsak"},
    };
    for (const auto& args : mistakes) EXPECT_EQ(Run(args).status, 2) << args.back();
    ProcessResult noDialect = Run({"export", At("cat.txt"), "--to", "g", "--dialect", "nonny"});
    EXPECT_EQ(noDialect.status, 2);
    EXPECT_EQ(noDialect.err, "hintloom-cli: --dialect nonny is no dialect of --to g\n");
}

}  // namespace
}  // namespace hintloom
