#pragma once

#include <cstdint>
#include <vector>

#include "model/puzzle.h"
#include "render/render.h"

namespace hintloom {

// A square of the grid, 0-based.
struct GridSquare {
    int row = 0;
    int column = 0;

    bool operator==(const GridSquare&) const = default;
};

// The strength of the best suggested edit of a square, kStrongestSuggestion for the best; 0 none.
inline constexpr uint8_t kStrongestSuggestion = 10;

// What is laid over the sheet: each a width * height mask, or empty for none.
struct GridMarks {
    std::vector<bool> open;  // left open by line logic: a grey dot
    // As the clue sheet outlines and marks them, and drawn by it: the squares not the same in every
    // picture, and the lines that cannot fit or contradict each other.
    std::vector<uint8_t> ambiguous;
    std::vector<SheetLine> highlighted;
    std::vector<uint8_t> suggested;  // a square whose edit helps: tinted, the stronger the better
};

}  // namespace hintloom
