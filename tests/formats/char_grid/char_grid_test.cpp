/*
 * Checks pictures kept as text, where a character stands for a square and legend lines give
 * characters their colours. Reading goes through ReadGrid, which feeds in text from memory, and
 * the tests compare the resulting colours, clues, squares or exact failure message. The last test
 * goes the other way first, writing random pictures and reading them back.
 */
#include "formats/char_grid/char_grid.h"

#include <gtest/gtest.h>

#include <random>

#include "model/picture_runs.h"
#include "support/clues_text.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

ImportedPuzzle ReadGrid(const std::string& text) {
    // at() throws on an empty result, where indexing with brackets would be undefined.
    return ReadCharGridFile(TextSource::FromText("c.grid", text)).at(0);
}

TEST(ReadCharGridFile, ReadsThePictureItsLegendAndItsEmptySquares) {
    // Blank lines around the picture are none of it; one inside is an empty row, and a short row
    // is empty at its end.
    const Puzzle puzzle =
        ReadGrid("\nr = #E63946 red\ntitle = A \"cross\"\n\nr.y\n\ny  \nrr\ny = #ffff00\n  \n")
            .puzzle;
    EXPECT_EQ(puzzle.title, "A \"cross\"");
    EXPECT_EQ(puzzle.width, 3);
    EXPECT_EQ(puzzle.height, 4);
    // Clues are written colour:length, columns before the slash and rows after it. The rows are
    // r.y, an empty one, y.. and rr., so the first column meets r, y, r and gives 1:1 2:1 1:1,
    // while the empty row gives 1:0.
    EXPECT_EQ(testing::CluesText(puzzle), "1:1 2:1 1:1 |1:1 |2:1 |/1:1 2:1 |1:0 |2:1 |1:2 |/");
    ASSERT_EQ(puzzle.colours.size(), 2u);
    EXPECT_EQ(puzzle.colours[0].code, "RED");
    EXPECT_EQ(puzzle.colours[0].rgb, (std::array<int16_t, 3>{230, 57, 70}));
    // A legend line without a name leaves the colour named by its letter.
    EXPECT_EQ(puzzle.colours[1].code, "Y");
    EXPECT_EQ(puzzle.colours[1].rgb, (std::array<int16_t, 3>{255, 255, 0}));
    EXPECT_EQ(puzzle.height, 4);
    EXPECT_EQ(puzzle.rows[0].sourceLine, 5);
    EXPECT_EQ(puzzle.rows[3].sourceLine, 8);
    // Without any colour character, a picture is of one colour, black.
    const Puzzle plain = ReadGrid("..\n##\n#.\n..\n").puzzle;
    EXPECT_EQ(plain.colours,
              (std::vector<Colour>{{.code = "", .rgb = {0, 0, 0}, .sourceLine = 2}}));
    EXPECT_EQ(testing::CluesText(plain), "1:2 |1:1 |/1:0 |1:2 |1:1 |1:0 |/");
}

// Any character marks a colour, a coloured square its own colour unless the legend gives another,
// and the white square is empty, as '.' is; a variation selector after a square is no square, nor
// is a byte order mark.
TEST(ReadCharGridFile, ReadsColouredSquaresAndAnyCharacter) {
    const ImportedPuzzle read = ReadGrid(
        "\uFEFF\U0001F7E5\uFE0F\u2B1C\u2B1B\n"
        "\u2B1C\U0001F7E9\u2605\n"
        "\U0001F7E9 = #2E8B57\n"
        "\u2605 = #FFD60A star\n");
    const Puzzle& puzzle = read.puzzle;
    EXPECT_EQ(puzzle.width, 3);
    EXPECT_EQ(puzzle.height, 2);
    // Colours are numbered by first appearance in the picture, not by legend order. The green
    // square keeps its name while the legend replaces its value: #2E8B57 is 46, 139, 87 instead of
    // the usual 0, 128, 0.
    EXPECT_EQ(puzzle.colours,
              (std::vector<Colour>{{.code = "RED", .rgb = {255, 0, 0}, .sourceLine = 1},
                                   {.code = "BLACK", .rgb = {0, 0, 0}, .sourceLine = 1},
                                   {.code = "GREEN", .rgb = {46, 139, 87}, .sourceLine = 2},
                                   {.code = "STAR", .rgb = {255, 214, 10}, .sourceLine = 2}}));
    // Squares are stored row by row with 0 for empty, so red, white, black give 1 0 2 and white,
    // green, star give 0 3 4. A counted variation selector would have made the first row four
    // wide.
    EXPECT_EQ(read.goal, (std::vector<uint8_t>{1, 0, 2, 0, 3, 4}));
    // The square characters' colours, each its own.
    const std::pair<const char*, std::array<int16_t, 3>> squares[] = {
        {"\u2B1B", {0, 0, 0}},         {"\U0001F7E5", {255, 0, 0}},   {"\U0001F7E7", {255, 165, 0}},
        {"\U0001F7E8", {255, 255, 0}}, {"\U0001F7E9", {0, 128, 0}},   {"\U0001F7E6", {0, 0, 255}},
        {"\U0001F7EA", {128, 0, 128}}, {"\U0001F7EB", {165, 42, 42}},
    };
    for (const auto& [square, rgb] : squares) {
        // There is no legend here, so the colour can come only from the character itself.
        EXPECT_EQ(ReadGrid(std::string(square) + "\n").puzzle.colours.at(0).rgb, rgb) << square;
    }
}

TEST(ReadCharGridFile, RefusesWhatAPuzzleFileCannotHoldNamingTheLine) {
    std::string tallColumn = "..\n";
    for (int k = 0; k < 256; ++k) tallColumn += ".r\n";
    const std::pair<std::string, std::string> cases[] = {
        {"\n  \n", "c.grid:2: the file holds no picture"},
        {"abcdefghij\n", "c.grid:1: a tenth colour, 'j'; a puzzle file holds at most 9"},
        {"#\n#.=\n",
         "c.grid:2: the character '=' cannot mark a colour; only printable characters but "
         "'=' can"},
        {"#\tx\n",
         "c.grid:1: the character '\t' cannot mark a colour; only printable characters but "
         "'=' can"},
        {"#\xC2\x85\n",
         "c.grid:1: the character '\xC2\x85' cannot mark a colour; only printable characters "
         "but '=' can"},
        {"a = #000000\na = #FFFFFF\n", "c.grid:2: the legend gives 'a' a second time"},
        {"r = #GGGGGG\nr\n",
         "c.grid:1: the legend gives 'r' the colour '#GGGGGG', which is no colour such as "
         "#E63946"},
        {"\U0001F7E5\uFE0F = red\n",
         "c.grid:1: the legend gives '\U0001F7E5' the colour 'red', which is no colour such as "
         "#E63946"},
        {"\U0001F7E5\n\U0001F7E6\n\U0001F7E7\n\U0001F7E8\n\U0001F7E9\n\U0001F7EA\n\U0001F7EB\n"
         "\u2B1B\na\n\u2605\n",
         "c.grid:10: a tenth colour, '\u2605'; a puzzle file holds at most 9"},
        {"##\xE2\xAC\n",
         "c.grid:1: the byte 0xE2 starts no UTF-8 character; a character picture is UTF-8 text"},
        {std::string(256, '#') + "\n",
         "c.grid:1:1: row 1: a run of 256 squares; a puzzle file holds runs of at most 255"},
        {tallColumn,
         "c.grid:2:2: column 2: a run of 256 squares; a puzzle file holds runs of at most 255"},
    };
    for (const auto& [text, failure] : cases) {
        EXPECT_EQ(testing::FailureText([&] { ReadGrid(text); }), failure) << text;
    }
}

// A written picture reads back to the same squares and colours.
TEST(CharGridText, ReadsBackToTheSamePicture) {
    // The seed is fixed and the standard defines this generator's sequence, so a failing picture
    // comes up again on the next run.
    std::mt19937 random(9);
    for (int trial = 0; trial < 300; ++trial) {
        Puzzle puzzle;
        puzzle.width = static_cast<int16_t>(1 + random() % 12);
        puzzle.height = static_cast<int16_t>(1 + random() % 12);
        // These codes are meant to collide: R is listed twice, R and RED share a first letter, and
        // one is empty. A code's first letter therefore cannot serve as its square's character;
        // each colour needs a distinct one.
        const std::string codes[] = {"", "R", "RED", "R", "b2", "#", "GREEN", "x", "Y"};
        for (auto c = 1 + random() % 9; c > 0; --c) {
            puzzle.colours.push_back(
                {.code = codes[random() % 9],
                 .rgb = {static_cast<int16_t>(random() % 256), static_cast<int16_t>(random() % 256),
                         static_cast<int16_t>(random() % 256)}});
        }
        std::vector<uint8_t> picture(static_cast<size_t>(puzzle.width * puzzle.height));
        for (uint8_t& square : picture) {
            // 0 is an empty square and the rest are colour numbers from 1, so the largest value
            // equals the number of colours.
            square = static_cast<uint8_t>(random() % (puzzle.colours.size() + 1));
        }
        const std::string text = CharGridText(puzzle, picture);
        const Puzzle read = ReadGrid(text).puzzle;
        ASSERT_EQ(read.width, puzzle.width) << text;
        ASSERT_EQ(read.height, puzzle.height) << text;
        // A small picture may leave some colours unused. They must still come back, in the same
        // order, or the numbers in the picture would point at other colours.
        ASSERT_EQ(read.colours.size(), puzzle.colours.size()) << text;
        for (size_t c = 0; c < read.colours.size(); ++c) {
            EXPECT_EQ(read.colours[c].rgb, puzzle.colours[c].rgb) << text;
        }
        const size_t width = static_cast<size_t>(puzzle.width);
        for (size_t r = 0; r < read.rows.size(); ++r) {
            // A row lies in one piece, so it is read with step 1 from r * width: with width 5, row
            // index 2 starts at square 10. The clues read back are checked against the original
            // squares.
            EXPECT_TRUE(PictureLineGives(picture, r * width, 1, width, read.rows[r])) << text;
        }
    }
}

}  // namespace
}  // namespace hintloom
