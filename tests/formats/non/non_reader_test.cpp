#include "formats/non/non_reader.h"

#include <gtest/gtest.h>

#include "formats/description/writer.h"
#include "support/clues_text.h"
#include "support/description_support.h"

namespace hintloom {
namespace {

std::vector<ImportedPuzzle> ReadNon(const std::string& text) {
    return ReadNonFile(TextSource::FromText("c.non", text));
}

const std::string kCross = "width 3\nheight 3\nrows\n1\n3\n1\ncolumns\n1\n3\n1\n";

TEST(ReadNonFile, ReadsTheBlackAndWhiteForm) {
    std::vector<ImportedPuzzle> read =
        ReadNon("catalogue \"webpbn #1\"\ntitle \"Cross\"\nby \"Jan\"\r\n" + kCross +
                "goal \"010111010\"\nlicense CC-BY\n");
    ASSERT_EQ(read.size(), 1u);
    const Puzzle& puzzle = read[0].puzzle;
    EXPECT_EQ(puzzle.title, "Cross");
    EXPECT_EQ(puzzle.number, "webpbn #1");
    EXPECT_EQ(puzzle.sourceLines.number, 1);
    EXPECT_EQ(puzzle.width, 3);
    EXPECT_EQ(puzzle.colours,
              (std::vector<Colour>{{.code = "B", .rgb = {0, 0, 0}, .sourceLine = 7}}));
    EXPECT_EQ(testing::CluesText(puzzle), "1:1 |1:3 |1:1 |/1:1 |1:3 |1:1 |/");
    EXPECT_EQ(puzzle.credits.author, "Jan");
    EXPECT_EQ(puzzle.credits.license, "CC-BY");
    EXPECT_EQ(puzzle.notes, std::vector<std::string>{});
    EXPECT_EQ(read[0].warnings, std::vector<Warning>{});
}

TEST(ReadNonFile, ReadsColoursEmptyLinesAndSeveralPuzzles) {
    std::vector<ImportedPuzzle> read = ReadNon(
        "width 2\nheight 2\ncolor a #FF0000\ncolor b #00ff00\nrows\n1a,1b\n\ncolumns\n"
        "1a\n0\n====\n" +
        kCross);
    ASSERT_EQ(read.size(), 2u);
    const Puzzle& colour = read[0].puzzle;
    ASSERT_EQ(colour.colours.size(), 2u);
    EXPECT_EQ(colour.colours[0].code, "A");
    EXPECT_EQ(colour.colours[1].rgb, (std::array<int16_t, 3>{0, 255, 0}));
    // An empty line, blank or 0, is a run of length 0, as a description writes it.
    EXPECT_EQ(testing::CluesText(colour), "1:1 |1:0 |/1:1 2:1 |1:0 |/");
    EXPECT_EQ(testing::CluesText(read[1].puzzle), "1:1 |1:3 |1:1 |/1:1 |1:3 |1:1 |/");
}

// Other readers stop a quoted value at its next '"', so writers give quote marks as HTML escapes.
TEST(ReadNonFile, ReadsTheEscapesOfQuotedValues) {
    const std::pair<std::string, std::string> cases[] = {
        {"He said &quot;hi&quot;", "He said \"hi\""},
        {"Tom &amp; Jerry &lt;3&gt; &apos;", "Tom & Jerry <3> '"},
        {"caf&#233; &#x263A;", "caf\xC3\xA9 \xE2\x98\xBA"},
        {"&amp;quot; stays one level", "&quot; stays one level"},
        {"R&D &nbsp; &#0; &#xD800; &#; & alone", "R&D &nbsp; &#0; &#xD800; &#; & alone"},
        {"one&#010;line&#xd;&#9;&#x7F;&#x85;", "one&#010;line&#xd;&#9;&#x7F;&#x85;"},
    };
    for (const auto& [written, title] : cases) {
        Puzzle puzzle =
            ReadNon("title \"" + written + "\"\ncatalogue \"" + written + "\"\n" + kCross)[0]
                .puzzle;
        EXPECT_EQ(puzzle.title, title);
        EXPECT_EQ(puzzle.number, title);
    }
}

// Lengths parted by spaces, and colours named as one popular game writes them.
TEST(ReadNonFile, ReadsTheDialectsOfRealFiles) {
    EXPECT_EQ(testing::CluesText(
                  ReadNon("width 2\nheight 2\nrows\n2\n1 \t 1\ncolumns\n2\n1,1\n").at(0).puzzle),
              "1:2 |1:1 1:1 |/1:2 |1:1 1:1 |/");
    std::vector<ImportedPuzzle> named = ReadNon(
        "width 3\nheight 2\ncolor red FF0000 #\ncolor yellow #FFFF00 *\nrows\nred 1 yellow 1 red "
        "1\n"
        "yellow 3\ncolumns\nred 1 yellow 1\nyellow 2\nred 1, yellow 1\ngoal \"#*#***\"\n");
    const Puzzle& puzzle = named.at(0).puzzle;
    EXPECT_EQ(testing::CluesText(puzzle), "1:1 2:1 |2:2 |1:1 2:1 |/1:1 2:1 1:1 |2:3 |/");
    ASSERT_EQ(puzzle.colours.size(), 2u);
    EXPECT_EQ(puzzle.colours[0].code, "RED");
    EXPECT_EQ(puzzle.colours[1].code, "YELLOW");
    EXPECT_EQ(puzzle.colours[1].rgb, (std::array<int16_t, 3>{255, 255, 0}));
    // The goal is drawn in the characters the colour lines show.
    EXPECT_EQ(named[0].warnings, std::vector<Warning>{});
}

// In Nonny's dialect a name holds for the lengths after it until the next, and a line starts in
// black; the sizes may share a line.
TEST(ReadNonFile, ReadsNonnysColourDialect) {
    const std::string colours =
        "color black 000000 #\ncolor red FF0000 r\ncolor yellow FFFF00 y\n"
        "color purple 800080 p\ncolor green 008000 g\ncolor green2 00FF00 h\n";
    const std::pair<std::string, std::string> cases[] = {
        {"red 1 yellow 2 purple 1 1 green 1", "2:1 3:2 4:1 4:1 5:1 |"},
        {"red: 1, yellow: 2, 1, green: 1", "2:1 3:2 3:1 5:1 |"},
        {"2 red 1 1 black 3", "1:2 2:1 2:1 1:3 |"},
        {"1, purple: 2", "1:1 4:2 |"},
        {"green2:1,red:2 1", "6:1 2:2 2:1 |"},
        {"0", "1:0 |"},
    };
    for (const auto& [row, clues] : cases) {
        std::vector<ImportedPuzzle> read = ReadNon("width 12\nheight 1\n" + colours + "rows\n" +
                                                   row + "\ncolumns\n" + std::string(12, '\n'));
        ASSERT_EQ(read.size(), 1u);
        std::string emptyColumns;
        for (int k = 0; k < 12; ++k) emptyColumns += "1:0 |";
        EXPECT_EQ(testing::CluesText(read[0].puzzle), emptyColumns + "/" + clues + "/") << row;
        EXPECT_EQ(read[0].puzzle.colours.size(), 6u);
    }
    std::vector<ImportedPuzzle> sizes = ReadNon(
        "width 3,height 3\nrows\n1\n3\n1\n"
        "columns\n1\n3\n1\n");
    EXPECT_EQ(sizes[0].puzzle.width, 3);
    EXPECT_EQ(sizes[0].puzzle.height, 3);
    EXPECT_EQ(sizes[0].warnings,
              (std::vector<Warning>{
                  {1,
                   "the width and the height are given on one line; give each a line of its "
                   "own"}}));
}

TEST(ReadNonFile, WarnsAboutAGoalThatDoesNotGiveTheClues) {
    std::vector<ImportedPuzzle> read = ReadNon(kCross + "goal \"010111011\"\n");
    EXPECT_EQ(read[0].warnings,
              (std::vector<Warning>{{11, "the goal's row 3 does not give that row's clues"}}));
    // Any mark but 0 fills a square of a black-and-white goal.
    EXPECT_EQ(ReadNon(kCross + "goal \"0#0###0#0\"\n")[0].warnings, std::vector<Warning>{});
}

TEST(ReadNonFile, RefusesWhatAPuzzleFileCannotHoldNamingTheLine) {
    std::string tenColours = "width 10\nheight 1\nrows\n";
    for (char c = 'a'; c < 'a' + 10; ++c) tenColours += std::string(c == 'a' ? "" : ",") + "1" + c;
    // Runs of 0 are dropped, so only the last run goes past the limit.
    std::string manyRuns = "width 1\nheight 1\ncolumns\n1\nrows\n0,";
    for (size_t k = 0; k <= kMostRuns; ++k) manyRuns += "1,";
    const std::pair<std::string, std::string> cases[] = {
        {"width 3\nheight 2\nrows\n3 x\n", "c.non:4: rows: 'x' is not a number"},
        {"width 1\nheight 1\ncolor red FF0000 #\nrows\nblue 1\n",
         "c.non:5: rows: 'blue' is no colour a color line names"},
        {"width 1\nheight 1\ncolor red FF0000 #\nrows\nred 1x\n",
         "c.non:5: rows: '1x' is not a number"},
        {"width 1\nheight 1\ncolor red FF0000 #\nrows\nred 1 red\n",
         "c.non:5: rows: 'red' has no length after it"},
        {"width 1\nheight 1\ncolor red FF0000 #\nrows\nred: blue: 1\n",
         "c.non:5: rows: 'red' has no length after it"},
        {"width 2\nheight 1\ncolor red FF0000 #\nrows\n1 red 1\n",
         "c.non:5: rows: '1' has no colour name before it, and no color line names 'black', the "
         "colour a line starts in"},
        {"width 10,depth 10\n",
         "c.non:1: 'depth 10' is no width or height, the sizes a line may give with commas "
         "between"},
        {"width 10,height x\n", "c.non:1: height: 'x' is not a size from 1 to 32767"},
        {"width 1\nheight 1\nrows\n300\n",
         "c.non:4: rows: a run of 300 squares; a puzzle file holds runs of at most 255"},
        {"width 1\nheight 1\nrows\n99999999999999999999\n",
         "c.non:4: rows: a run of 99999999999999999999 squares; a puzzle file holds runs of at "
         "most 255"},
        {"width 40000\n", "c.non:1: width: '40000' is not a size from 1 to 32767"},
        {"width 99999999999\n", "c.non:1: width: '99999999999' is not a size from 1 to 32767"},
        {manyRuns,
         "c.non:6: row 1 has 16384 runs; a puzzle file holds at most 16383 in a column or row"},
        {"title \"" + std::string(kLongestText + 1, 'x') + "\"\n" + kCross,
         "c.non:1: the title takes 32768 bytes; a puzzle file holds at most 32767"},
        {kCross + "height 2\n", "c.non:11: height: given a second time; a puzzle has one height"},
        {"rows\n1\n", "c.non:1: rows: the height must be given before it"},
        {"width 1\nheight 2\nrows\n1\n", "c.non:4: rows: the file ends after 1 of 2 lines"},
        {"width 1\nheight 1\nrows\n1\n", "c.non:4: the puzzle has no columns section"},
        {"width 1\nheight 1\ncolor a red\n",
         "c.non:3: color: 'a red' is not a colour character "
         "and a colour such as #FF0000"},
        {tenColours + "\n", "c.non:4: a tenth colour is used here; a puzzle file holds at most 9"},
    };
    for (const auto& [text, failure] : cases) {
        EXPECT_EQ(testing::FailureText([&] { ReadNon(text); }), failure);
        // The probe gives the same refusal, without throwing it.
        NonFileRead probed = TryReadNonFile(TextSource::FromText("c.non", text));
        ASSERT_TRUE(probed.refusal.has_value()) << failure;
        EXPECT_EQ(probed.refusal->what(), failure);
    }
    // Nor does it give the puzzles read before a refused one.
    NonFileRead probed = TryReadNonFile(TextSource::FromText("c.non", kCross + "====\nrows\n"));
    EXPECT_TRUE(probed.refusal.has_value());
    EXPECT_TRUE(probed.puzzles.empty());
    NonFileRead read = TryReadNonFile(TextSource::FromText("c.non", kCross + "====\n" + kCross));
    EXPECT_FALSE(read.refusal.has_value());
    EXPECT_EQ(read.puzzles.size(), 2);
}

// What a .non file says reaches a description unchanged: the same clues, colours and title.
TEST(ReadNonFile, GivesADescriptionWithTheSameClues) {
    for (const std::string& text :
         {kCross, std::string("width 2\nheight 1\ncolor r #FF0000\ncolor g #00FF00\nrows\n1r,1g\n"
                              "columns\n1r\n1g\n")}) {
        Puzzle imported = ReadNon("title \"T\"\n" + text)[0].puzzle;
        Puzzle described = testing::Read(DescriptionText(imported)).puzzle;
        EXPECT_EQ(testing::CluesText(described), testing::CluesText(imported));
        EXPECT_EQ(described.title, "T");
        ASSERT_EQ(described.colours.size(), imported.colours.size());
        for (size_t c = 0; c < described.colours.size(); ++c) {
            EXPECT_EQ(described.colours[c].rgb, imported.colours[c].rgb);
        }
    }
}

}  // namespace
}  // namespace hintloom
