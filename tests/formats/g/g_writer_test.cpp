#include "formats/g/g_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "formats/description/writer.h"
#include "formats/g/g_reader.h"
#include "formats/tsq/puzzle_record.h"
#include "support/description_support.h"
#include "support/random_puzzle.h"

namespace hintloom {
namespace {

Puzzle ReadG(const std::string& text) {
    std::vector<ImportedPuzzle> read = ReadGFile(TextSource::FromText("w.g", text));
    EXPECT_EQ(read.size(), 1u);
    return read.front().puzzle;
}

// A random puzzle with what a .g file can say: components of 0..255, and some notes.
Puzzle RandomWritablePuzzle(std::mt19937& random) {
    Puzzle puzzle = testing::RandomPuzzle(random);
    for (Colour& colour : puzzle.colours) {
        for (int16_t& part : colour.rgb) part = static_cast<int16_t>((part + 256) % 256);
    }
    const std::string notes[] = {"by Jan", "", " \t", "a: b", "x #d"};
    for (unsigned k = random() % 4; k > 0; --k) puzzle.notes.push_back(notes[random() % 5]);
    puzzle.source = "p.g";
    return puzzle;
}

// The runs that give squares; a line without any reads back as one run of length 0.
std::vector<Run> SquareRuns(const HintLine& line) {
    std::vector<Run> runs;
    for (Run run : line.runs) {
        if (run.length > 0) runs.push_back(run);
    }
    return runs;
}

TEST(GText, WritesTheCommentTheColourTableAndTheSections) {
    Puzzle puzzle;
    puzzle.title = "Heart";
    puzzle.number = "7";
    puzzle.notes = {"by Jan", ""};
    puzzle.width = 3;
    puzzle.height = 2;
    puzzle.colours = {{.code = "BLACK", .rgb = {0, 0, 0}},
                      {.code = "R", .rgb = {230, 57, 70}},
                      {.code = "GR", .rgb = {46, 139, 87}},
                      {.code = "R", .rgb = {0, 0, 255}}};
    puzzle.rows = {{.runs = {{1, 2}, {1, 0}, {2, 1}}}, {.runs = {{1, 0}}}};
    puzzle.columns = {{.runs = {{3, 1}}}, {.runs = {{1, 1}}}, {.runs = {{2, 1}, {3, 2}, {4, 1}}}};
    EXPECT_EQ(GText(puzzle),
              "Heart\n"
              "by Jan\n"
              "\n"
              "#d\n"
              "  1:*  #000000\n"
              "  R:R  #E63946\n"
              "  a:a  #2E8B57\n"
              "  b:b  #0000FF\n"
              ": rows\n"
              "2 1R\n"
              "\n"
              ": columns\n"
              "1a\n"
              "1\n"
              "1R 2a 1b\n"
              ": end\n");
}

TEST(GText, WritesABlackAndWhitePuzzleWithoutAColourTable) {
    Puzzle puzzle = ReadG(":\n1\n\n:\n1\n:\n");
    puzzle.notes = {"by Jan"};
    EXPECT_EQ(GText(puzzle), "\nby Jan\n: rows\n1\n\n: columns\n1\n: end\n");
}

TEST(GText, RefusesWhatAGFileCannotSay) {
    Puzzle puzzle = ReadG("#d\n1:* black\nr:r red\n:\n1r\n:\n1r\n:\n");
    puzzle.source = "p.g";
    auto failure = [&](auto change) {
        Puzzle changed = puzzle;
        change(changed);
        return testing::FailureText([&] { GText(changed); });
    };
    EXPECT_EQ(failure([](Puzzle& p) { p.colours[1].rgb[1] = 300; }),
              "p.g:3: colour 2 'R': the green component 300 is outside 0..255, which a .g file "
              "cannot hold");
    EXPECT_EQ(failure([](Puzzle& p) { p.colours[0].rgb[0] = -1; }),
              "p.g:2: colour 1 'BLACK': the red component -1 is outside 0..255, which a .g file "
              "cannot hold");
    EXPECT_EQ(failure([](Puzzle& p) { p.title = ": rows"; }),
              "p.g: the title starts with ':', which a .g file reads as a mark, not as comment");
    EXPECT_EQ(failure([](Puzzle& p) {
                  p.notes = {"fine", "#Data"};
              }),
              "p.g: note 2 starts with '#D', which a .g file reads as a mark, not as comment");
    EXPECT_EQ(failure([](Puzzle& p) { p.notes = {"#triddler"}; }),
              "p.g: note 1 starts with '#t', which a .g file reads as a mark, not as comment");
    EXPECT_EQ(failure([](Puzzle& p) { p.title = "two\nlines"; }),
              "p.g: the title holds a line end, which a .g file cannot write");
    EXPECT_EQ(failure([](Puzzle& p) { p.colours.resize(10); }),
              "p.g: has 10 colours; a puzzle holds at most 9");
}

// What a .g file says reads back: the same size, colours, runs, title and notes.
TEST(GText, ReadsBackToTheSamePuzzle) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 500; ++trial) {
        const Puzzle puzzle = RandomWritablePuzzle(random);
        const std::string text = GText(puzzle);
        const Puzzle read = ReadG(text);
        ASSERT_EQ(read.width, puzzle.width) << text;
        ASSERT_EQ(read.height, puzzle.height) << text;
        EXPECT_EQ(read.title, puzzle.title) << text;
        EXPECT_EQ(read.notes, puzzle.notes) << text;
        ASSERT_EQ(read.colours.size(), puzzle.colours.size()) << text;
        for (size_t c = 0; c < read.colours.size(); ++c) {
            EXPECT_EQ(read.colours[c].rgb, puzzle.colours[c].rgb) << text;
        }
        for (auto [written, back] :
             {std::pair{&puzzle.columns, &read.columns}, std::pair{&puzzle.rows, &read.rows}}) {
            for (size_t k = 0; k < written->size(); ++k) {
                EXPECT_EQ(SquareRuns((*back)[k]), SquareRuns((*written)[k])) << text;
                EXPECT_FALSE((*back)[k].runs.empty()) << text;
            }
        }
    }
}

// An imported .g file reaches a description that converts to the same puzzle file: the same
// hints, colours and title.
TEST(ReadGFile, GivesADescriptionThatConvertsToTheSamePuzzleFile) {
    std::mt19937 random(13);
    for (int trial = 0; trial < 500; ++trial) {
        const Puzzle imported = ReadG(GText(RandomWritablePuzzle(random)));
        const std::string text = DescriptionText(imported);
        ASSERT_EQ(EncodedPuzzleFile(testing::Read(text).puzzle), EncodedPuzzleFile(imported))
            << text;
    }
    // Codes of the colour table that a description keeps (M, BLACK), and some it cannot.
    for (const char* named :
         {"#d\nm:m blue\n1:* black\n:\n1 1m\n:\n1\n1m\n:\n",
          "#d\n1:* black\nb:b brown\nB:B blue\n:\n1 1b 1B\n:\n1\n1b\n1B\n:\n"}) {
        const Puzzle imported = ReadG(named);
        ASSERT_EQ(EncodedPuzzleFile(testing::Read(DescriptionText(imported)).puzzle),
                  EncodedPuzzleFile(imported))
            << named;
    }
}

}  // namespace
}  // namespace hintloom
