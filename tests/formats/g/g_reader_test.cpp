#include "formats/g/g_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "formats/common/colours.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

std::vector<ImportedPuzzle> ReadG(const std::string& text) {
    return ReadGFile(TextSource::FromText("c.g", text));
}

// The runs of each line as length and colour code ("2M 1BLACK"), the lines parted by " / ".
std::string Clues(const Puzzle& puzzle, const std::vector<HintLine>& lines) {
    std::string text;
    for (const HintLine& line : lines) {
        if (!text.empty()) text += " / ";
        for (size_t k = 0; k < line.runs.size(); ++k) {
            text += (k == 0 ? "" : " ") + std::to_string(line.runs[k].length) +
                    puzzle.colours[line.runs[k].colour - 1].code;
        }
    }
    return text;
}

// Comment before the first mark, text after a mark and after the end, blanks and tabs around
// the lengths, a blank line for an empty column, and a second puzzle after the end mark.
const std::string kCross =
    "Cross, a small task\n"
    "Lines before the colon in the first column are comments.\n"
    "\n"
    ": rows (this text to the end of the line is ignored)\n"
    "1\n"
    "  3\t\n"
    "1\n"
    ": columns\n"
    "1\n"
    "3\n"
    "1\n"
    "\n"
    ": end - what follows is not read\n"
    ": rows\n"
    "5\n";

TEST(ReadGFile, ReadsTheBlackAndWhiteFormWithoutAColourTable) {
    std::vector<ImportedPuzzle> read = ReadG(kCross);
    ASSERT_EQ(read.size(), 1u);
    const Puzzle& puzzle = read[0].puzzle;
    EXPECT_EQ(puzzle.title, "Cross, a small task");
    EXPECT_EQ(puzzle.notes, (std::vector<std::string>{
                                "Lines before the colon in the first column are comments.", ""}));
    EXPECT_EQ(puzzle.width, 4);
    EXPECT_EQ(puzzle.height, 3);
    EXPECT_EQ(puzzle.colours, (std::vector<Colour>{{.code = "B", .rgb = {0, 0, 0}}}));
    EXPECT_EQ(Clues(puzzle, puzzle.rows), "1B / 3B / 1B");
    // An empty line is a run of length 0, as a description writes it.
    EXPECT_EQ(Clues(puzzle, puzzle.columns), "1B / 3B / 1B / 0B");
    EXPECT_EQ((SourceLines{.title = 1, .width = 8, .height = 4}), puzzle.sourceLines);
    EXPECT_EQ(read[0].warnings, std::vector<Warning>{});
}

TEST(ReadGFile, ReadsCrLfAndLoneCrLikeLf) {
    Puzzle lf = ReadG(kCross)[0].puzzle;
    for (const char* end : {"\r\n", "\r"}) {
        std::string text;
        for (char c : kCross) text += c == '\n' ? std::string(end) : std::string(1, c);
        Puzzle read = ReadG(text)[0].puzzle;
        EXPECT_EQ(read.title, lf.title);
        EXPECT_EQ(read.notes, lf.notes);
        EXPECT_EQ(read.rows, lf.rows);
        EXPECT_EQ(read.columns, lf.columns);
    }
}

TEST(ReadGFile, ReadsTheColourTable) {
    std::vector<ImportedPuzzle> read = ReadG(
        "#declaration of the colours:\n"
        "   m:%  blue   modra\n"
        "   0:   white  the background, which is not kept\n"
        "   1:*  black  the colour of lengths without a character\n"
        "\t g:g  #2E8B57\n"
        "\n"
        "   r:   NavyBlue\n"
        ": rows\n"
        "2 1m,1g\n"
        "1r 0m 2\n"
        ":\n"
        "1\n1m\n1g\n1r 1\n1\n"
        ":\n");
    const Puzzle& puzzle = read[0].puzzle;
    EXPECT_EQ(puzzle.title, "");
    EXPECT_EQ(puzzle.colours, (std::vector<Colour>{{"M", {0, 0, 255}, 2},
                                                   {"BLACK", {0, 0, 0}, 4},
                                                   {"G", {46, 139, 87}, 5},
                                                   {"R", {0, 0, 128}, 7}}));
    // A run of length 0 is dropped, as it gives no square.
    EXPECT_EQ(Clues(puzzle, puzzle.rows), "2BLACK 1M 1G / 1R 2BLACK");
    EXPECT_EQ(Clues(puzzle, puzzle.columns), "1BLACK / 1M / 1G / 1R 1BLACK / 1BLACK");
    EXPECT_EQ(read[0].warnings, std::vector<Warning>{});
}

TEST(ReadGFile, CodesADefaultColourWithoutANameOne) {
    Puzzle puzzle =
        ReadG("#d\n  1:*  #B39D5A  gold\n  y:y  yellow\n:\n1 1y\n:\n1\n1y\n:\n")[0].puzzle;
    EXPECT_EQ(puzzle.colours,
              (std::vector<Colour>{{"1", {179, 157, 90}, 2}, {"Y", {255, 255, 0}, 3}}));
}

TEST(ReadGFile, GivesAColourWordItDoesNotKnowAColourOfItsOwnAndWarns) {
    std::vector<ImportedPuzzle> read =
        ReadG("#d\n  1:*  blackish\n  q:q  #12345\n:\n1 1q\n:\n1\n1q\n:\n");
    ASSERT_EQ(read[0].puzzle.colours.size(), 2u);
    EXPECT_EQ(read[0].puzzle.colours[0].rgb, StandInRgb(0));
    EXPECT_EQ(read[0].puzzle.colours[1].rgb, StandInRgb(1));
    EXPECT_EQ(read[0].warnings,
              (std::vector<Warning>{
                  {2,
                   "colour '1': 'blackish' is neither #RRGGBB nor an X11 colour name, so it gets "
                   "a colour of its own; write it as #RRGGBB"},
                  {3,
                   "colour 'q': '#12345' is neither #RRGGBB nor an X11 colour name, so it gets a "
                   "colour of its own; write it as #RRGGBB"}}));
}

// The columns end at the file's end as at a mark, every line to it a column, a blank one too; a
// table of white and black alone is the black-and-white form's.
TEST(ReadGFile, ReadsAFileThatEndsWithoutAClosingLine) {
    const std::string blackAndWhite = "\n#d\n  0:   #FFFFFF  white\n  1:*  #000000  black\n";
    const std::pair<std::string, std::string> cases[] = {
        {":\n1\n:\n1\n", "1B"},
        {":\n1\n:\n1\n\n", "1B / 0B"},
        {":\n1\n:\n\n1", "0B / 1B"},
        {blackAndWhite + ": rows\n1 1\n: columns\n1\n\n1\n\n", "1B / 0B / 1B / 0B"},
        {"#d\n  1:*  black\n  r:r  red\n:\n1 1r\n:\n1\n1r\n", "1BLACK / 1R"},
    };
    for (const auto& [text, columns] : cases) {
        std::vector<ImportedPuzzle> read = ReadG(text);
        ASSERT_EQ(read.size(), 1u) << text;
        EXPECT_EQ(Clues(read[0].puzzle, read[0].puzzle.columns), columns) << text;
        EXPECT_EQ(read[0].puzzle.width, std::ranges::count(columns, '/') + 1) << text;
    }
}

TEST(ReadGFile, RefusesWhatAPuzzleFileCannotHoldNamingTheLine) {
    std::string tenColours = "#d\n";
    for (char c = 'a'; c < 'a' + 10; ++c) tenColours += std::string(1, c) + ":  red\n";
    const std::string tooManyRows = ":\n" + std::string(32768, '\n');
    std::string manyRuns = ":\n1\n:\n";
    for (size_t k = 0; k <= kMostRuns; ++k) manyRuns += "1 ";
    manyRuns += "\n:\n";
    const std::pair<std::string, std::string> cases[] = {
        {":\n3 x\n", "c.g:2: rows: 'x' is not a number"},
        {":\n1\n:\nm3\n", "c.g:4: columns: 'm3' is not a number"},
        {":\n3mm\n", "c.g:2: rows: '3mm' has more than one colour character after its length"},
        {":\n300\n", "c.g:2: rows: a run of 300 squares; a puzzle file holds runs of at most 255"},
        {":\n0099999999999999999999\n",
         "c.g:2: rows: a run of 99999999999999999999 squares; a puzzle file holds runs of at most "
         "255"},
        {manyRuns,
         "c.g:4: column 1 has 16384 runs; a puzzle file holds at most 16383 in a column or row"},
        {":\n3m\n",
         "c.g:2: rows: '3m' has the colour character 'm', but the file has no colour table (#d) "
         "to declare it"},
        {"#d\nm:m blue\n:\n3x\n",
         "c.g:4: rows: '3x' has the colour character 'x', which the colour table does not "
         "declare"},
        {"#d\nm:m blue\n:\n3\n",
         "c.g:4: rows: '3' has no colour character, and the colour table declares no default "
         "colour 1"},
        {"a title\n", "c.g:1: the file has no line starting with ':' to begin the rows"},
        {"#d\nm:m blue\n",
         "c.g:2: the colour table begun on line 1 has no line starting with ':' after it to "
         "begin the rows"},
        {":\n1\n",
         "c.g:2: rows: the file ends before the line starting with ':' that begins the columns"},
        {":\n1\n:\n", "c.g:3: columns: none given; a puzzle has 1 to 32767 columns"},
        {":\n:\n", "c.g:2: rows: none given; a puzzle has 1 to 32767 rows"},
        {tooManyRows, "c.g:32769: rows: more than 32767 lines; a puzzle file holds at most 32767"},
        {"#d\nm blue\n",
         "c.g:2: colour table: 'm blue' is not a colour such as 'r:r  #FF0000  red'"},
        {"#d\n6:  red\n",
         "c.g:2: colour table: '6' cannot mark a colour; no digit but 0 and 1 can, nor a comma"},
        {"#d\nt:/ black/orange\n",
         "c.g:2: colour table: 'black/orange' is a triangle of two colours, which a puzzle file "
         "cannot hold"},
        {"#d\nm:m blue\nm:m red\n",
         "c.g:3: colour table: the colour character 'm' is declared a second time"},
        {tenColours, "c.g:11: colour table: a tenth colour; a puzzle file holds at most 9"},
        {"cat\n#Triddlers\n",
         "c.g:2: this declares a triddler, a grid of triangles, which a puzzle file cannot hold"},
    };
    for (const auto& [text, failure] : cases) {
        EXPECT_EQ(testing::FailureText([&] { ReadG(text); }), failure) << text;
    }
}

TEST(LooksLikeG, TellsAGFileFromANonFileADescriptionAndAPuzzleFile) {
    const std::pair<std::string, bool> cases[] = {
        {kCross, true},
        {"#d\n1:* black\n", true},
        {"#Triddler\n", true},
        {":\n1\n", true},
        {"Heart\nby Jan\ncopyright 2026\n#d\n", true},
        {"width 3\nheight 3\nrows\n1\n", false},
        {"title \"Cat\"\n#data\n:\n", true},
        {"title \"Cat\"\nwidth 2\nrows 1\n: rows\n1\n", true},
        {"width 1\nheight 1\n#dedicated to Jan\nrows\n1\ncolumns\n1\n", false},
        {"#this note\nwidth 1\n", false},
        {"TITLE \"Cat\"\nWIDTH 3\n", false},
        {"A note\nColumns:\n", false},
        {"; a comment\n:\n", true},
        {std::string("\x19\x00Tessarine Puzzlefile 0.91\n:", 29), false},
        {"  : indented\n", false},
        {"", false},
    };
    for (const auto& [text, isG] : cases) EXPECT_EQ(LooksLikeG(text), isG) << text;
}

}  // namespace
}  // namespace hintloom
