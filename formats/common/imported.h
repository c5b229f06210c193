#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/common/warning.h"
#include "model/puzzle.h"

namespace hintloom {

struct ImportedPuzzle {
    Puzzle puzzle;
    std::vector<Warning> warnings;
    // The picture the file gives beside the clues (a .non goal, an XML goal or solution, the
    // squares of a pixel or character picture), row-major, 0 empty, else the colour number, when
    // it gives the clues; empty otherwise.
    std::vector<uint8_t> goal;
};

}  // namespace hintloom
