#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "model/puzzle.h"
#include "workbench/remedies.h"

namespace hintloom {

// The one picture the hints give, row by row (0 empty, else the colour number), for a format that
// holds pictures rather than clues; a Failure naming the puzzle's source says why there is none
// to write. Solved within `timeLimit`.
std::vector<uint8_t> UniquePicture(const Puzzle& puzzle, std::chrono::milliseconds timeLimit,
                                   const Remedies& remedies);

// The puzzle's picture as a plain character picture.
std::string CharGridOfSolution(const Puzzle& puzzle, std::chrono::milliseconds timeLimit,
                               const Remedies& remedies);

// The puzzle as a web page that plays it, for a puzzle of one picture only, since the page checks
// a grid by its clues.
std::string HtmlPageOfSolution(const Puzzle& puzzle, std::chrono::milliseconds timeLimit,
                               const Remedies& remedies);

}  // namespace hintloom
