#pragma once

#include <cstdint>
#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// Gives `puzzle`, whose width and height are set, the clues of `picture`, row by row (0 empty,
// else the colour number), an empty line as a run of length 0. A Failure naming the puzzle's
// source when a line holds a run or runs a puzzle file cannot: at the row's line of `rowLines`
// (a column at the first row's), or, where the picture has no lines (`rowLines` empty), naming
// the row or column.
void SetCluesOfPicture(Puzzle& puzzle, const std::vector<uint8_t>& picture,
                       const std::vector<int>& rowLines);

}  // namespace hintloom
