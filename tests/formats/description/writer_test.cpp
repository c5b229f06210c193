#include "formats/description/writer.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "formats/tsq/decoder.h"
#include "formats/tsq/puzzle_record.h"
#include "support/description_support.h"
#include "support/random_puzzle.h"

namespace hintloom {
namespace {

Puzzle Decoded(const std::string& bytes) {
    std::istringstream file(bytes);
    return DecodePuzzleFile(file, "p.tsq");
}

// A puzzle file read back and written as a description converts to the very same bytes.
TEST(DescriptionText, TurnsEveryPuzzleFileBackIntoItsOwnBytes) {
    std::mt19937 random(11);
    for (int trial = 0; trial < 500; ++trial) {
        const std::string bytes = EncodedPuzzleFile(testing::RandomPuzzle(random));
        const std::string text = DescriptionText(Decoded(bytes));
        Description description = testing::Read(text);
        ASSERT_EQ(EncodedPuzzleFile(description.puzzle), bytes) << text;
    }
}

// A bare 0, as people write an empty line, wherever it reads back the same; another colour's empty
// run keeps its code, since the puzzle file tells the two apart.
TEST(DescriptionText, WritesAnEmptyLineAsZeroWhereItReadsBackTheSame) {
    for (const std::string& empty : {std::string("0"), std::string("G0")}) {
        Description read = testing::Read(
            "WIDTH 2\nHEIGHT 1\nCOLOUR R, 255, 0, 0\nCOLOUR G, 0, 9, 0\n"
            "COLUMNS\nG1\n" +
            empty + "\nROWS\nG1\n");
        std::string text = DescriptionText(read.puzzle);
        EXPECT_NE(text.find("COLUMNS\nG1\n" + empty + "\nROWS"), std::string::npos) << text;
        EXPECT_EQ(EncodedPuzzleFile(testing::Read(text).puzzle), EncodedPuzzleFile(read.puzzle));
    }
}

// The comments above everything else are the notes, and the notes are written back as them.
TEST(DescriptionText, KeepsTheNotesAsTheCommentsAtTheTop) {
    Description read = testing::Read(
        "\n; by \"Jan\"\n;copyright 2026\n\nWIDTH 1\n; not a note\nHEIGHT "
        "1\nCOLUMNS\n1\nROWS\n1\n");
    EXPECT_EQ(read.puzzle.notes, (std::vector<std::string>{"by \"Jan\"", "copyright 2026"}));
    EXPECT_EQ(testing::Read(DescriptionText(read.puzzle)).puzzle.notes, read.puzzle.notes);
}

TEST(DescriptionText, KeepsCodesThatReadBackAndRenamesTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {"COLOUR BR,1,1,1\nCOLOUR B,2,2,2\n", "COLOUR BR, 1, 1, 1\nCOLOUR B, 2, 2, 2\n"},
        {"COLOUR B,1,1,1\nCOLOUR BR,2,2,2\n", "COLOUR A, 1, 1, 1\nCOLOUR B, 2, 2, 2\n"},
        {"COLOUR ROWSX,1,1,1\n", "COLOUR A, 1, 1, 1\n"},
    };
    for (const auto& [colours, written] : cases) {
        std::string text = DescriptionText(
            testing::Read("WIDTH 1\nHEIGHT 1\n" + colours + "COLUMNS\n1\nROWS\n1\n").puzzle);
        EXPECT_NE(text.find(written), std::string::npos) << text;
    }
    // A code read from another format may start with a digit, which reads back but not to a
    // person, or hold a control character, which splits or hides the line.
    Puzzle digits = testing::Read("WIDTH 1\nHEIGHT 1\nCOLUMNS\n21\nROWS\n21\n").puzzle;
    for (const char* code : {"1", "R\rG", "\t"}) {
        digits.colours[0].code = code;
        EXPECT_NE(DescriptionText(digits).find("COLUMNS\nA21\n"), std::string::npos) << code;
    }
    // Codes are compared as the reader will see them, upper-cased by Windows-1252: 'ë' is 'Ë',
    // and a code 'rows' would begin a section. Nor may an earlier code be a later one and digits:
    // 'BLACK' and a run of 1 would read as 'BLACK1'.
    Puzzle two = testing::Read(
                     "WIDTH 1\nHEIGHT 1\nCOLOUR X,1,1,1\nCOLOUR Y,2,2,2\nCOLUMNS\nX1\n"
                     "ROWS\nY1\n")
                     .puzzle;
    for (const auto& [first, second] :
         {std::pair{"\xCB", "\xEB"}, std::pair{"rows", "Y"}, std::pair{"BLACK1", "BLACK"}}) {
        two.colours[0].code = first;
        two.colours[1].code = second;
        EXPECT_NE(DescriptionText(two).find("COLUMNS\nA1\nROWS\nB1\n"), std::string::npos) << first;
    }
}

// Runs of a code that ends in digits are hard to read ('BF42020' and 2 give 'BF420202'), so every
// colour gets a short code, and the names stay in comments above the colours.
TEST(DescriptionText, GivesCodesEndingInDigitsShortOnesAndKeepsTheNames) {
    Puzzle puzzle = testing::Read(
                        "WIDTH 2\nHEIGHT 1\nCOLOUR X,1,1,1\nCOLOUR Y,2,2,2\nCOLUMNS\nX1\n"
                        "Y1\nROWS\nX1, Y1\n")
                        .puzzle;
    puzzle.colours[0].code = "BF42020";
    puzzle.colours[1].code = "red";
    std::string text = DescriptionText(puzzle);
    EXPECT_NE(text.find("; A: BF42020\n; B: red\nCOLOUR A, 1, 1, 1\nCOLOUR B, 2, 2, 2\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("ROWS\nA1, B1\n"), std::string::npos) << text;
    EXPECT_EQ(EncodedPuzzleFile(testing::Read(text).puzzle), EncodedPuzzleFile(puzzle));
}

TEST(DescriptionText, RefusesWhatADescriptionCannotSay) {
    Puzzle puzzle = testing::Read("WIDTH 2\nHEIGHT 1\nCOLUMNS\n1\n1\nROWS\n1, 1\n").puzzle;
    Puzzle lineEnd = puzzle;
    lineEnd.title = "two\nlines";
    Puzzle partlyEmpty = puzzle;
    partlyEmpty.columns[1].runs.clear();
    Puzzle longNote = puzzle;
    longNote.notes = {"short", std::string(kMaxLineBytes - 1, 'x')};
    EXPECT_EQ(testing::FailureText([&] { DescriptionText(lineEnd); }),
              "t.txt: the TITLE holds a line end, which a description cannot write");
    EXPECT_EQ(testing::FailureText([&] { DescriptionText(partlyEmpty); }),
              "t.txt: column 2 has no runs at all while others have some, which a description "
              "cannot write");
    EXPECT_EQ(testing::FailureText([&] { DescriptionText(longNote); }),
              "t.txt: line 2 of its description would take 1048577 bytes; a description line "
              "holds at most 1 MiB");
    longNote.notes[1].resize(kMaxLineBytes - 2);
    EXPECT_NO_THROW(DescriptionText(longNote));
}

}  // namespace
}  // namespace hintloom
