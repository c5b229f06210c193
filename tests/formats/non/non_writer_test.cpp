#include "formats/non/non_writer.h"

#include <gtest/gtest.h>

#include "formats/common/clues.h"
#include "formats/description/writer.h"
#include "formats/non/non_reader.h"
#include "support/description_support.h"
#include "support/random_puzzle.h"
#include "support/same_puzzle.h"

namespace hintloom {
namespace {

Puzzle ReadOneNon(const std::string& text) {
    return ReadNonFile(TextSource::FromText("c.non", text)).at(0).puzzle;
}

// A line's run lengths, without runs of 0.
std::vector<int> Lengths(const HintLine& line) {
    std::vector<int> lengths;
    for (Run run : line.runs) {
        if (run.length > 0) lengths.push_back(run.length);
    }
    return lengths;
}

TEST(NonText, WritesOneColourPlainAndSeveralWithTheColourExtension) {
    Puzzle plain = testing::Read(
                       "TITLE \"Cross\"\nNUMBER 7\nWIDTH 3\nHEIGHT 2\nCOLUMNS\n1\n2\n0\n"
                       "ROWS\n2\n1, 0, 1\n")
                       .puzzle;
    plain.notes = {"by \"Jan\"", "rows 9", "====", "width 4", "catalogue 8", ": rows", "#d"};
    EXPECT_EQ(NonText(plain),
              "title \"Cross\"\ncatalogue \"7\"\nby \"Jan\"\nwidth 3\nheight 2\nrows\n2\n1,1\n"
              "columns\n1\n2\n0\n");
    // Codes that are one letter of their own keep it; the rest take the first letters left.
    Puzzle colour = testing::Read(
                        "WIDTH 2\nHEIGHT 1\nCOLOUR R, 0xE63946\nCOLOUR A, 0, 0, 0\n"
                        "COLOUR GR, 1, 2, 3\nCOLUMNS\nR1\nGR1\nROWS\nR1, GR1\n")
                        .puzzle;
    EXPECT_EQ(NonText(colour),
              "width 2\nheight 1\ncolor r #E63946\ncolor a #000000\ncolor b #010203\nrows\n"
              "1r,1b\ncolumns\n1r\n1b\n");
}

// Nonny's dialect names each colour and gives the name before the lengths it holds for.
TEST(NonText, WritesNonnysDialect) {
    Puzzle colour = testing::Read(
                        "WIDTH 3\nHEIGHT 2\nCOLOUR R, 0xE63946\nCOLOUR BLACK, 0, 0, 0\n"
                        "COLOUR G2, 1, 2, 3\nCOLUMNS\nR1\nG21\n0\nROWS\nR1, R1, G21, BLACK2\n0\n")
                        .puzzle;
    EXPECT_EQ(NonText(colour, NonDialect::Nonny),
              "width 3\nheight 2\ncolor r E63946 r\ncolor black 000000 a\ncolor colourc 010203 b\n"
              "rows\nr: 1, 1, colourc: 1, black: 2\n0\ncolumns\nr: 1\ncolourc: 1\n0\n");
    // A black-and-white puzzle is written plain, as in the extension.
    Puzzle plain = testing::Read("WIDTH 1\nHEIGHT 1\nCOLUMNS\n1\nROWS\n1\n").puzzle;
    EXPECT_EQ(NonText(plain, NonDialect::Nonny), NonText(plain));
}

// A .non file is UTF-8: a puzzle file's Windows-1252 title is converted, as is a note, and quote
// marks and ampersands are escaped, so that the title and number read back whole.
TEST(NonText, WritesTextsAsEscapedUtf8ThatReadBack) {
    Puzzle puzzle = testing::Read("WIDTH 1\nHEIGHT 1\nCOLUMNS\n1\nROWS\n1\n").puzzle;
    puzzle.title = "He said \"caf\xE9\" & left";
    puzzle.number = "42";
    puzzle.notes = {"by Ren\xE9", "caf\xC3\xA9 as UTF-8 already"};
    const std::string text = NonText(puzzle);
    EXPECT_EQ(text,
              "title \"He said &quot;caf\xC3\xA9&quot; &amp; left\"\ncatalogue \"42\"\n"
              "by Ren\xC3\xA9\ncaf\xC3\xA9 as UTF-8 already\nwidth 1\nheight 1\nrows\n1\n"
              "columns\n1\n");
    Puzzle read = ReadOneNon(text);
    EXPECT_EQ(read.title, "He said \"caf\xC3\xA9\" & left");
    EXPECT_EQ(read.number, "42");
}

TEST(NonText, RefusesWhatANonFileCannotSay) {
    Puzzle base = testing::Read(
                      "WIDTH 1\nHEIGHT 1\nCOLOUR R,0,0,0\nCOLOUR G,0,0,0\n"
                      "COLUMNS\nR1\nROWS\nR1\n")
                      .puzzle;
    base.source = "p.tsq";
    Puzzle spilled = base;
    spilled.colours[1].rgb[2] = 300;
    Puzzle twoLines = base;
    twoLines.title = "a\nb";
    Puzzle noRuns = base;
    noRuns.columns[0].runs.clear();
    const std::pair<Puzzle, std::string> cases[] = {
        {spilled,
         "p.tsq:4: colour 2 'G': the blue component 300 is outside 0..255, which a .non file "
         "cannot hold"},
        {twoLines, "p.tsq: the title holds a line end, which a .non file cannot write"},
        {noRuns, "p.tsq: columns: line 1 has no runs at all, which a .non file cannot write"},
    };
    for (const auto& [puzzle, failure] : cases) {
        EXPECT_EQ(testing::FailureText([&] { NonText(puzzle); }), failure);
    }
}

// .non → description → .non gives back the very text, and the clues are the puzzle's own.
TEST(NonText, SurvivesTheRoundTripThroughADescription) {
    std::mt19937 random(5);
    for (int trial = 0; trial < 500; ++trial) {
        Puzzle puzzle = testing::RandomPuzzle(random);
        for (Colour& colour : puzzle.colours) {
            for (int16_t& part : colour.rgb) part = static_cast<int16_t>((part + 256) % 256);
        }
        WriteEmptyLinesAsZero(puzzle);
        const std::string text = NonText(puzzle);
        Puzzle imported = ReadOneNon(text);
        Puzzle described = testing::Read(DescriptionText(imported)).puzzle;
        ASSERT_EQ(NonText(described), text);
        for (size_t k = 0; k < puzzle.rows.size(); ++k) {
            ASSERT_EQ(Lengths(described.rows[k]), Lengths(puzzle.rows[k])) << text;
        }
    }
}

// Random colour puzzles written in Nonny's dialect import back to the same puzzle: the size, the
// colours' RGB, the runs with their colours, the title.
TEST(NonText, NonnysDialectReadsBackToTheSamePuzzle) {
    std::mt19937 random(17);
    const char* codes[] = {"", "R", "BLACK", "G2", "Red", "a b", "COLOURB"};
    for (int trial = 0; trial < 500; ++trial) {
        Puzzle puzzle = testing::RandomPuzzle(random);
        for (Colour& colour : puzzle.colours) {
            for (int16_t& part : colour.rgb) part = static_cast<int16_t>((part + 256) % 256);
            colour.code = codes[random() % 7];
        }
        WriteEmptyLinesAsZero(puzzle);
        const std::string text = NonText(puzzle, NonDialect::Nonny);
        testing::ExpectReadBackAlike(ReadOneNon(text), puzzle, text);
    }
}

}  // namespace
}  // namespace hintloom
