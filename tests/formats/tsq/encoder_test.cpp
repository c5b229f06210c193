/*
 * Checks the bytes that EncodeRecord writes for a puzzle record against layouts worked out by
 * hand. The tests read a description, complete it into a record, encode that into a string and
 * look at fixed offsets in it. Those offsets hold only while the texts in front have a known
 * length: with title and number empty, the first colour table starts at byte 37. EncodedSize is
 * held to the length of what was really written.
 */
#include "formats/tsq/encoder.h"

#include <gtest/gtest.h>

#include "formats/tsq/puzzle_record.h"
#include "support/description_support.h"

namespace hintloom {
namespace {

using testing::Read;

std::string Encoded(const PuzzleFileRecord& record) {
    StringSink sink;
    EncodeRecord(record, sink);
    return sink.bytes;
}

std::string EncodedDescription(const std::string& text) {
    Description description = Read(text);
    return Encoded(CompleteRecord(description.puzzle));
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (char c : bytes) {
        // Where char is signed, 0xFF would be -1 without this cast, and b >> 4 would index before
        // the start of digits.
        auto b = static_cast<unsigned char>(c);
        if (!hex.empty()) hex += ' ';
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// The small puzzle: title T, number 1, 2 x 1, the default colour, columns "1" and "0", row "1".
TEST(EncodeRecord, WritesTheSmallPuzzleByteForByte) {
    // Pieces with zero bytes are given their length, because a std::string built from a bare
    // literal ends at the first zero.
    std::string expected;
    auto add = [&](const std::string& bytes) { expected += bytes; };
    add(std::string("\x19\x00", 2) + "Tessarine Puzzlefile 0.91");  // Header
    add(std::string("\x01\x00T", 3));                               // Title
    // The 1 stands in a literal of its own: a hex escape takes in every hex digit after it, so
    // \x001 would be one character.
    add(
        std::string("\x01\x00"
                    "1",
                    3));                                               // Number
    add(std::string("\x02\x00\x01\x00\x01\x00", 6));                   // Width, Height, ColourCount
    add(std::string(28, '\0'));                                        // Colours[0..6], all black
    add(std::string("\x01\x00\x02\x00\x00\x00\x00\x00\x00\x00", 10));  // ColumnHints: 1 dim, 2, 0
    add(std::string("\x02\x00\x01\x01", 4));                           // column 1: colour 1, run 1
    add(std::string("\x02\x00\x01\x00", 4));                           // column 2: colour 1, run 0
    add(std::string("\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00", 10));  // RowHints: 1 dim, 1, 0
    add(std::string("\x02\x00\x01\x01", 4));                           // row 1: colour 1, run 1
    add("\xFF\xFF");                                                   // StatusFlag -1
    add(std::string("\x02\x00", 2) + std::string("\x02\x00\x00\x00\x00\x00\x00\x00", 8) +
        std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8));  // Cells: 2 dims, (W, 0), (H, 0)
    add("\xFF\xFF");                                          // the two cells
    add(std::string(4, '\0'));                                // StatusValue
    add(std::string(16, '\0'));                               // ExtraColours[0..3]
    ASSERT_EQ(expected.size(), 141u);

    std::string golden = testing::ReadBytes(HINTLOOM_TEST_DATA "/golden/small.tsq");
    EXPECT_EQ(Hex(golden), Hex(expected));
    Description small = Read(testing::ReadBytes(HINTLOOM_TEST_DATA "/golden/small.txt"));
    PuzzleFileRecord record = CompleteRecord(small.puzzle);
    EXPECT_EQ(Hex(Encoded(record)), Hex(expected));
    EXPECT_EQ(EncodedSize(record), 141u);
}

std::string NColours(int count) {
    std::string text = "WIDTH 3\nHEIGHT 2\n";
    for (int i = 1; i <= count; ++i) {
        text += "COLOUR C" + std::to_string(i) + "," + std::to_string(i) + ",128," +
                std::to_string(255 - i) + "\n";
    }
    return text;
}

int32_t Int32At(const std::string& bytes, size_t offset) {
    // Unsigned, so that a top byte of 80 or more can be shifted by 24 without overflowing a signed
    // int.
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= uint32_t{static_cast<unsigned char>(bytes[offset + i])} << (8 * i);
    return static_cast<int32_t>(value);
}

TEST(EncodeRecord, PacksColoursAsRedGreenBlueIntoBothTables) {
    std::string bytes = EncodedDescription("WIDTH 1\nHEIGHT 1\nCOLOUR O,255,128,0\n");
    // Colour 1 is in entry 1, four bytes into the table. 255 * 65536 + 128 * 256 is 0x00FF8000,
    // stored lowest byte first.
    EXPECT_EQ(Hex(bytes.substr(37 + 4, 4)), "00 80 FF 00");
    EXPECT_EQ(Int32At(bytes, 37), 0);

    std::string nine = EncodedDescription(NColours(9));
    // The second table is the last 16 bytes. Colours 7 to 9 go into its entries 1 to 3, and entry
    // 0 stays zero.
    const size_t extra = nine.size() - 16;
    EXPECT_EQ(Int32At(nine, extra), 0);
    for (int i = 7; i <= 9; ++i) {
        EXPECT_EQ(Int32At(nine, extra + 4 * static_cast<size_t>(i - 6)),
                  i * 65536 + 128 * 256 + 255 - i);
    }
    EXPECT_EQ(Int32At(nine, 37 + 4 * 6), 6 * 65536 + 128 * 256 + 249);

    std::string four = EncodedDescription(NColours(4));
    EXPECT_EQ(Hex(four.substr(37 + 20, 8)), Hex(std::string(8, '\0')));
    EXPECT_EQ(Hex(four.substr(four.size() - 16)), Hex(std::string(16, '\0')));
}

TEST(EncodeRecord, LetsComponentsBeyondAByteSpillOverButNotPast32Bits) {
    std::string bytes = EncodedDescription("WIDTH 1\nHEIGHT 1\nCOLOUR X,0,256,-1\n");
    // Green 256 carries a one into the red byte and blue -1 borrows it back, which leaves
    // 0x0000FFFF.
    EXPECT_EQ(Int32At(bytes, 41), 256 * 256 - 1);
    EXPECT_EQ(
        testing::ReadFailure("WIDTH 1\nHEIGHT 1\nCOLOUR X,32767,32767,0\n"),
        "t.txt:3: colour 'X' with components 32767, 32767, 0 does not fit in a 32-bit colour");
    // Red -32768 times 65536 is exactly the lowest 32-bit value, so it still fits, while 32767
    // with green 32767 went past the highest.
    EXPECT_EQ(Int32At(EncodedDescription("WIDTH 1\nHEIGHT 1\nCOLOUR X,-32768,0,0\n"), 41),
              INT32_MIN);
}

TEST(EncodeRecord, LaysOutAnOblongGridWidthFirstWithEmptyTexts) {
    Description oblong = Read("WIDTH 3\nHEIGHT 2\nTITLE \"\"\n");
    PuzzleFileRecord record = CompleteRecord(oblong.puzzle);
    std::string bytes = Encoded(record);
    // A line without runs still takes its two-byte length, so three columns, two rows and six
    // cells add 6 + 4 + 6.
    ASSERT_EQ(bytes.size(), 125u + 0 + 0 + 3 * 2 + 2 * 2 + 3 * 2);
    EXPECT_EQ(EncodedSize(record), bytes.size());
    EXPECT_EQ(Hex(bytes.substr(27, 4)), "00 00 00 00");  // empty Title and Number
    // The hints start at byte 65 and their two headers take 10 each, giving 85. Then come the line
    // lengths, 6 + 4, and the status flag, 2.
    size_t cells = 85 + 6 + 4 + 2;
    EXPECT_EQ(Hex(bytes.substr(cells, 18)),
              "02 00 03 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00");
    EXPECT_EQ(Hex(bytes.substr(cells + 18, 6)), "FF FF FF FF FF FF");
}

// Cells go out in blocks; a grid larger than one block must still be every cell, all FF.
TEST(EncodeRecord, WritesAGridLargerThanOneBlockWhole) {
    Description large = Read("WIDTH 1100\nHEIGHT 1000\n");
    PuzzleFileRecord record = CompleteRecord(large.puzzle);
    std::string bytes = Encoded(record);
    const size_t hints = 2 * (1100 + 1000);
    ASSERT_EQ(bytes.size(), 125 + hints + 1100 * 1000);
    EXPECT_EQ(EncodedSize(record), bytes.size());
    // 105 is 85 plus the status flag and the 18 bytes of cell dimensions.
    std::string cells = bytes.substr(105 + hints, 1100 * 1000);
    EXPECT_EQ(cells.find_first_not_of('\xFF'), std::string::npos);
    EXPECT_EQ(Hex(bytes.substr(105 + hints + cells.size())), Hex(std::string(20, '\0')));
}

}  // namespace
}  // namespace hintloom
