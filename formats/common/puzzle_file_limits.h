#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "model/picture_hints.h"  // WhyNotRunLength, which the readers give too
#include "model/puzzle.h"

namespace hintloom {

// A Failure, naming the puzzle's source and the line that gave the value, when a puzzle read from
// another format holds more than a puzzle file can: a column or row of more than kMostRuns runs,
// or a title or number of more than kLongestText bytes. Refused on reading, since no description
// made of it could be converted.
void RequirePuzzleFileLimits(const Puzzle& puzzle);

// The Failure RequirePuzzleFileLimits would throw, or none, for a reader that probes.
std::optional<Failure> PuzzleFileLimitFault(const Puzzle& puzzle);

// Why a column or row of `runs` runs, more than kMostRuns, cannot be held: "has 16384 runs; a
// puzzle file holds at most 16383 in a column or row".
std::string WhyNotRunCount(size_t runs);

}  // namespace hintloom
