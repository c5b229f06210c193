#include <gtest/gtest.h>

#include "support/description_support.h"

namespace hintloom {
namespace {

using testing::Read;
using testing::ReadFailure;

struct KeywordCase {
    std::string line;
    int16_t width;
    int16_t height;
};

TEST(HeaderLines, MatchesKeywordsOnTheTrimmedLineInAnyCase) {
    const KeywordCase cases[] = {
        {"   WIDTH 15", 15, 4}, {"width   15  ", 15, 4}, {"Height 9", 3, 9},
        {"WIDTH15", 3, 4},      {"WIDTH", 3, 4},         {"WIDTH:15", 3, 4},
        {"WIDTH\t15", 3, 4},    {"; WIDTH 15", 3, 4},    {"HEIGHTS 9", 3, 4},
    };
    for (const KeywordCase& c : cases) {
        Description w = Read("WIDTH 3\nHEIGHT 4\n" + c.line + "\n");
        EXPECT_EQ(w.puzzle.width, c.width) << c.line;
        EXPECT_EQ(w.puzzle.height, c.height) << c.line;
    }
}

TEST(HeaderLines, TakesTitleAndNumberAsTextsTheLaterWinning) {
    Description w =
        Read("TITLE first\nWIDTH 1\nHEIGHT 1\ntitle   Harbour\nNumber 12a\nCOLUMNS\n1\nROWS\n1\n");
    EXPECT_EQ(w.puzzle.title, "Harbour");
    EXPECT_EQ(w.puzzle.number, "12a");
}

TEST(HeaderLines, RemovesOnlyTheEnclosingPairOfQuotes) {
    const std::pair<std::string, std::string> cases[] = {
        {"TITLE \"  a \"b\" c  \"", "  a \"b\" c  "},
        {"TITLE \"\"", ""},
        {"TITLE \"\"\"", "\""},
        {"TITLE \"open", "\"open"},
        {"TITLE close\"", "close\""},
    };
    for (const auto& [line, title] : cases) {
        EXPECT_EQ(Read(line + "\nWIDTH 1\nHEIGHT 1\n").puzzle.title, title) << line;
    }
    EXPECT_EQ(ReadFailure("WIDTH 1\nHEIGHT 1\nNUMBER \"\n"),
              "t.txt:3: NUMBER is a single double quote; write \"\" for an empty value");
}

TEST(HeaderLines, MayStandAnywhereAlsoAfterTheSections) {
    Description w = Read("COLUMNS\n1\nROWS\n1\nWIDTH 1\nHEIGHT 1\nTITLE late\n");
    EXPECT_EQ(w.puzzle.title, "late");
    EXPECT_EQ(w.puzzle.columns[0].runs, (std::vector<hintloom::Run>{{1, 1}}));
}

// Collections write the credits as lines of their own; a line of a hint section is a hint, even one
// whose colour code reads as a credit word.
TEST(CreditLines, GiveTheCreditsOutsideTheSections) {
    Description w = Read(
        "; author: from a note\n; copyright: noted\nBy   Jan Vos  \nCOPYRIGHT (c) 2019 Jan\n"
        "license \"CC BY-SA 4.0\"\nSource http://x.example/7\nSource \"\nBy\nWIDTH 1\n"
        "HEIGHT 1\nCOLOUR BY, 0, 0, 0\nCOLUMNS\nBY 1\nROWS\nby 1\n");
    const Credits& credits = w.puzzle.credits;
    EXPECT_EQ(credits.author, "Jan Vos");
    EXPECT_EQ(credits.copyright, "(c) 2019 Jan");
    EXPECT_EQ(credits.license, "CC BY-SA 4.0");
    EXPECT_EQ(credits.origin, "\"");
    // A note stays one where a credit line gives its field.
    EXPECT_EQ(w.puzzle.notes,
              (std::vector<std::string>{"author: from a note", "copyright: noted"}));
    EXPECT_TRUE(w.warnings.empty()) << w.warnings.front().message;
    EXPECT_EQ(w.puzzle.rows[0].runs, (std::vector<hintloom::Run>{{1, 1}}));
    EXPECT_EQ(Read("; author: Ann\n;note\nWIDTH 1\nHEIGHT 1\n").puzzle.credits.author, "Ann");
}

struct ColourCase {
    std::string line;
    std::string code;
    std::array<int16_t, 3> rgb;
};

TEST(ColourLines, ReadCodeAndDecimalOrHexComponents) {
    const ColourCase cases[] = {
        {"COLOUR B, 0, 0, 0", "B", {0, 0, 0}},
        {"color lb,0x87CEEB", "LB", {135, 206, 235}},
        {"COLOUR R,255,0,0,spare", "R", {255, 0, 0}},
        {"COLOR  dk  ,  1 , 2 ,3", "DK", {1, 2, 3}},
        {"COLOUR x,0xFF", "X", {255, 0, 0}},
        {"COLOUR x,0X", "X", {0, 0, 0}},
        {"COLOUR x,0xabcdef", "X", {171, 205, 239}},
        {"COLOUR x,0x123456789Z", "X", {18, 52, 86}},
        {"COLOUR x,1.5,2.5,-3", "X", {2, 2, -3}},
        {"COLOUR x,300,-1,32767", "X", {300, -1, 32767}},
        {"COLOUR ,1,2,3", "", {1, 2, 3}},
        {"COLOUR \xe9t\xe9,1,2,3", "\xc9T\xc9", {1, 2, 3}},
    };
    for (const ColourCase& c : cases) {
        Description w = Read("WIDTH 1\nHEIGHT 1\n" + c.line + "\n");
        EXPECT_EQ(w.puzzle.colours.size(), 1u) << c.line;
        EXPECT_EQ(w.puzzle.colours[0].code, c.code) << c.line;
        EXPECT_EQ(w.puzzle.colours[0].rgb, c.rgb) << c.line;
    }
}

TEST(ColourLines, IgnoreLookalikesAndDefaultToOneBlackColour) {
    Description w = Read("WIDTH 1\nHEIGHT 1\nCOLORS 2\nCOLOUR\nCOLOURS B,1,1,1\n");
    EXPECT_EQ(w.puzzle.colours.size(), 1u);
    EXPECT_EQ(w.puzzle.colours[0].code, "B");
    EXPECT_EQ(w.puzzle.colours[0].rgb, (std::array<int16_t, 3>{0, 0, 0}));
}

TEST(ColourLines, FailWithTheLineAndWhatIsWrong) {
    const std::pair<std::string, std::string> cases[] = {
        {"COLOUR G",
         "t.txt:3: colour 'G': the red component needs a number: nothing stands where a number "
         "belongs"},
        {"COLOUR R,1,2",
         "t.txt:3: colour 'R': the blue component needs a number: nothing stands where a number "
         "belongs"},
        {"COLOUR R,1,x,3",
         "t.txt:3: colour 'R': the green component needs a number: 'x' is not a number"},
        {"COLOUR R,1,2,40000",
         "t.txt:3: colour 'R': the blue component needs a number: 40000 is outside -32768..32767"},
        {"COLOUR R,0x12G456", "t.txt:3: colour 'R': 'G' in 0x12G456 is not a hexadecimal digit"},
        {"COLOUR R,0x12 456", "t.txt:3: colour 'R': ' ' in 0x12 456 is not a hexadecimal digit"},
        {"WIDTH x", "t.txt:3: WIDTH needs a number: 'x' is not a number"},
    };
    for (const auto& [line, failure] : cases) {
        EXPECT_EQ(ReadFailure("WIDTH 1\nHEIGHT 1\n" + line + "\n"), failure) << line;
    }
}

TEST(ColourLines, AllowNineColoursAndRefuseATenth) {
    std::string nine = "WIDTH 1\nHEIGHT 1\n";
    for (char code = 'A'; code < 'A' + 9; ++code)
        nine += std::string("COLOUR ") + code + ",0,0,0\n";
    EXPECT_EQ(Read(nine).puzzle.colours.size(), 9u);
    EXPECT_EQ(ReadFailure(nine + "COLOUR J,0,0,0\n"),
              "t.txt:12: a tenth colour is defined here; at most 9 colours are allowed");
}

TEST(HeaderLines, RequireAPositiveWidthAndHeight) {
    EXPECT_EQ(ReadFailure("HEIGHT 1\n"),
              "t.txt: there is no WIDTH line; a puzzle needs at least 1 column");
    EXPECT_EQ(ReadFailure("WIDTH 1\nHEIGHT 0\n"),
              "t.txt:2: HEIGHT is 0; a puzzle needs at least 1 row");
    EXPECT_EQ(ReadFailure("WIDTH -3\nHEIGHT 1\n"),
              "t.txt:1: WIDTH is -3; a puzzle needs at least 1 column");
}

}  // namespace
}  // namespace hintloom
