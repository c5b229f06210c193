#pragma once

#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// A square of the grid, 0-based.
struct GridSquare {
    int row = 0;
    int column = 0;

    bool operator==(const GridSquare&) const = default;
};

// A column or row whose clue is to stand out, 0-based.
struct ClueLine {
    Axis axis = Axis::Columns;
    int index = 0;
};

// What is laid over the sheet: each a width * height mask, or empty for none.
struct GridMarks {
    std::vector<bool> open;       // left open by line logic: a grey dot
    std::vector<bool> ambiguous;  // differing between pictures: outlined
    std::vector<ClueLine> highlighted;
};

}  // namespace hintloom
