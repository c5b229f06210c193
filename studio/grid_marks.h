#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// A rectangle of squares, 0-based; empty when its height or width is 0.
struct GridRect {
    int row = 0;
    int column = 0;
    int height = 0;
    int width = 0;

    bool Contains(GridSquare square) const {
        return square.row >= row && square.column >= column && square.row < row + height &&
               square.column < column + width;
    }
    bool operator==(const GridRect&) const = default;
};

// The rectangle with these two squares at opposite corners.
inline GridRect Spanning(GridSquare from, GridSquare to) {
    return {std::min(from.row, to.row), std::min(from.column, to.column),
            std::abs(to.row - from.row) + 1, std::abs(to.column - from.column) + 1};
}

// What the last change of a drawing touched: the squares and hint lines a paint or its undo set,
// or all of it.
struct DrawingChange {
    bool whole = true;
    std::vector<uint32_t> squares;
    std::vector<uint32_t> rows;
    std::vector<uint32_t> columns;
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

    bool operator==(const GridMarks&) const = default;
};

}  // namespace hintloom
