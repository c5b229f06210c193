/*
 * Reads pictures drawn with one character for each square, with a legend and title among the
 * lines, and checks the resulting hints, colours and source lines. Faulty texts must fail with the
 * number of the line at fault. Random pictures are then written with CharGridText and read again
 * through ReadGrid, which ties the writer and the reader together: a change to the format in one
 * must be matched in the other.
 */
#include "formats/char_grid/char_grid.h"

#include <gtest/gtest.h>

#include <random>

#include "model/picture_runs.h"
#include "support/clues_text.h"
#include "support/test_support.h"

namespace hintloom {
namespace {

// Gives the first puzzle of the text, which is named c.grid in failures; at() throws if the list
// is empty.
ImportedPuzzle ReadGrid(const std::string& text) {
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
    // Each hint is a colour number and a run length, columns first and rows after the slash.
    // Column 1 reads r, empty, y, r from the top, hence 1:1 2:1 1:1, and the blank second row is
    // 1:0.
    EXPECT_EQ(testing::CluesText(puzzle), "1:1 2:1 1:1 |1:1 |2:1 |/1:1 2:1 |1:0 |2:1 |1:2 |/");
    ASSERT_EQ(puzzle.colours.size(), 2u);
    // The legend's name "red" becomes the code in capitals.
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
    // The colour's source line is that of the first '#'. The rows of dots above and below belong
    // to the picture, unlike blank lines there, and give the hints 1:0.
    EXPECT_EQ(plain.colours,
              (std::vector<Colour>{{.code = "", .rgb = {0, 0, 0}, .sourceLine = 2}}));
    EXPECT_EQ(testing::CluesText(plain), "1:2 |1:1 |/1:0 |1:2 |1:1 |1:0 |/");
}

TEST(ReadCharGridFile, RefusesWhatAPuzzleFileCannotHoldNamingTheLine) {
    // Several cases lie one step past a limit: ten colours where 9 fit, and a run of 256 where 255
    // is the longest.
    const std::pair<std::string, std::string> cases[] = {
        {"\n  \n", "c.grid:2: the file holds no picture"},
        {"abcdefghij\n", "c.grid:1: a tenth colour, 'j'; a puzzle file holds at most 9"},
        {"#\n#=#\n",
         "c.grid:2: the character '=' cannot mark a colour; only printable ASCII but "
         "'=' can"},
        {"#\tx\n",
         "c.grid:1: the character '\t' cannot mark a colour; only printable ASCII but "
         "'=' can"},
        {"a = #000000\na = #FFFFFF\n", "c.grid:2: the legend gives 'a' a second time"},
        {std::string(256, '#') + "\n",
         "c.grid:1: a run of 256 squares; a puzzle file holds runs "
         "of at most 255"},
    };
    for (const auto& [text, failure] : cases) {
        EXPECT_EQ(testing::FailureText([&] { ReadGrid(text); }), failure) << text;
    }
}

// A written picture reads back to the same squares and colours.
TEST(CharGridText, ReadsBackToTheSamePicture) {
    // The fixed seed gives the same 300 pictures in each run, and a failure prints the text that
    // caused it.
    std::mt19937 random(9);
    for (int trial = 0; trial < 300; ++trial) {
        Puzzle puzzle;
        puzzle.width = static_cast<int16_t>(1 + random() % 12);
        puzzle.height = static_cast<int16_t>(1 + random() % 12);
        // The list holds an empty code, R twice and codes longer than one character, so colours of
        // one puzzle can share a code or have none. The written text must still tell them apart by
        // character.
        const std::string codes[] = {"", "R", "RED", "R", "b2", "#", "GREEN", "x", "Y"};
        for (auto c = 1 + random() % 9; c > 0; --c) {
            puzzle.colours.push_back(
                {.code = codes[random() % 9],
                 .rgb = {static_cast<int16_t>(random() % 256), static_cast<int16_t>(random() % 256),
                         static_cast<int16_t>(random() % 256)}});
        }
        std::vector<uint8_t> picture(static_cast<size_t>(puzzle.width * puzzle.height));
        for (uint8_t& square : picture) {
            // The value 0 is an empty square, and 1 up to the number of colours picks a colour.
            square = static_cast<uint8_t>(random() % (puzzle.colours.size() + 1));
        }
        const std::string text = CharGridText(puzzle, picture);
        const Puzzle read = ReadGrid(text).puzzle;
        ASSERT_EQ(read.width, puzzle.width) << text;
        ASSERT_EQ(read.height, puzzle.height) << text;
        // Colours that no square happens to use must be read back too. Stopping here on a
        // difference keeps the index in the loop below within both lists.
        ASSERT_EQ(read.colours.size(), puzzle.colours.size()) << text;
        for (size_t c = 0; c < read.colours.size(); ++c) {
            EXPECT_EQ(read.colours[c].rgb, puzzle.colours[c].rgb) << text;
        }
        const size_t width = static_cast<size_t>(puzzle.width);
        for (size_t r = 0; r < read.rows.size(); ++r) {
            // The picture is stored row by row, so row r starts at r * width and its squares are 1
            // apart.
            EXPECT_TRUE(PictureLineGives(picture, r * width, 1, width, read.rows[r])) << text;
        }
    }
}

}  // namespace
}  // namespace hintloom
