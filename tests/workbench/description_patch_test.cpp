#include "workbench/description_patch.h"

#include <gtest/gtest.h>

#include <random>

#include "formats/description/writer.h"
#include "support/description_support.h"

namespace hintloom {
namespace {

using testing::Read;

// Every kind of line an author writes: notes, credits, keywords in mixed case, an unknown header
// line, hex and decimal colours with their own separators, comments and blank lines in the
// sections, indented hints. Its picture: row 1 R B B, row 2 R R -.
const std::string kHarbour =
    "; Harbour at dawn\nBy Jan Vos\nCopyright (c) 2019 Jan Vos\nLicense CC BY-SA 4.0\n"
    "Title \"Harbour\"\nnumber 7\nCatalogue: harbours\nWidth 3\nHeight 2\nColour R, 0xc0392b\n"
    "Colour B,0,0,255\nColumns\n; the left edge\n  r2\n\nb1,r1\nb1\nRows\nr1,b2\n; the "
    "bottom\nr2\n";

const std::string kPlain = "WIDTH 2\r\nHEIGHT 1\r\nCOLUMNS\r\n1\r\n0\r\nROWS\r\n1";

std::string Replaced(std::string text,
                     const std::vector<std::pair<std::string, std::string>>& replacements) {
    for (const auto& [from, to] : replacements) {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

struct PatchCase {
    const char* what;
    const std::string& original;
    std::vector<std::pair<std::string, std::string>> changes;  // the lines the edit rewrites
};

// The puzzle as the expected text says it is written, which the patch must write back exactly.
TEST(PatchedDescription, RewritesOnlyTheLinesThatSayWhatChanged) {
    const PatchCase cases[] = {
        {"nothing changed", kHarbour, {}},
        {"a square painted",
         kHarbour,
         {{"b1\nRows", "b2\nRows"}, {"; the bottom\nr2\n", "; the bottom\nr2,b1\n"}}},
        {"title and number", kHarbour, {{"\"Harbour\"", "\"Dock\""}, {"number 7", "number 7a"}}},
        {"title emptied", kHarbour, {{"\"Harbour\"", "\"\""}}},
        {"colours changed", kHarbour, {{"0xc0392b", "0xaabbcc"}, {"B,0,0,255", "B,10,0,255"}}},
        {"a colour added", kHarbour, {{"B,0,0,255\n", "B,0,0,255\nColour G, 0x00ff00\n"}}},
        {"a colour removed",
         kHarbour,
         {{"Colour B,0,0,255\n", ""}, {"b1,r1\nb1\n", "r1\n0\n"}, {"r1,b2\n", "r1\n"}}},
        {"a column added", kHarbour, {{"Width 3", "Width 4"}, {"b1\nRows", "b1\n0\nRows"}}},
        {"a row removed",
         kHarbour,
         {{"Height 2", "Height 1"},
          {"  r2\n\nb1,r1\n", "  r1\n\nb1\n"},
          {"; the bottom\nr2\n", "; the bottom\n"}}},
        {"credits changed, removed and added",
         kHarbour,
         {{"By Jan Vos", "By Ann"}, {"License CC BY-SA 4.0\n", "Source x.example/7\n"}}},
        {"a note added", kHarbour, {{"; Harbour at dawn\n", "; Harbour at dawn\n; redrawn\n"}}},
        {"a note edited", kHarbour, {{"; Harbour at dawn", "; Harbour at noon"}}},
        {"a note removed", kHarbour, {{"; Harbour at dawn\n", ""}}},
        {"a note where there was none", kPlain, {{"WIDTH 2", "; drawn in Studio\r\nWIDTH 2"}}},
        {"a colour where the default was, CR LF kept",
         kPlain,
         {{"HEIGHT 1\r\n", "HEIGHT 1\r\nCOLOUR B, 0, 0, 0\r\nCOLOUR R, 255, 0, 0\r\n"},
          {"1\r\n0\r\n", "1\r\nR1\r\n"},
          {"ROWS\r\n1", "ROWS\r\n1, R1"}}},
        {"a title and a credit where there were none",
         kPlain,
         {{"WIDTH 2", "TITLE Cat\r\nBy \"Jan \"\r\nWIDTH 2"}}},
        {"a section added",
         "WIDTH 1\nHEIGHT 1\nCOLUMNS\n 1\n",
         {{"COLUMNS\n 1\n", "COLUMNS\n 1\nROWS\n 1\n"}}},
    };
    for (const PatchCase& c : cases) {
        const std::string expected = Replaced(c.original, c.changes);
        EXPECT_EQ(PatchedDescription(c.original, Read(expected).puzzle), expected) << c.what;
    }
}

// Random edits of every kind at once: the patch reads back as the puzzle edited, and keeps what
// only a patch keeps (the line Hintloom does not read, the comments in the sections).
TEST(PatchedDescription, KeepsTheAuthorsLinesWhateverIsEdited) {
    std::mt19937 random(3);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const Puzzle original = Read(kHarbour).puzzle;
    for (int k = 0; k < 300; ++k) {
        Puzzle edited = original;
        if (below(3) == 0) edited.colours.push_back({.code = "G", .rgb = {0, 200, 0}});
        if (below(4) == 0) edited.colours[1].rgb[2] = static_cast<int16_t>(below(256));
        const auto colours = static_cast<int>(edited.colours.size());
        edited.width = static_cast<int16_t>(1 + below(5));
        edited.height = static_cast<int16_t>(1 + below(5));
        edited.columns.resize(static_cast<size_t>(edited.width));
        edited.rows.resize(static_cast<size_t>(edited.height));
        for (std::vector<HintLine>* lines : {&edited.columns, &edited.rows}) {
            for (HintLine& line : *lines) {
                if (below(2) == 0 && !line.runs.empty()) continue;
                line.runs.clear();
                for (int runs = below(3); runs > 0; --runs) {
                    line.runs.push_back({static_cast<uint8_t>(1 + below(colours)), 1});
                }
                if (line.runs.empty()) line.runs.push_back({1, 0});
            }
        }
        if (below(3) == 0) edited.title = below(2) == 0 ? "" : " spaced ";
        if (below(3) == 0) edited.credits.author = below(2) == 0 ? "" : "Ann";
        if (below(3) == 0) edited.credits.origin = "x.example";
        const std::string patched = PatchedDescription(kHarbour, edited);
        SCOPED_TRACE(patched);
        const Puzzle back = Read(patched).puzzle;
        EXPECT_EQ(back.title, edited.title);
        EXPECT_EQ(back.credits, edited.credits);
        EXPECT_EQ(back.colours.size(), edited.colours.size());
        ASSERT_EQ(back.columns.size(), edited.columns.size());
        for (size_t c = 0; c < back.columns.size(); ++c) {
            EXPECT_EQ(back.columns[c].shownRuns(), edited.columns[c].shownRuns());
        }
        ASSERT_EQ(back.rows.size(), edited.rows.size());
        for (size_t r = 0; r < back.rows.size(); ++r) {
            EXPECT_EQ(back.rows[r].shownRuns(), edited.rows[r].shownRuns());
        }
        EXPECT_NE(patched.find("\nCatalogue: harbours\n"), std::string::npos);
        EXPECT_NE(patched.find("\n; the left edge\n"), std::string::npos);
    }
}

TEST(PatchedDescription, WritesTheWholeDescriptionWhenThereIsNoneToPatch) {
    const Puzzle puzzle = Read(kHarbour).puzzle;
    for (const std::string original : {"", "<puzzle>not a description</puzzle>"}) {
        EXPECT_EQ(PatchedDescription(original, puzzle), DescriptionText(puzzle)) << original;
    }
}

}  // namespace
}  // namespace hintloom
