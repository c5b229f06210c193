#pragma once

#include <optional>
#include <string_view>

#include "model/puzzle.h"

namespace hintloom {

// A clue's number as the imported formats write it: up to six decimal digits, nothing else.
std::optional<int> WholeNumber(std::string_view text);

// Gives every line without runs a run of length 0, as a description writes an empty line.
void WriteEmptyLinesAsZero(Puzzle& puzzle);

}  // namespace hintloom
