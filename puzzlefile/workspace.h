#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzlefile/record.h"

namespace hintloom {

inline constexpr int kMaxColours = 9;

// Axis index of SquareTotals: squares counted from column hints, and from row hints.
enum class Axis { Columns = 1, Rows = 2 };

// The description line each value came from, so that a failure found later can still name it.
// 0 means the value was never set by a line.
struct SourceLines {
    int Title = 0;
    int Number = 0;
    int Width = 0;
    int Height = 0;
    std::array<int, kMaxColours + 1> Colours{};
    std::vector<int> ColumnHints;
    std::vector<int> RowHints;
};

// Everything one conversion works on; index 0 of the colour tables is never used.
struct ConversionWorkspace {
    PuzzleFileRecord Record;
    std::array<std::string, kMaxColours + 1> ColourCodes;
    std::array<std::array<int16_t, 4>, kMaxColours + 1> ColourRGB{};     // [colour][1..3] = r, g, b
    std::array<std::array<int32_t, 3>, kMaxColours + 1> SquareTotals{};  // [colour][Axis]
    SourceLines Lines;
    // The first line begins with a UTF-8 byte-order mark, so a keyword there goes unseen.
    bool StartsWithByteOrderMark = false;
};

// What a failure adds when a byte-order mark may have hidden the keyword it missed; else empty.
inline std::string ByteOrderMarkNote(const ConversionWorkspace& workspace) {
    if (!workspace.StartsWithByteOrderMark) return {};
    return "; the file starts with a UTF-8 byte-order mark, which hides the keyword on its first "
           "line: save it without the mark";
}

}  // namespace hintloom
