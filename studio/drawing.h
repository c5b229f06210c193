#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/picture_hints.h"
#include "model/puzzle.h"

namespace hintloom {

// What Studio edits: a picture and the puzzle around it (title, number, colours, credits, notes and
// the hints). The hints follow the picture once it is edited; until then they are those of the
// file it was opened from, which may give no picture at all.
struct Drawing {
    Puzzle puzzle;
    std::vector<uint8_t> picture;  // width * height, row-major: 0 empty, else the colour number
    // Why the picture's hints cannot be written, or empty: the lines with a run longer than a
    // hint holds, which get no hints.
    std::string hintProblem;
    // The hints are the document, typed in or read from hints that give no whole picture; the
    // picture shows only what line logic decides of them, and painting asks before its own hints
    // replace them.
    bool hintsLead = false;

    int width() const { return puzzle.width; }
    int height() const { return puzzle.height; }
    size_t IndexOf(int row, int column) const {
        return static_cast<size_t>(row) * static_cast<size_t>(puzzle.width) +
               static_cast<size_t>(column);
    }
    uint8_t At(int row, int column) const { return picture[IndexOf(row, column)]; }
    bool Contains(int row, int column) const {
        return row >= 0 && column >= 0 && row < puzzle.height && column < puzzle.width;
    }

    bool operator==(const Drawing&) const = default;
};

// The sides of the grid a row or column is added at or taken from.
enum class Side { Top, Bottom, Left, Right };

inline constexpr int kLargestCanvasSide = 999;

// An empty drawing of the given size with `colours` colours coded A, B, C..., black first.
Drawing NewDrawing(int width, int height, int colours);

// Why the hints cannot be written: the first line a hint cannot hold, and how many more there
// are; empty for none.
std::string HintProblem(const std::vector<OverlongRun>& overlong);
std::string HintProblem(const OverlongRun& first, size_t others);

// Sets the hints to the picture's, and hintProblem to what they cannot hold; they lead no longer.
void RebuildHints(Drawing& drawing);

// `count` empty lines more at `side`, or fewer for a negative count; a side keeps at least one
// and grows to kLargestCanvasSide at most.
void Grow(Drawing& drawing, Side side, int count);

// Removes colour `number` (1-based): its squares become empty and later colours move down.
void RemoveColour(Drawing& drawing, int number);
// A new colour after the others, with a free code; at most kMaxColours.
void AddColour(Drawing& drawing, const std::array<int16_t, 3>& rgb);

// The squares a flood from (row, column) over its colour reaches, four ways.
std::vector<size_t> FloodFrom(const Drawing& drawing, int row, int column);

// The squares on the straight line from one square to another, both included.
std::vector<size_t> LineBetween(const Drawing& drawing, int fromRow, int fromColumn, int toRow,
                                int toColumn);

// The puzzle as a description and a puzzle file hold it: every line without runs given its 0. A
// Failure with the hint problem, if any.
Puzzle PuzzleToWrite(const Drawing& drawing);

// Gives colours without a code (a puzzle file keeps none) the first free letters.
void CodeUncodedColours(Puzzle& puzzle);

}  // namespace hintloom
