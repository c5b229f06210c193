#pragma once

#include <string>
#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// Something an imported file holds that reads, but looks wrong: a goal that does not give the
// clues.
struct ImportWarning {
    int line = 0;
    std::string message;

    bool operator==(const ImportWarning&) const = default;
};

struct ImportedPuzzle {
    Puzzle puzzle;
    std::vector<ImportWarning> warnings;
};

}  // namespace hintloom
