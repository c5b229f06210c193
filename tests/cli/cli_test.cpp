#include <gtest/gtest.h>

#include <algorithm>

#include "cli_fixture.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

using testing::ProcessResult;
using testing::ReadBytes;
using testing::RunProgram;
using testing::TempFolder;
using testing::WriteBytes;

const std::string kCli = HINTLOOM_CLI;
const std::string kSmall = ReadBytes(HINTLOOM_TEST_DATA "/golden/small.txt");
const std::string kSmallTsq = ReadBytes(HINTLOOM_TEST_DATA "/golden/small.tsq");
const std::string kMismatched = "WIDTH 1\nHEIGHT 1\nCOLUMNS\n2\nROWS\n1\n";

using CliTest = testing::CliFolderTest;

TEST_F(CliTest, ConvertsBesideTheDescriptionOrToTheNamedOutput) {
    WriteBytes(At("small.txt"), kSmall);
    ProcessResult proposed = Run({"convert", At("small.txt")});
    EXPECT_EQ(proposed.status, 0);
    EXPECT_EQ(proposed.out + proposed.err, "");
    EXPECT_EQ(ReadBytes(At("small.tsq")), kSmallTsq);

    ProcessResult named = Run({"convert", At("small.txt"), "-o", At("other")});
    EXPECT_EQ(named.status, 0);
    EXPECT_EQ(ReadBytes(At("other")), kSmallTsq);

    ProcessResult piped = Run({"convert", "-", "-o", At("piped.tsq")}, kSmall);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(ReadBytes(At("piped.tsq")), kSmallTsq);
}

// "-" as the output is standard output for every command that writes one file: the very bytes
// it writes to a file, and no file named "-".
TEST_F(CliTest, WritesStandardOutputForADash) {
    WriteBytes(At("small.txt"), kSmall);
    WriteBytes(At("small.tsq"), kSmallTsq);
    WriteBytes(At("cross.non"), "width 1\nheight 1\nrows\n1\ncolumns\n1\n");
    const std::vector<std::string> commands[] = {
        {"convert", At("small.txt")},
        {"dump", At("small.tsq")},
        {"import", At("cross.non")},
        {"export", At("small.tsq"), "--to", "non"},
        {"render", At("small.tsq"), "--format", "svg"},
    };
    for (std::vector<std::string> args : commands) {
        args.insert(args.end(), {"-o", At("written")});
        ASSERT_EQ(Run(args).status, 0) << args[0];
        args.back() = "-";
        ProcessResult printed = Run(args);
        EXPECT_EQ(printed.status, 0) << printed.err;
        EXPECT_EQ(printed.out, ReadBytes(At("written"))) << args[0];
    }
    EXPECT_FALSE(std::filesystem::exists("-"));
    EXPECT_EQ(folder_.Names(),
              (std::set<std::string>{"small.txt", "small.tsq", "cross.non", "written"}));
}

TEST_F(CliTest, WarnsAboutMismatchesAfterWritingTheFile) {
    WriteBytes(At("m.txt"), kMismatched);
    ProcessResult result = Run({"convert", At("m.txt")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "hintloom-cli: " + At("m.txt") +
                              ": warning: the column and row hints disagree\n"
                              "Colour code 'B':\n"
                              "         2 squares according to column hints\n"
                              "         1 squares according to row hints\n");
    EXPECT_TRUE(std::filesystem::exists(At("m.tsq")));
}

TEST_F(CliTest, ReportsAFailureAsFileLineReasonAndKeepsTheOldOutput) {
    WriteBytes(At("bad.txt"), "WIDTH 2\nHEIGHT 1\nCOLUMNS\nB1\n");
    WriteBytes(At("bad.tsq"), "old");
    ProcessResult result = Run({"convert", At("bad.txt")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "hintloom-cli: " + At("bad.txt") +
                              ":3: the COLUMNS section begun here needs 2 hint lines, but the "
                              "file ends after 1\n");
    EXPECT_EQ(ReadBytes(At("bad.tsq")), "old");
}

// A slip that the reading forgives is often why a later line fails: it comes first, for every
// command that reads the description, and the failure's own line and status stay as they are.
TEST_F(CliTest, PrintsTheWarningsBeforeAFailureFirst) {
    WriteBytes(At("typo.txt"),
               "WIDTH 1\nHEIGHT 1\nCOLOUR R,255,0,0\nCOLUOR G,0,255,0\nCOLUMNS\nG1\nROWS\n1\n"
               "WIDHT 1\n");
    WriteBytes(At("typo.tsq"), "old");
    const std::string warning = "hintloom-cli: " + At("typo.txt") +
                                ":4: warning: 'COLUOR' is not a keyword (did you mean COLOUR?)\n";
    const std::string failure = "hintloom-cli: " + At("typo.txt") +
                                ":6: column 1: the run 'G1' starts with no defined colour code, "
                                "and 'G1' is not a number; the only code defined is R\n";
    const std::vector<std::string> commands[] = {
        {"convert", At("typo.txt")},
        {"check", At("typo.txt")},
        {"export", At("typo.txt"), "--to", "non", "-o", At("typo.non")},
    };
    for (const std::vector<std::string>& args : commands) {
        ProcessResult result = Run(args);
        EXPECT_EQ(result.status, 1) << args[0];
        EXPECT_EQ(result.out, "") << args[0];
        EXPECT_EQ(result.err, warning + failure) << args[0];
    }
    EXPECT_EQ(ReadBytes(At("typo.tsq")), "old");
}

TEST_F(CliTest, ChecksWithoutWritingAndFailsOnMismatch) {
    WriteBytes(At("small.txt"), kSmall);
    WriteBytes(At("m.txt"), kMismatched);
    ProcessResult good = Run({"check", At("small.txt")});
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, At("small.txt") + ": one picture, solvable line by line\n");
    ProcessResult bad = Run({"check", At("small.txt"), At("m.txt")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find(At("m.txt") + ": the column and row hints disagree\nColour code 'B':\n"),
              std::string::npos);
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"small.txt", "m.txt"}));
}

TEST_F(CliTest, GivesStatus2ForUsageMistakes) {
    WriteBytes(At("a.txt"), kSmall);
    const std::vector<std::vector<std::string>> mistakes = {
        {},
        {"convert"},
        {"convert", At("a.txt"), At("a.txt"), "-o", At("x.tsq")},
        {"convert", "-"},
        {"convert", At("a.txt"), "--frobnicate"},
        {"convert", At("a.txt"), "-j", "0"},
        {"paint"},
    };
    for (const auto& args : mistakes) {
        ProcessResult result = Run(args);
        EXPECT_EQ(result.status, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(result.err.rfind("hintloom-cli: ", 0), 0u) << result.err;
    }
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"a.txt"});
}

TEST_F(CliTest, ShowsHelpAndVersion) {
    for (const char* flag : {"--help", "-h"}) {
        ProcessResult help = Run({flag});
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("Usage: hintloom-cli"), std::string::npos);
        EXPECT_NE(help.out.find("convert"), std::string::npos);
    }
    ProcessResult convertHelp = Run({"convert", "--help"});
    EXPECT_NE(convertHelp.out.find("--jobs"), std::string::npos);
    ProcessResult version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("hintloom-cli ", 0), 0u);
}

// Parallel work must not change what is written or the order in which each input is reported.
// Under a low open-file limit, the files waiting for their flush to disk come in many small
// batches; none of them may fail for want of a file handle.
TEST_F(CliTest, ConvertsManyInputsInParallelLikeOneAtATime) {
    constexpr int kInputs = 120;
    std::vector<std::string> inputs;
    for (int i = 0; i < kInputs; ++i) {
        std::string name = At("p" + std::to_string(i) + ".txt");
        WriteBytes(name, i % 3 == 0   ? kMismatched
                         : i % 7 == 0 ? "WIDTH 1\nHEIGHT x\n"
                                      : "TITLE n" + std::to_string(i) + "\n" + kSmall);
        inputs.push_back(name);
    }
    auto convertAll = [&](const std::string& jobs, const std::string& openFileLimit) {
        std::vector<std::string> args = {
            "/bin/sh", "-c", "ulimit -n " + openFileLimit + " && exec \"$@\"",
            "sh",      kCli, "convert",
            "-j",      jobs};
        args.insert(args.end(), inputs.begin(), inputs.end());
        ProcessResult result = RunProgram(args);
        std::vector<std::string> files;  // empty where nothing was written
        for (int i = 0; i < kInputs; ++i) {
            std::string out = At("p" + std::to_string(i) + ".tsq");
            files.push_back(std::filesystem::exists(out) ? ReadBytes(out) : "");
            std::filesystem::remove(out);
        }
        return std::make_tuple(result.status, result.err, files);
    };
    auto serial = convertAll("1", "1024");
    EXPECT_EQ(std::get<0>(serial), 1);
    EXPECT_EQ(std::ranges::count(std::get<2>(serial), ""), kInputs / 7 - kInputs / 21);
    for (auto [jobs, openFileLimit] : {std::pair{"8", "1024"}, {"8", "40"}, {"1", "40"}}) {
        auto [status, err, files] = convertAll(jobs, openFileLimit);
        EXPECT_EQ(status, std::get<0>(serial)) << jobs << " jobs, limit " << openFileLimit;
        EXPECT_EQ(err, std::get<1>(serial)) << jobs << " jobs, limit " << openFileLimit;
        EXPECT_TRUE(files == std::get<2>(serial)) << jobs << " jobs, limit " << openFileLimit;
    }
}

// Of two inputs with one output, one would be lost whichever was written last, so the whole batch
// is refused, whatever -j, before anything is written. One file named twice loses nothing.
TEST_F(CliTest, RefusesInputsThatShareAnOutputAndWritesNothing) {
    WriteBytes(At("cat.txt"), kMismatched);
    WriteBytes(At("cat.non"), kSmall);
    WriteBytes(At("cat.desc"), kSmall);
    WriteBytes(At("dog.txt"), kSmall);
    WriteBytes(At("cat.tsq"), "an older puzzle file");
    ProcessResult refused =
        Run({"convert", "-j", "8", At("dog.txt"), At("cat.txt"), At("cat.non"), At("cat.desc")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "hintloom-cli: " + At("cat.tsq") + ": both " + At("cat.txt") + " and " +
                               At("cat.non") + " would write it; nothing was written\n" +
                               "hintloom-cli: " + At("cat.tsq") + ": both " + At("cat.txt") +
                               " and " + At("cat.desc") + " would write it; nothing was written\n");
    EXPECT_EQ(ReadBytes(At("cat.tsq")), "an older puzzle file");
    EXPECT_FALSE(std::filesystem::exists(At("dog.tsq")));

    ProcessResult twice = Run({"convert", "-j", "8", At("dog.txt"), At("./dog.txt")});
    EXPECT_EQ(twice.status, 0) << twice.err;
    EXPECT_EQ(ReadBytes(At("dog.tsq")), kSmallTsq);
}

// Names that differ in case only are looked at in their folder, which here keeps them apart: both
// are written, and the look leaves nothing behind.
TEST_F(CliTest, WritesOutputsThatDifferInCaseWhereTheFolderKeepsThemApart) {
    WriteBytes(At("Cat.txt"), kSmall);
    WriteBytes(At("cat.non"), kSmall);
    ProcessResult converted = Run({"convert", At("Cat.txt"), At("cat.non")});
    EXPECT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"Cat.txt", "Cat.tsq", "cat.non", "cat.tsq"}));
}

// The bundled examples are what a new author copies first: each must agree and dump cleanly.
TEST_F(CliTest, ConvertsAndDumpsEveryBundledExample) {
    int examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HINTLOOM_EXAMPLES)) {
        std::string extension = entry.path().extension().string();
        if (extension != ".txt" && extension != ".non") continue;
        ++examples;
        std::string output = At(entry.path().stem().string() + ".tsq");
        ProcessResult converted = Run({"convert", entry.path().string(), "-o", output});
        EXPECT_EQ(converted.status, 0) << entry.path();
        EXPECT_EQ(converted.err, "") << entry.path();
        ProcessResult dumped = Run({"dump", output});
        EXPECT_EQ(dumped.status, 0) << dumped.err;
        EXPECT_EQ(dumped.out.rfind("Version:Tessarine Puzzlefile 0.91\r\nTitle:  ", 0), 0u);
    }
    EXPECT_GE(examples, 2);
}

}  // namespace
}  // namespace hintloom
