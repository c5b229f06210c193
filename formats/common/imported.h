#pragma once

#include <string>
#include <vector>

#include "formats/common/warning.h"
#include "model/puzzle.h"

namespace hintloom {

struct ImportedPuzzle {
    Puzzle puzzle;
    std::vector<Warning> warnings;
};

}  // namespace hintloom
