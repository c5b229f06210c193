#include "workbench/formats.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/random_puzzle.h"

namespace hintloom {
namespace {

// Notes as authors and other tools write them, many of which begin as a line of another format.
const std::string kNotePieces[] = {
    "title \"Cat\"",   "catalogue \"42\"",
    "license CC-BY",   "width 3",
    "height 12",       "goal \"0110\"",
    "color a #FF0000", "rows 5",
    "columns",         "rows",
    "by Jan",          "copyright 2026",
    "maxrule",         "; remark",
    "A note",          "",
    "  indented",      "x: y",
    "Columns:",        "TITLE Heart",
};

// A random puzzle that every format can write: parts within a byte, a run in every line, and a
// few notes.
Puzzle RandomExportablePuzzle(std::mt19937& random) {
    Puzzle puzzle = testing::RandomPuzzle(random);
    for (Colour& colour : puzzle.colours) {
        for (int16_t& part : colour.rgb) part = static_cast<int16_t>((part + 256) % 256);
    }
    for (auto* lines : {&puzzle.columns, &puzzle.rows}) {
        for (HintLine& line : *lines) {
            if (line.runs.empty()) line.runs.push_back({1, 0});
        }
    }
    for (auto k = random() % 5; k > 0; --k) {
        puzzle.notes.push_back(kNotePieces[random() % std::size(kNotePieces)]);
    }
    return puzzle;
}

// Each line's squares as (RGB, length), since formats may number the colours differently.
using ShownRuns = std::vector<std::vector<std::pair<std::array<int16_t, 3>, int>>>;

ShownRuns ShownRunsOf(const Puzzle& puzzle) {
    ShownRuns shown;
    for (const auto* lines : {&puzzle.columns, &puzzle.rows}) {
        for (const HintLine& line : *lines) {
            shown.emplace_back();
            for (Run run : line.shownRuns()) {
                shown.back().emplace_back(puzzle.colours[run.colour - 1u].rgb, run.length);
            }
        }
    }
    return shown;
}

// Whatever the notes say, each export is told apart by its content and reads back to its clues.
TEST(ImportFormatFor, TellsEveryExportApartWhateverItsNotesSay) {
    std::mt19937 random(24);
    for (int trial = 0; trial < 400; ++trial) {
        const Puzzle puzzle = RandomExportablePuzzle(random);
        for (const char* name : {"non", "g", "xml"}) {
            const std::string text = ExportFormatNamed(name).write(puzzle);
            const ImportFormat& format = ImportFormatFor("auto", text);
            ASSERT_STREQ(format.name, name) << text;
            std::vector<ImportedPuzzle> read =
                format.read(DescriptionSource::FromText(std::string("p.") + name, text));
            ASSERT_EQ(read.size(), 1u) << text;
            EXPECT_EQ(ShownRunsOf(read[0].puzzle), ShownRunsOf(puzzle)) << name << "\n" << text;
        }
    }
}

}  // namespace
}  // namespace hintloom
