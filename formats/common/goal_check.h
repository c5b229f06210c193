#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// A picture a file gives beside its clues, row-major: 0 for an empty square, else the colour
// number. Which line of it first fails to give its clues, as a message about `what` ("the
// goal"): "the goal's row 3 does not give that row's clues"; nothing when every line gives them.
std::optional<std::string> GoalMismatch(const Puzzle& puzzle, const std::vector<uint8_t>& picture,
                                        const std::string& what);

}  // namespace hintloom
