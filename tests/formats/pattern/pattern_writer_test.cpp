#include "formats/pattern/pattern_writer.h"

#include <gtest/gtest.h>

#include "support/description_support.h"

namespace hintloom {
namespace {

using testing::FailureText;
using testing::Read;

std::string IdOf(const std::string& description) { return PatternGameId(Read(description).puzzle); }

// The columns, then the rows; runs parted by '.', lines by '/', an empty line empty, as the game's
// own generator writes them (`3x2:2/1//1/2` is one it gave).
TEST(PatternGameId, WritesColumnsThenRowsWithEmptyLinesEmpty) {
    EXPECT_EQ(IdOf("WIDTH 3\nHEIGHT 2\nCOLUMNS\n2\n1\n0\nROWS\n1\n2\n"), "3x2:2/1//1/2\n");
    // #.#.
    // ....
    // ####
    EXPECT_EQ(IdOf("WIDTH 4\nHEIGHT 3\nCOLUMNS\n1,1\n1\n1,0,1\n1\nROWS\n1,1\n0\n4\n"),
              "4x3:1.1/1/1.1/1/1.1//4\n");
}

// The game has black squares only: one colour of any shade is written as black; runs of two
// colours are refused, whatever else is defined.
TEST(PatternGameId, WritesOneColourOfAnyShadeAndRefusesTwo) {
    EXPECT_EQ(IdOf("WIDTH 1\nHEIGHT 1\nCOLOUR R,255,0,0\nCOLUMNS\nR1\nROWS\nR1\n"), "1x1:1/1\n");
    EXPECT_EQ(IdOf("WIDTH 1\nHEIGHT 1\nCOLOUR B,0,0,0\nCOLOUR R,255,0,0\nCOLUMNS\nB1\nROWS\n1\n"),
              "1x1:1/1\n");
    EXPECT_EQ(FailureText([] {
                  IdOf(
                      "WIDTH 2\nHEIGHT 1\nCOLOUR B,0,0,0\nCOLOUR R,9,0,0\nCOLOUR Y,9,9,0\nCOLUMNS\n"
                      "Y1\nR1\nROWS\nY1,R1\n");
              }),
              "t.txt: its runs have 2 colours ('R', 'Y'), but a Pattern game holds black-and-white "
              "puzzles only");
}

// A puzzle file keeps no codes, so its colours are named by their RGB.
TEST(PatternGameId, NamesColoursWithoutCodesByTheirRgb) {
    Puzzle puzzle =
        Read("WIDTH 2\nHEIGHT 1\nCOLOUR R,9,0,0\nCOLOUR Y,9,9,0\nCOLUMNS\nY1\nR1\nROWS\nY1,R1\n")
            .puzzle;
    for (Colour& colour : puzzle.colours) colour.code.clear();
    EXPECT_EQ(FailureText([&] { PatternGameId(puzzle); }),
              "t.txt: its runs have 2 colours ('#090000', '#090900'), but a Pattern game holds "
              "black-and-white puzzles only");
}

// The game refuses a line that its runs cannot fit, so the export names it rather than write an
// ID that the game will not open.
TEST(PatternGameId, RefusesALineItsRunsCannotFit) {
    EXPECT_EQ(FailureText([] { IdOf("WIDTH 3\nHEIGHT 1\nCOLUMNS\n1\n0\n1\nROWS\n2,1\n"); }),
              "t.txt:8: row 1: its runs need 4 squares, but the puzzle is 3 wide, which a "
              "Pattern game refuses");
    EXPECT_EQ(FailureText([] { IdOf("WIDTH 1\nHEIGHT 1\nCOLUMNS\n2\nROWS\n1\n"); }),
              "t.txt:4: column 1: its runs need 2 squares, but the puzzle is 1 high, which a "
              "Pattern game refuses");
}

}  // namespace
}  // namespace hintloom
