#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hintloom {

// A multi-colour nonogram as data, whatever file it was read from or is written to.

inline constexpr int kMaxColours = 9;
// What a puzzle file can hold: runs of 0..255 squares, and 1..32767 columns and rows.
inline constexpr int kLongestRun = 255;
inline constexpr int kLargestSide = 32767;
// A puzzle file keeps the title, the number and each line's runs, two bytes a run, in a text of
// at most 32767 bytes.
inline constexpr size_t kLongestText = 32767;
inline constexpr size_t kMostRuns = kLongestText / 2;

// One run of a hint: its colour number (1 for the first colour) and its length in squares. Two
// bytes, in the order a puzzle file stores them, so that a line's runs are written as one block.
struct Run {
    uint8_t colour = 1;
    uint8_t length = 0;

    bool operator==(const Run&) const = default;
};
static_assert(sizeof(Run) == 2, "a line's runs are stored as byte pairs");

// A colour as defined: its code in hint lines (upper case) and its red, green and blue parts.
// The parts are kept as written, even outside 0..255, since a puzzle file packs whatever is given.
struct Colour {
    std::string code;
    std::array<int16_t, 3> rgb{};
    int sourceLine = 0;  // the line that defined it, or 0

    bool operator==(const Colour&) const = default;
};

// The hints of one column (top to bottom) or one row (left to right), in the order given; runs of
// length 0 are kept, as they are written, since a puzzle file stores them too.
struct HintLine {
    std::vector<Run> runs;
    int sourceLine = 0;  // the line of the description it was read from, or 0

    // The runs that the line's squares must show: a run of length 0 stands for none. A copy
    // rather than a filtered view, which clang 14 (the fuzz build's) cannot compile over
    // GCC 12's library.
    std::vector<Run> shownRuns() const {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.length > 0) shown.push_back(run);
        }
        return shown;
    }

    bool operator==(const HintLine&) const = default;
};

// The columns or the rows: the two hint sections, and the two kinds of line.
enum class Axis { Columns, Rows };

// Where a puzzle's values were read from, so that a failure found later can name the line;
// 0 where no line set a value.
struct SourceLines {
    int title = 0;
    int number = 0;
    int width = 0;
    int height = 0;

    bool operator==(const SourceLines&) const = default;
};

struct Puzzle {
    std::string title;
    std::string number;           // a text, such as "12a"
    int16_t width = 0;            // columns
    int16_t height = 0;           // rows
    std::vector<Colour> colours;  // colour number c is colours[c - 1]
    std::vector<HintLine> columns;
    std::vector<HintLine> rows;
    std::vector<std::string> notes;  // lines about the puzzle, such as its author and copyright
    std::string source;              // how failures name the file it came from
    SourceLines sourceLines;

    bool operator==(const Puzzle&) const = default;
};

}  // namespace hintloom
