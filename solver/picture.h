#pragma once

#include <cstdint>
#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// width * height squares, row-major (row r, column c at r * width + c): 0 empty, 1..9 a colour.
using Picture = std::vector<uint8_t>;

// Whether every column and row of `picture` gives exactly its hint's runs (those of length 0
// ignored).
bool SatisfiesHints(const Puzzle& puzzle, const Picture& picture);

// The puzzle whose hints are those of `picture`, with `colours` colours coded A, B, C...; a Failure
// when a run is longer than a hint holds. A seam for the tests and benchmarks, which make their
// puzzles of pictures; the program itself makes them through HintsOfPicture.
Puzzle PuzzleOfPicture(int width, int height, int colours, const Picture& picture);

}  // namespace hintloom
