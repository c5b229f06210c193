#include <gtest/gtest.h>

#include "support/description_support.h"

namespace hintloom {
namespace {

using testing::Bytes;
using testing::Read;
using testing::ReadFailure;

// Two colours, B then R; the one column is given by `column`, the one row says 9.
std::string WithColumn(const std::string& column,
                       const std::string& colours = "COLOUR B,0,0,0\nCOLOUR R,255,0,0\n") {
    return "WIDTH 1\nHEIGHT 1\n" + colours + "COLUMNS\n" + column + "\nROWS\n9\n";
}

struct HintCase {
    std::string line;
    std::vector<int> bytes;
    int32_t blackSquares;
    int32_t redSquares;
};

TEST(HintSections, EncodeRunsAsColourAndLengthPairsAndCountSquares) {
    const HintCase cases[] = {
        {"B1, R2", {1, 1, 2, 2}, 1, 2},
        {"2", {1, 2}, 2, 0},
        {"r3,b1,", {2, 3, 1, 1}, 1, 3},
        {"0", {1, 0}, 0, 0},
        {"  b 255 ,  R  1.5 ,", {1, 255, 2, 2}, 255, 2},
        {"1,2,3,", {1, 1, 1, 2, 1, 3}, 6, 0},
        {"0007,b0255,00255,r 12 ,200", {1, 7, 1, 255, 1, 255, 2, 12, 1, 200}, 717, 12},
        {"R 09 , 10", {2, 9, 1, 10}, 10, 9},
    };
    for (const HintCase& c : cases) {
        Description w = Read(WithColumn(c.line));
        EXPECT_EQ(Bytes(w.puzzle.columns[0]), c.bytes) << c.line;
        EXPECT_EQ(w.squareTotals.columns[1], c.blackSquares) << c.line;
        EXPECT_EQ(w.squareTotals.columns[2], c.redSquares) << c.line;
        EXPECT_EQ(w.squareTotals.rows[1], 9) << c.line;
    }
}

TEST(HintSections, MatchCodesAsPrefixesInDefinitionOrder) {
    EXPECT_EQ(ReadFailure(WithColumn("BR3", "COLOUR B,0,0,0\nCOLOUR BR,1,1,1\n")),
              "t.txt:6: column 1: the run 'BR3' is colour 'B' followed by 'R3', which is not a "
              "number");
    Description w = Read(WithColumn("BR3,B2", "COLOUR BR,1,1,1\nCOLOUR B,0,0,0\n"));
    EXPECT_EQ(Bytes(w.puzzle.columns[0]), (std::vector<int>{1, 3, 2, 2}));
}

// A run of most of a megabyte, as an author's slip can make one, gives a message that a terminal
// or a message box shows at once: a few dozen bytes of each token, once.
TEST(HintSections, QuoteAFewDozenBytesOfAHugeRunAndItOnce) {
    const std::string huge(900'000, 'Q');
    const std::string cut = std::string(40, 'Q') + "...";
    const std::pair<std::string, std::string> cases[] = {
        {huge, "t.txt:6: column 1: the run '" + cut +
                   "' starts with no defined colour code, and is not a number; the codes "
                   "defined are B and R"},
        {"B" + huge, "t.txt:6: column 1: the run 'B" + std::string(39, 'Q') +
                         "...' is colour 'B' followed by what is not a number"},
        {"R" + std::string(900'000, '7'), "t.txt:6: column 1: the run 'R" + std::string(39, '7') +
                                              "...' has a length outside 0 to 255 squares"},
    };
    for (const auto& [line, failure] : cases) {
        EXPECT_EQ(ReadFailure(WithColumn(line)), failure) << line.substr(0, 2);
    }
}

TEST(HintSections, LetAnEmptyCodeMatchEveryRunThatReachesIt) {
    Description w = Read(WithColumn("R1,7", "COLOUR R,0,0,0\nCOLOUR ,0,0,0\nCOLOUR G,0,0,0\n"));
    EXPECT_EQ(Bytes(w.puzzle.columns[0]), (std::vector<int>{1, 1, 2, 7}));
}

TEST(HintSections, FailOnRunsThatAreNotLengthsNamingTheRun) {
    const std::pair<std::string, std::string> cases[] = {
        {"B", "t.txt:6: column 1: the run 'B' has colour 'B' but no length"},
        {"1,,2", "t.txt:6: column 1: a run is empty: nothing stands before its comma"},
        {",", "t.txt:6: column 1: a run is empty: nothing stands before its comma"},
        {"X3",
         "t.txt:6: column 1: the run 'X3' starts with no defined colour code, and 'X3' is "
         "not a number; the codes defined are B and R"},
        {"B256", "t.txt:6: column 1: the run 'B256' has length 256; a run has 0 to 255 squares"},
        {"R-1", "t.txt:6: column 1: the run 'R-1' has length -1; a run has 0 to 255 squares"},
        {"99999",
         "t.txt:6: column 1: the run '99999' has length 99999; a run has 0 to 255 squares"},
        {"25x",
         "t.txt:6: column 1: the run '25x' starts with no defined colour code, and '25x' is "
         "not a number"},
        {"1,2\xB9",
         "t.txt:6: column 1: the run '2\xB9' starts with no defined colour code, and "
         "'2\xB9' is not a number"},
        {"B1;2",
         "t.txt:6: column 1: the run 'B1;2' is colour 'B' followed by '1;2', which is not "
         "a number"},
    };
    for (const auto& [line, failure] : cases) {
        EXPECT_EQ(ReadFailure(WithColumn(line)), failure) << line;
    }
}

TEST(HintSections, SkipBlankAndCommentLinesOnlyInsideASection) {
    Description w = Read(
        "WIDTH 2\nHEIGHT 1\nCOLUMNS\n\n; first\n   \n1\n  ;second\n0\nextra ignored\nROWS\n1\n");
    EXPECT_EQ(Bytes(w.puzzle.columns[0]), (std::vector<int>{1, 1}));
    EXPECT_EQ(Bytes(w.puzzle.columns[1]), (std::vector<int>{1, 0}));
    EXPECT_EQ(w.puzzle.columns[0].sourceLine, 7);
    EXPECT_EQ(w.puzzle.columns[1].sourceLine, 9);
}

TEST(HintSections, NameTheSectionThatRunsOutOfLines) {
    EXPECT_EQ(ReadFailure("WIDTH 3\nHEIGHT 1\nCOLUMNS\n1\n; note\n1\n"),
              "t.txt:3: the COLUMNS section begun here needs 3 hint lines, but the file ends "
              "after 2");
    EXPECT_EQ(ReadFailure("WIDTH 2\nHEIGHT 1\nCOLUMNS\n1\nROWS\n1\n"),
              "t.txt:3: the COLUMNS section begun here needs 2 hint lines, but only 1 stand "
              "before line 5, which begins with ROWS");
    EXPECT_EQ(ReadFailure("HEIGHT 2\nROWS\n\nwidth 1\nCOLUMNS\n1\n"),
              "t.txt:2: the ROWS section begun here needs 2 hint lines, but only 0 stand before "
              "line 4, which begins with WIDTH; blank lines inside a section are skipped: write an "
              "empty line as 0");
}

TEST(HintSections, SayThatAnEmptyColourCodeTakesEveryRunThatReachesIt) {
    EXPECT_EQ(ReadFailure("WIDTH 1\nHEIGHT 1\nCOLOUR R,0xFF0000\nCOLOUR ,0,0,0\nCOLUMNS\nG1\n"),
              "t.txt:6: column 1: the run 'G1' goes to colour 2, whose code is empty and so takes "
              "every run that no code defined before it matches, and 'G1' is not a number");
}

// The squares counted are those of the hints written: the last section's.
TEST(HintSections, ReadEverySectionHeaderAgainCountingTheLastOnesSquares) {
    Description w = Read("WIDTH 1\nHEIGHT 1\nColumns:\n2\nROWS 1\n1\nCOLUMNS again\n3\n");
    EXPECT_EQ(Bytes(w.puzzle.columns[0]), (std::vector<int>{1, 3}));
    EXPECT_EQ(w.squareTotals.columns[1], 3);
    EXPECT_EQ(w.squareTotals.rows[1], 1);
}

TEST(HintSections, LeaveHintTextsEmptyWithoutASection) {
    Description w = Read("WIDTH 2\nHEIGHT 1\nROWS\n4\n");
    EXPECT_EQ(w.puzzle.columns, (std::vector<HintLine>(2)));
    EXPECT_EQ(w.squareTotals.columns[1], 0);
    EXPECT_EQ(w.squareTotals.rows[1], 4);
}

TEST(HintSections, RefuseAHintTextTooLongForItsLength) {
    std::string runs;
    for (int i = 0; i < 16384; ++i) runs += "1,";
    EXPECT_EQ(ReadFailure("WIDTH 1\nHEIGHT 1\nCOLUMNS\n" + runs + "\n"),
              "t.txt:4: the hint text of column 1 (16384 runs) takes 32768 bytes; at most 32767 "
              "fit in a puzzle file");
    runs.resize(runs.size() - 2);
    EXPECT_EQ(Read("WIDTH 1\nHEIGHT 1\nCOLUMNS\n" + runs + "\n").puzzle.columns[0].runs.size(),
              16383u);
}

// A description large enough that its columns and rows are read side by side must report what one
// read after the other would: the columns' failure before the rows'.
TEST(HintSections, ReportTheColumnsFailureFirstInALargeDescription) {
    constexpr int kPaddingLines = 6000;
    std::string padding;
    for (int line = 0; line < kPaddingLines; ++line)
        padding += "; " + std::string(1000, 'x') + "\n";
    auto large = [&](const std::string& column, const std::string& row) {
        return "WIDTH 1\nHEIGHT 1\n" + padding + "ROWS\n" + row + "\nCOLUMNS\n" + column + "\n";
    };
    auto at = [&](int line) { return "t.txt:" + std::to_string(kPaddingLines + line) + ": "; };
    EXPECT_EQ(ReadFailure(large("x", "y")),
              at(6) +
                  "column 1: the run 'x' starts with no defined colour code, and 'x' is not a "
                  "number");
    EXPECT_EQ(ReadFailure(large("1", "y")),
              at(4) +
                  "row 1: the run 'y' starts with no defined colour code, and 'y' is not a "
                  "number");
    Description w = Read(large("1", "2"));
    EXPECT_EQ(Bytes(w.puzzle.columns[0]), (std::vector<int>{1, 1}));
    EXPECT_EQ(Bytes(w.puzzle.rows[0]), (std::vector<int>{1, 2}));
    EXPECT_EQ(w.squareTotals.columns[1], 1);
    EXPECT_EQ(w.squareTotals.rows[1], 2);
}

}  // namespace
}  // namespace hintloom
