// check as a user runs it: one verdict per input, the pictures, JSON Lines and the exit status.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

using testing::ProcessResult;
using testing::ReadBytes;
using testing::WriteBytes;

struct VerdictCase {
    const char* name;
    std::string description;
    std::string output;  // after the input's name; "{}" stands for it on later lines
    int status;
};

std::string Puzzle(const std::string& size, const std::string& columns, const std::string& rows,
                   const std::string& colours = "") {
    return size + colours + "COLUMNS\n" + columns + "ROWS\n" + rows;
}

const VerdictCase kCases[] = {
    {"UniqueByLines", Puzzle("WIDTH 2\nHEIGHT 1\n", "1\n0\n", "1\n"),
     ": one picture, solvable line by line\n", 0},
    {"TwoPictures", Puzzle("WIDTH 2\nHEIGHT 2\n", "1\n1\n", "1\n1\n"),
     ": at least two pictures; they first differ at row 1, column 1\n"
     "{}: 4 ambiguous squares: rows 1-2, columns 1-2\n",
     1},
    {"NoneThoughTheTotalsAgree", Puzzle("WIDTH 2\nHEIGHT 2\n", "2\n0\n", "0\n2\n"),
     ":4: column 1 (2) cannot be placed once row 1 is known; these 2 lines contradict each other\n"
     "{}:7: row 1 (0) is one of these 2 lines\n"
     "{}: no picture: the hints contradict each other\n",
     1},
    {"SameColourRunsNeedAGap", Puzzle("WIDTH 2\nHEIGHT 1\n", "1\n1\n", "1,1\n"),
     ":7: row 1: the runs need 3 squares, but the puzzle is 2 wide\n"
     "{}: no picture: the hints contradict each other\n",
     1},
    {"ColoursMayTouch",
     Puzzle("WIDTH 2\nHEIGHT 1\n", "A1\nB1\n", "A1,B1\n", "COLOUR A,1,1,1\nCOLOUR B,2,2,2\n"),
     ": one picture, solvable line by line\n", 0},
    {"ZeroRunsAreIgnored", Puzzle("WIDTH 2\nHEIGHT 1\n", "0\n0,1\n", "0,1\n"),
     ":5: warning: column 2: a run of length 0 stands among other runs; remove it (an empty line "
     "is written 0 alone)\n"
     "{}:7: warning: row 1: a run of length 0 stands among other runs; remove it (an empty line is "
     "written 0 alone)\n"
     "{}: one picture, solvable line by line\n",
     0},
    {"TotalsThatDisagree", Puzzle("WIDTH 1\nHEIGHT 1\n", "2\n", "1\n"),
     ":4: column 1: the runs need 2 squares, but the puzzle is 1 high\n"
     "{}: the column and row hints disagree\nColour code 'B':\n"
     "         2 squares according to column hints\n"
     "         1 squares according to row hints\n"
     "{}: no picture: the hints contradict each other\n",
     1},
};

void PrintTo(const VerdictCase& c, std::ostream* out) { *out << c.name; }

using CheckTest = testing::CliFolderTest;

// The summary's time, which no two runs share, as "S".
std::string WithoutSeconds(const std::string& out) {
    size_t cut = out.rfind("; ");
    if (cut == std::string::npos || !out.ends_with(" s\n")) return out;
    std::string seconds = out.substr(cut + 2, out.size() - cut - 5);
    bool isTime = !seconds.empty() && seconds.find_first_not_of("0123456789.") == std::string::npos;
    return isTime ? out.substr(0, cut) + "; S s\n" : out;
}

class VerdictTest : public CheckTest, public ::testing::WithParamInterface<VerdictCase> {};

std::string Expanded(std::string text, const std::string& input) {
    for (size_t at; (at = text.find("{}")) != std::string::npos;) text.replace(at, 2, input);
    return text;
}

TEST_P(VerdictTest, PrintsOneVerdictAndTheProblemsBeforeIt) {
    WriteBytes(At("p.txt"), GetParam().description);
    ProcessResult checked = Run({"check", At("p.txt")});
    EXPECT_EQ(checked.out, At("p.txt") + Expanded(GetParam().output, At("p.txt")));
    EXPECT_EQ(checked.err, "");
    EXPECT_EQ(checked.status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Check, VerdictTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A puzzle file gives the verdict its description gives, told apart by content, not by name.
TEST_F(CheckTest, ReadsAPuzzleFileByItsContent) {
    WriteBytes(At("p.txt"), Puzzle("WIDTH 2\nHEIGHT 2\n", "1\n1\n", "1\n1\n"));
    ASSERT_EQ(Run({"convert", At("p.txt"), "-o", At("puzzle.txt.copy")}).status, 0);
    ProcessResult checked = Run({"check", At("puzzle.txt.copy"), "-"}, ReadBytes(At("p.txt")));
    EXPECT_EQ(WithoutSeconds(checked.out),
              At("puzzle.txt.copy") +
                  ": at least two pictures; they first differ at row 1, column 1\n" +
                  At("puzzle.txt.copy") +
                  ": 4 ambiguous squares: rows 1-2, columns 1-2\n"
                  "<stdin>: at least two pictures; they first differ at row 1, column 1\n"
                  "<stdin>: 4 ambiguous squares: rows 1-2, columns 1-2\n"
                  "2 puzzles: 0 unique (0 by line logic), 2 with several pictures, 0 with none, 0 "
                  "undecided, 0 failed; S s\n");
}

// A puzzle file keeps no codes, so its colours are named by their RGB, each part the byte it packs
// to: a red of 300 spilled past its byte and shows as 2C.
TEST_F(CheckTest, NamesAPuzzleFilesColoursByTheirRgb) {
    WriteBytes(At("p.txt"), Puzzle("WIDTH 1\nHEIGHT 1\n", "R1\n", "0\n", "COLOUR R,300,57,70\n"));
    ASSERT_EQ(Run({"convert", At("p.txt"), "-o", At("p.tsq")}).status, 0);
    ProcessResult checked = Run({"check", At("p.tsq")});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.out, At("p.tsq") +
                               ": the column and row hints disagree\nColour code '#2C3946':\n"
                               "         1 squares according to column hints\n"
                               "         0 squares according to row hints\n" +
                               At("p.tsq") + ": no picture: the hints contradict each other\n");
}

// Both pictures, then the squares they share with each ambiguous one marked '?'.
TEST_F(CheckTest, PrintsBothPicturesAndTheirColours) {
    WriteBytes(At("p.txt"), Puzzle("WIDTH 4\nHEIGHT 2\n", "R1\nR1\n0\nR2\n", "R1,R1\nR1,R1\n",
                                   "COLOUR R,255,0,0\n"));
    ProcessResult checked = Run({"check", "--solution", At("p.txt")});
    const std::string verdict = At("p.txt") +
                                ": at least two pictures; they first differ at row 1, column 1\n" +
                                At("p.txt") + ": 4 ambiguous squares: rows 1-2, columns 1-2\n";
    const std::string marked = "\n??.1\n??.1\ncolours: 1 R\n";
    EXPECT_TRUE(checked.out == verdict + "1..1\n.1.1\n\n.1.1\n1..1\n" + marked ||
                checked.out == verdict + ".1.1\n1..1\n\n1..1\n.1.1\n" + marked)
        << checked.out;
}

// The squares as [row, column]: the four of a 2 x 2 swap beside a column that has one picture.
TEST_F(CheckTest, ListsTheAmbiguousSquaresInJson) {
    WriteBytes(At("p.txt"), Puzzle("WIDTH 4\nHEIGHT 2\n", "1\n1\n0\n2\n", "1,1\n1,1\n"));
    nlohmann::json line = nlohmann::json::parse(Run({"check", "--json", At("p.txt")}).out);
    EXPECT_EQ(line["verdict"], "multiple");
    EXPECT_EQ(line["ambiguous"], nlohmann::json::parse("[[1, 1], [1, 2], [2, 1], [2, 2]]"));
    ProcessResult alone = Run({"check", "--no-ambiguous", At("p.txt")});
    EXPECT_EQ(alone.out,
              At("p.txt") + ": at least two pictures; they first differ at row 1, column 1\n");
    line = nlohmann::json::parse(Run({"check", "--json", "--no-ambiguous", At("p.txt")}).out);
    EXPECT_EQ(line["verdict"], "multiple");
    EXPECT_TRUE(line["ambiguous"].is_null());
}

// Where the workbench says why there is no verdict, the command line adds what its options would
// do.
TEST_F(CheckTest, SaysWhatItsOptionsWouldDo) {
    // Every line a single square: line logic over a million squares takes more than a millisecond.
    std::string ones;
    for (int k = 0; k < 1000; ++k) ones += "1\n";
    WriteBytes(At("slow.txt"), Puzzle("WIDTH 1000\nHEIGHT 1000\n", ones, ones));
    // 1,100 runs in a row of 32,767 squares ask more of the line solver than a solve takes.
    std::string columns;
    std::string row;
    for (int k = 0; k < 32767; ++k) columns += k % 2 == 0 && k < 2200 ? "1\n" : "0\n";
    for (int k = 0; k < 1100; ++k) row += k == 0 ? "1" : ",1";
    WriteBytes(At("wide.txt"), Puzzle("WIDTH 32767\nHEIGHT 1\n", columns, row + "\n"));
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"check", "--time-limit", "0.001", At("slow.txt")},
         ": undecided after 0.001 s (raise --time-limit)\n"},
        {{"check", At("wide.txt")},
         ": not solved: 32767 x 1 is more than a solve takes (at most 4194304 squares); "
         "--no-solve checks the rest\n"},
        {{"suggest", "--time-limit", "0.001", At("slow.txt")},
         ": undecided after 0.001 s (raise --time-limit), so there is no picture to edit; --goal "
         "names one\n"},
    };
    for (const auto& c : cases) {
        const ProcessResult run = Run(c.args);
        EXPECT_EQ(run.status, 1) << c.args[1];
        EXPECT_NE((run.out + run.err).find(c.said), std::string::npos) << run.out << run.err;
    }
}

TEST_F(CheckTest, WithoutSolvingChecksTheTotalsAndTheFit) {
    WriteBytes(At("two.txt"), Puzzle("WIDTH 2\nHEIGHT 2\n", "1\n1\n", "1\n1\n"));
    WriteBytes(At("wide.txt"), Puzzle("WIDTH 2\nHEIGHT 1\n", "1\n1\n", "1,1\n"));
    ProcessResult two = Run({"check", "--no-solve", At("two.txt")});
    EXPECT_EQ(two.out, At("two.txt") + ": the column and row hints agree\n");
    EXPECT_EQ(two.status, 0);
    ProcessResult wide = Run({"check", "--no-solve", At("wide.txt")});
    EXPECT_EQ(wide.out, At("wide.txt") +
                            ":7: row 1: the runs need 3 squares, but the puzzle is 2 wide\n" +
                            At("wide.txt") + ": the column and row hints agree\n");
    EXPECT_EQ(wide.status, 1);
}

TEST_F(CheckTest, WritesOneJsonObjectPerInputWithExactlyItsKeys) {
    WriteBytes(At("p.txt"), Puzzle("WIDTH 2\nHEIGHT 1\n", "1\n0\n", "1\nWIDHT 3\n"));
    ProcessResult checked = Run({"check", "--json", At("p.txt"), At("missing.txt")});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.err, "");
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream out(checked.out);
    for (std::string line; std::getline(out, line);) {
        lines.push_back(nlohmann::ordered_json::parse(line));
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].size(), 1u);
    EXPECT_EQ(lines[2]["summary"]["unique"], 1);
    EXPECT_EQ(lines[2]["summary"]["error"], 1);
    lines.pop_back();
    const std::vector<std::string> keys = {
        "input",           "width",    "height",        "verdict",  "difficulty",
        "open_after_line", "problems", "contradiction", "solution", "second_solution",
        "ambiguous",       "error",    "seconds"};
    for (const nlohmann::ordered_json& line : lines) {
        std::vector<std::string> found;
        for (const auto& [key, value] : line.items()) found.push_back(key);
        EXPECT_EQ(found, keys);
    }
    const nlohmann::ordered_json& good = lines[0];
    EXPECT_EQ(good["input"], At("p.txt"));
    EXPECT_EQ(good["width"], 2);
    EXPECT_EQ(good["verdict"], "unique");
    EXPECT_EQ(good["difficulty"], "line");
    EXPECT_EQ(good["open_after_line"], 0);
    EXPECT_EQ(good["solution"], nlohmann::ordered_json::array({"1."}));
    EXPECT_TRUE(good["second_solution"].is_null());
    EXPECT_EQ(good["ambiguous"], nlohmann::ordered_json::array());
    EXPECT_EQ(good["problems"],
              nlohmann::ordered_json::parse(R"json([{"line": 8, "severity": "warning", "message":
                  "'WIDHT' is not a keyword (did you mean WIDTH?)"}])json"));
    const nlohmann::ordered_json& bad = lines[1];
    EXPECT_EQ(bad["verdict"], "error");
    EXPECT_TRUE(bad["width"].is_null());
    EXPECT_TRUE(bad["ambiguous"].is_null());
    EXPECT_EQ(bad["error"],
              "hintloom-cli: " + At("missing.txt") + ": cannot open: No such file or directory");
}

// The warnings found before a failure are among the problems, apart from the error.
TEST_F(CheckTest, GivesTheWarningsBeforeAFailureAsProblemsInJson) {
    WriteBytes(At("typo.txt"), "WIDTH 1\nHEIGHT 1\nWIDHT 1\nCOLUMNS\nx\nROWS\n1\n");
    ProcessResult checked = Run({"check", "--json", At("typo.txt")});
    EXPECT_EQ(checked.status, 1);
    nlohmann::ordered_json line = nlohmann::ordered_json::parse(checked.out);
    EXPECT_EQ(line["verdict"], "error");
    EXPECT_EQ(line["problems"],
              nlohmann::ordered_json::parse(R"json([{"line": 3, "severity": "warning", "message":
                  "'WIDHT' is not a keyword (did you mean WIDTH?)"}])json"));
    EXPECT_EQ(line["error"], "hintloom-cli: " + At("typo.txt") +
                                 ":5: column 1: the run 'x' starts with no defined colour code, "
                                 "and 'x' is not a number");
}

// Rows 1 and 3 and columns 1 and 4 contradict each other, and only they: trying every picture
// shows that with any one of them left out the others have one.
const std::string kFourLines =
    Puzzle("WIDTH 4\nHEIGHT 4\n", "1,1\n1,1\n1,1\n2,1\n", "3\n1,1\n1,1\n1,1\n");

TEST_F(CheckTest, NamesTheLinesThatContradictEachOtherAtTheirLines) {
    WriteBytes(At("p.txt"), kFourLines);
    ASSERT_EQ(Run({"convert", At("p.txt"), "-o", At("p.tsq")}).status, 0);
    const std::string shown =
        " cannot be placed once column 4 and rows 1 and 3 are known; these 4 lines contradict "
        "each other\n";
    ProcessResult checked = Run({"check", At("p.txt")});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.out, At("p.txt") + ":4: column 1 (1, 1)" + shown + At("p.txt") +
                               ":7: column 4 (2, 1) is one of these 4 lines\n" + At("p.txt") +
                               ":9: row 1 (3) is one of these 4 lines\n" + At("p.txt") +
                               ":11: row 3 (1, 1) is one of these 4 lines\n" + At("p.txt") +
                               ": no picture: the hints contradict each other\n");
    // A puzzle file has no lines to point at; the column or row names each.
    const std::string fromFile = Run({"check", At("p.tsq")}).out;
    EXPECT_EQ(fromFile.substr(0, fromFile.find('\n') + 1),
              At("p.tsq") + ": column 1 (1, 1)" + shown);
}

// The lines in the three states: found, none as there is a picture, and not looked for.
TEST_F(CheckTest, WritesTheContradictionInJson) {
    WriteBytes(At("four.txt"), kFourLines);
    ASSERT_EQ(Run({"convert", At("four.txt"), "-o", At("four.tsq")}).status, 0);
    WriteBytes(At("one.txt"), Puzzle("WIDTH 2\nHEIGHT 1\n", "1\n0\n", "1\n"));
    WriteBytes(At("totals.txt"), Puzzle("WIDTH 1\nHEIGHT 1\n", "1\n", "0\n"));
    const auto contradiction = [&](const std::vector<std::string>& args) {
        std::vector<std::string> command = {"check", "--json"};
        command.insert(command.end(), args.begin(), args.end());
        return nlohmann::ordered_json::parse(Run(command).out)["contradiction"];
    };
    EXPECT_EQ(contradiction({At("four.txt")}), nlohmann::ordered_json::parse(R"json([
        {"axis": "column", "index": 1, "line": 4}, {"axis": "column", "index": 4, "line": 7},
        {"axis": "row", "index": 1, "line": 9}, {"axis": "row", "index": 3, "line": 11}])json"));
    EXPECT_EQ(
        contradiction({At("four.tsq")})[1],
        nlohmann::ordered_json::parse(R"json({"axis": "column", "index": 4, "line": null})json"));
    EXPECT_EQ(contradiction({At("one.txt")}), nlohmann::ordered_json::array());
    EXPECT_TRUE(contradiction({At("totals.txt")}).is_null());
    EXPECT_TRUE(contradiction({"--no-solve", At("four.txt")}).is_null());
}

// Names and codes may hold anything; a JSON reader gets them as text, the description's
// Windows-1252 as its characters and a name's stray byte as U+FFFD.
TEST_F(CheckTest, WritesJsonThatAJsonReaderReadsWhateverTheNamesAndCodesHold) {
    const std::string name = At("q\"\\<&\x01\xE9.txt");
    WriteBytes(name,
               "WIDTH 1\nHEIGHT 1\nCOLOUR \"\\\xE9\x01,0,0,0\nCOLOUR \"\\\xE9\x01,0,0,0\n"
               "COLUMNS\n1\nROWS\n1\n");
    ProcessResult checked = Run({"check", "--json", name});
    nlohmann::json line = nlohmann::json::parse(checked.out);
    EXPECT_EQ(line["input"], At("q\"\\<&\x01\xEF\xBF\xBD.txt"));
    EXPECT_EQ(line["problems"][0]["message"],
              "colour code '\"\\\xC3\x89\x01' was defined on line 3 already, so no run can get "
              "this colour; give it another code");
}

// The summary counts what the verdict lines say, one kind of verdict by one.
TEST_F(CheckTest, EndsABatchWithASummaryOfItsVerdicts) {
    std::vector<std::string> args = {"check", "-j", "3"};
    for (const VerdictCase& c : kCases) {
        WriteBytes(At(std::string(c.name) + ".txt"), c.description);
        args.push_back(At(std::string(c.name) + ".txt"));
    }
    args.push_back(At("missing.txt"));
    ProcessResult checked = Run(args);
    std::string out = WithoutSeconds(checked.out);
    EXPECT_TRUE(
        out.ends_with("\n8 puzzles: 3 unique (3 by line logic), 1 with several pictures, "
                      "3 with none, 0 undecided, 1 failed; S s\n"))
        << out;
    EXPECT_EQ(checked.status, 1);

    args.insert(args.begin() + 1, "--json");
    std::string json = Run(args).out;
    nlohmann::json summary = nlohmann::json::parse(json.substr(json.rfind('\n', json.size() - 2)));
    EXPECT_EQ(summary["summary"]["puzzles"], 8);
    EXPECT_EQ(summary["summary"]["none"], 3);
    EXPECT_EQ(summary["summary"]["error"], 1);
    EXPECT_EQ(summary.size(), 1u);

    EXPECT_TRUE(Run({"check", "--no-solve", At("UniqueByLines.txt"), At("TwoPictures.txt")})
                    .out.find(": 0 unique (0 by line logic), 0 with several pictures, 0 with none, "
                              "0 undecided, 0 failed, 2 not solved; ") != std::string::npos);
}

}  // namespace
}  // namespace hintloom
