#pragma once

// What every importer's fuzz target asks of the puzzles it reads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/source.h"
#include "conversion/write_it.h"
#include "formats/common/imported.h"
#include "formats/description/writer.h"
#include "fuzz_check.h"
#include "model/puzzle.h"

namespace hintloom::fuzzing {

// The puzzles `read` gives of the fuzz input, read as the file `name`; none where it refuses the
// input, which it must do with a reason a person can act on (and what `checkFailure` asks).
template <typename Read>
std::optional<std::vector<ImportedPuzzle>> ReadOrRefused(
    const uint8_t* data, size_t size, const std::string& name, Read read,
    void (*checkFailure)(const Failure&) = nullptr) {
    TextSource source =
        TextSource::FromText(name, std::string(reinterpret_cast<const char*>(data), size));
    try {
        return read(source);
    } catch (const Failure& failure) {
        RequireReason(failure.reason());
        if (checkFailure) checkFailure(failure);
        return std::nullopt;
    }
}

// The shape a puzzle file needs: a size, 1 to 9 colours, a hint line of runs in those colours for
// every column and row (an empty one a run of length 0) that its text can hold, and a title of one
// line that fits too, as does the number.
inline void RequireImportedShape(const Puzzle& puzzle) {
    Require(puzzle.width >= 1 && puzzle.height >= 1, "a positive size");
    Require(!puzzle.colours.empty() && puzzle.colours.size() <= kMaxColours, "1 to 9 colours");
    Require(puzzle.columns.size() == static_cast<size_t>(puzzle.width) &&
                puzzle.rows.size() == static_cast<size_t>(puzzle.height),
            "a hint line for every column and row");
    for (const auto* lines : {&puzzle.columns, &puzzle.rows}) {
        for (const HintLine& line : *lines) {
            Require(!line.runs.empty(), "an empty line is a run of length 0");
            Require(line.runs.size() <= kMostRuns, "no more runs than a hint text holds");
            for (Run run : line.runs) {
                Require(run.colour >= 1 && run.colour <= puzzle.colours.size(),
                        "every run in a colour of the puzzle");
            }
        }
    }
    Require(puzzle.title.find_first_of("\r\n") == std::string::npos, "a title of one line");
    Require(puzzle.title.size() <= kLongestText && puzzle.number.size() <= kLongestText,
            "a title and a number that a puzzle file holds");
}

inline void RequireSameClues(const Puzzle& read, const Puzzle& puzzle, const std::string& what) {
    Require(read.columns.size() == puzzle.columns.size() && read.rows.size() == puzzle.rows.size(),
            what + " has the same size");
    for (size_t k = 0; k < puzzle.columns.size(); ++k) {
        Require(read.columns[k].runs == puzzle.columns[k].runs,
                what + " has the same column clues");
    }
    for (size_t k = 0; k < puzzle.rows.size(); ++k) {
        Require(read.rows[k].runs == puzzle.rows[k].runs, what + " has the same row clues");
    }
}

inline void RequireSameColours(const Puzzle& read, const Puzzle& puzzle, const std::string& what) {
    Require(read.colours.size() == puzzle.colours.size(), what + " has as many colours");
    for (size_t c = 0; c < puzzle.colours.size(); ++c) {
        Require(read.colours[c].rgb == puzzle.colours[c].rgb, what + " has the same colours");
    }
}

// An imported puzzle is written as a description that reads back to the same clues. Huge grids
// are what a fuzz run cannot take, so they are left out.
inline void RequireDescribed(const Puzzle& puzzle) {
    if (int64_t{puzzle.width} * puzzle.height > 4096) return;
    std::string text;
    try {
        text = DescriptionText(puzzle);
    } catch (const Failure& failure) {
        Require(false, std::string("an imported puzzle is described: ") + failure.what());
    }
    Description described = ReadDescription(TextSource::FromText("fuzz.txt", text));
    RequireSameClues(described.puzzle, puzzle, "the description");
}

}  // namespace hintloom::fuzzing
