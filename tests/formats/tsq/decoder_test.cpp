/*
 * Decodes puzzle files held in strings and compares the puzzle, or the text of the failure, with
 * what is expected. Valid input comes from the golden small file and from descriptions that are
 * read, encoded and decoded again. Refused input is mostly the small file with a few bytes
 * overwritten or its end cut off, so the byte offsets in the expected messages hold only for that
 * file's layout.
 */
#include "formats/tsq/decoder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "formats/tsq/puzzle_record.h"
#include "support/description_support.h"
#include "support/puzzle_bytes.h"

namespace hintloom {
namespace {

// 141 bytes. Each text has a two-byte length before it, so the 25-character header fills bytes 0
// to 26, the title 27 to 29 and the number 30 to 32; Width follows at 33. Another golden file
// would shift the offsets used below.
const std::string kSmallTsq = testing::ReadBytes(HINTLOOM_TEST_DATA "/golden/small.tsq");

Puzzle Decode(const std::string& bytes) {
    std::istringstream file(bytes);
    return DecodePuzzleFile(file, "p.tsq");
}

TEST(DecodePuzzleFile, ReadsEveryFieldOfThePuzzle) {
    Puzzle puzzle = ReadPuzzleFile(HINTLOOM_TEST_DATA "/golden/small.tsq");
    EXPECT_EQ(puzzle.title, "T");
    EXPECT_EQ(puzzle.number, "1");
    EXPECT_EQ(puzzle.width, 2);
    EXPECT_EQ(puzzle.height, 1);
    EXPECT_EQ(puzzle.colours, (std::vector<Colour>{Colour{}}));
    // The second column is empty, which is one run of length 0 and not an empty list of runs.
    EXPECT_EQ(puzzle.columns, (std::vector<HintLine>{{.runs = {{1, 1}}}, {.runs = {{1, 0}}}}));
    EXPECT_EQ(puzzle.rows, (std::vector<HintLine>{{.runs = {{1, 1}}}}));
}

// Whatever a conversion writes decodes to the puzzle it came from, which encodes to the same
// bytes: colour parts beyond 0..255 included, which come back as what they packed to.
TEST(DecodePuzzleFile, GivesBackEveryConvertedPuzzleByteForByte) {
    // The last description has an empty title, nine colours, which is the most a file may hold,
    // and colour parts outside 0..255.
    const std::string descriptions[] = {
        testing::ReadBytes(HINTLOOM_EXAMPLES "/strawberry.txt"),
        testing::ReadBytes(HINTLOOM_EXAMPLES "/heart.txt"),
        testing::ReadBytes(HINTLOOM_EXAMPLES "/sailboat.non"),
        "TITLE \"\"\nWIDTH 3\nHEIGHT 2\nCOLOUR A,1,2,3\nCOLOUR B,300,-1,7\nCOLOUR C,-2,0,0\n"
        "COLOUR D,0x0000FF\nCOLOUR E,5,5,5\nCOLOUR F,6,6,6\nCOLOUR G,7,7,7\nCOLOUR H,8,8,8\n"
        "COLOUR I,255,255,255\nCOLUMNS\nA1,I2\n0\nB1,C1\nROWS\nD1,E1\nF1,G1,H1,0\n",
    };
    for (const std::string& text : descriptions) {
        Description description = testing::Read(text);
        std::string bytes = EncodedPuzzleFile(description.puzzle);
        Puzzle decoded = Decode(bytes);
        EXPECT_EQ(EncodedPuzzleFile(decoded), bytes);
        EXPECT_EQ(decoded.title, description.puzzle.title);
        // Only the number of colours is compared, since parts outside 0..255 come back changed;
        // the byte comparison above covers their packed values.
        EXPECT_EQ(decoded.colours.size(), description.puzzle.colours.size());
        ASSERT_EQ(decoded.columns.size(), description.puzzle.columns.size());
        for (size_t k = 0; k < decoded.columns.size(); ++k) {
            EXPECT_EQ(decoded.columns[k].runs, description.puzzle.columns[k].runs);
        }
        ASSERT_EQ(decoded.rows.size(), description.puzzle.rows.size());
        for (size_t k = 0; k < decoded.rows.size(); ++k) {
            EXPECT_EQ(decoded.rows[k].runs, description.puzzle.rows[k].runs);
        }
    }
    Puzzle spilled = Decode(EncodedPuzzleFile(testing::Read(descriptions[3]).puzzle));
    // Packing adds the parts up as 300 * 65536 - 1 * 256 + 7 = 19660551. The -1 borrows from red,
    // so splitting that number gives 299, 255 and 7.
    EXPECT_EQ(spilled.colours[1].rgb, (std::array<int16_t, 3>{299, 255, 7}));  // 300, -1, 7
    EXPECT_EQ(spilled.colours[2].rgb, (std::array<int16_t, 3>{-2, 0, 0}));
}

// The small file with `size` bytes at `offset` replaced.
std::string SmallWith(size_t offset, const std::string& bytes) {
    // Overwrites without inserting, so the file keeps its length and every later field its offset.
    return kSmallTsq.substr(0, offset) + bytes + kSmallTsq.substr(offset + bytes.size());
}

TEST(DecodePuzzleFile, RefusesWhatIsNotALayoutItWrites) {
    using testing::Int16;
    using testing::Int32;
    // Each case breaks one thing. "TITLE cat" fails as cut short because its first two letters,
    // read low byte first, are a length of 18772. The length -2 is even, so a test for odd lengths
    // alone would let it through. The cut at 140 takes just the last byte of the last field.
    const std::pair<std::string, std::string> cases[] = {
        {SmallWith(2, "X"),
         "p.tsq: is not a puzzle file: it does not begin with 'Tessarine "
         "Puzzlefile 0.91'"},
        {"TITLE cat\n", "p.tsq: the file ends inside the Header text at byte 2"},
        {SmallWith(33, Int16(0)), "p.tsq: the Width field at byte 33 is 0; it must be 1 to 32767"},
        {SmallWith(37, Int16(10)),
         "p.tsq: the ColourCount field at byte 37 is 10; it must be 1 to 9"},
        {SmallWith(69, Int32(3)),
         "p.tsq: the ColumnHints descriptor at byte 67 does not match the puzzle's size"},
        {SmallWith(103, Int32(1)),
         "p.tsq: the Cells descriptor at byte 101 does not match the puzzle's size"},
        {SmallWith(77, Int16(3)), "p.tsq: the column 1 hint text at byte 77 has an odd length"},
        {SmallWith(79, "\x05"),
         "p.tsq: the column 1 hint text at byte 77 has a run of colour 5, but the puzzle has "
         "colours 1 to 1"},
        {SmallWith(95, Int16(-2)),
         "p.tsq: the row 1 hint text at byte 95 has a negative length -2"},
        {kSmallTsq.substr(0, 120), "p.tsq: the file ends inside the cells at byte 119"},
        {kSmallTsq.substr(0, 140),
         "p.tsq: the file ends inside the ExtraColours[3] field at byte 137"},
        {kSmallTsq + "\n", "p.tsq: goes on after its last field, from byte 141"},
    };
    for (const auto& [bytes, failure] : cases) {
        EXPECT_EQ(testing::FailureText([&] { Decode(bytes); }), failure);
    }
}

TEST(StartsLikePuzzleFile, TellsAPuzzleFileFromADescriptionByItsFirstBytes) {
    EXPECT_TRUE(StartsLikePuzzleFile(kSmallTsq));
    EXPECT_TRUE(StartsLikePuzzleFile(kSmallTsq.substr(0, 27)));
    // The 27 bytes are the header's length and its 25 characters; one fewer is not enough to tell.
    EXPECT_FALSE(StartsLikePuzzleFile(kSmallTsq.substr(0, 26)));
    EXPECT_FALSE(StartsLikePuzzleFile(testing::ReadBytes(HINTLOOM_TEST_DATA "/golden/small.txt")));
    // The header text is intact here, but its length says 26 instead of 25, so the length has to
    // match too.
    EXPECT_FALSE(StartsLikePuzzleFile(SmallWith(0, testing::Int16(26))));
}

}  // namespace
}  // namespace hintloom
