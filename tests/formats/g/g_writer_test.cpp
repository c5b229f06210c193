#include "formats/g/g_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "base/windows1252.h"
#include "formats/common/colours.h"
#include "formats/description/writer.h"
#include "formats/g/g_reader.h"
#include "formats/tsq/puzzle_record.h"
#include "support/description_support.h"
#include "support/random_puzzle.h"
#include "support/same_puzzle.h"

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
    if (random() % 4 == 0) {
        puzzle.colours = {{.code = "B", .rgb = {0, 0, 0}}};
        for (auto* lines : {&puzzle.columns, &puzzle.rows}) {
            for (HintLine& line : *lines) {
                for (Run& run : line.runs) run.colour = 1;
            }
        }
    }
    const std::string notes[] = {"by Jan", "", " \t", "a: b", "x #d"};
    for (unsigned k = random() % 4; k > 0; --k) puzzle.notes.push_back(notes[random() % 5]);
    puzzle.source = "p.g";
    return puzzle;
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
              "  0:   #FFFFFF  white\n"
              "  a:*  #000000  black\n"
              "  R:R  #E63946  r\n"
              "  b:b  #2E8B57  gr\n"
              "  c:c  #0000FF  colour4\n"
              ": rows\n"
              "2a 1R\n"
              "\n"
              ": columns\n"
              "1b\n"
              "1a\n"
              "1R 2b 1c\n");
}

// Readers tell a black-and-white puzzle by a table of `white` and `black` alone; the title line is
// written, empty, even with no title, since some find no table on the first line.
TEST(GText, WritesABlackAndWhitePuzzleWithATableOfWhiteAndBlack) {
    const std::string table = "#d\n  0:   #FFFFFF  white\n  1:*  #000000  black\n";
    Puzzle puzzle = ReadG(":\n1\n\n:\n1\n:\n");
    EXPECT_EQ(GText(puzzle), "\n" + table + ": rows\n1\n\n: columns\n1\n");
    // Texts are UTF-8, whatever a puzzle file's Windows-1252 bytes were.
    puzzle.title = "Caf\xE9";
    puzzle.notes = {"by Ren\xC3\xA9"};
    EXPECT_EQ(GText(puzzle),
              "Caf\xC3\xA9\nby Ren\xC3\xA9\n" + table + ": rows\n1\n\n: columns\n1\n");
    // One colour of another RGB is a colour puzzle's, its runs marked.
    puzzle.colours[0].rgb = {255, 0, 0};
    EXPECT_EQ(GText(puzzle),
              "Caf\xC3\xA9\nby Ren\xC3\xA9\n#d\n  0:   #FFFFFF  white\n"
              "  B:*  #FF0000  b\n: rows\n1B\n\n: columns\n1B\n");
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

// What a .g file says reads back: the same size, colours, runs, title (as UTF-8) and notes.
TEST(GText, ReadsBackToTheSamePuzzle) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 500; ++trial) {
        const Puzzle puzzle = RandomWritablePuzzle(random);
        const std::string text = GText(puzzle);
        const Puzzle read = ReadG(text);
        testing::ExpectReadBackAlike(read, puzzle, text);
        EXPECT_EQ(read.notes, puzzle.notes) << text;
        for (const auto* lines : {&read.columns, &read.rows}) {
            for (const HintLine& line : *lines) EXPECT_FALSE(line.runs.empty()) << text;
        }
    }
}

// The file as a reader to nonogrid's rules takes it, stricter than ReadGFile: comment lines, a
// `#d` table of `C:S  #RRGGBB  name` lines with `0` white and every name its own, `: rows` and
// `: columns` spelt so, then clue lines alone to the end. A table of white and black alone is
// black and white, with bare lengths; else every length has a declared colour character. Each
// line's runs as "2#E63946 1#000000"; a failure says what breaks the rules.
struct StrictG {
    std::vector<std::string> rows;
    std::vector<std::string> columns;
};

StrictG ReadStrictly(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) throw std::runtime_error("no line end after the last line");
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    size_t k = 0;
    while (k < lines.size() && lines[k] != "#d") {
        if (lines[k].starts_with(':') || lines[k].starts_with('#')) {
            throw std::runtime_error("a mark before the table: " + lines[k]);
        }
        ++k;
    }
    if (k == 0 || k == lines.size()) throw std::runtime_error("no comment line and then #d");
    const std::regex entry(R"(  (\S):(.)  (#[0-9A-F]{6})  ([a-z0-9]+))");
    std::map<char, std::string> rgbs;
    std::set<std::string> names;
    std::smatch match;
    for (++k; k < lines.size() && std::regex_match(lines[k], match, entry); ++k) {
        if (!names.insert(match[4]).second) throw std::runtime_error("a name twice: " + lines[k]);
        rgbs[match.str(1)[0]] = match[3];
    }
    if (rgbs['0'] != "#FFFFFF" || !names.contains("white")) {
        throw std::runtime_error("no white 0");
    }
    bool blackAndWhite = names == std::set<std::string>{"white", "black"};
    auto section = [&](const char* mark, std::vector<std::string>& clues, bool last) {
        if (k == lines.size() || lines[k] != mark)
            throw std::runtime_error(std::string("no ") + mark);
        for (++k; k < lines.size() && (last || lines[k] != ": columns"); ++k) {
            std::string runs;
            std::istringstream words(lines[k]);
            for (std::string word; words >> word;) {
                size_t digits = word.find_first_not_of("0123456789");
                char character = digits == std::string::npos ? '1' : word[digits];
                if (digits == 0 || (digits != std::string::npos && digits + 1 != word.size()) ||
                    (blackAndWhite != (digits == std::string::npos)) || !rgbs.contains(character) ||
                    character == '0') {
                    throw std::runtime_error("no run: " + word);
                }
                runs += (runs.empty() ? "" : " ") + word.substr(0, digits) + rgbs[character];
            }
            clues.push_back(runs);
        }
    };
    StrictG read;
    section(": rows", read.rows, false);
    section(": columns", read.columns, true);
    return read;
}

std::vector<std::string> RunsByRgb(const Puzzle& puzzle, const std::vector<HintLine>& lines) {
    std::vector<std::string> clues;
    for (const HintLine& line : lines) {
        std::string runs;
        for (Run run : line.shownRuns()) {
            runs += (runs.empty() ? "" : " ") + std::to_string(run.length) +
                    HexRgb(puzzle.colours[run.colour - 1].rgb);
        }
        clues.push_back(runs);
    }
    return clues;
}

TEST(GText, WritesWhatAReaderToNonogridsRulesReadsToTheSameClues) {
    std::mt19937 random(11);
    for (int trial = 0; trial < 300; ++trial) {
        Puzzle puzzle = RandomWritablePuzzle(random);
        // Codes of every kind, the background's name among them.
        const char* codes[] = {"WHITE", "BLACK", "R", "", "R2", "a b", "COLOUR2"};
        for (Colour& colour : puzzle.colours) colour.code = codes[random() % 7];
        const std::string text = GText(puzzle);
        StrictG read;
        ASSERT_NO_THROW(read = ReadStrictly(text)) << text;
        EXPECT_EQ(read.rows, RunsByRgb(puzzle, puzzle.rows)) << text;
        EXPECT_EQ(read.columns, RunsByRgb(puzzle, puzzle.columns)) << text;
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
