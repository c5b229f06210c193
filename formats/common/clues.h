#pragma once

#include <string_view>
#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// Gives every line without runs a run of length 0, as a description writes an empty line.
void WriteEmptyLinesAsZero(Puzzle& puzzle);

// The words of a clue line: spaces, tabs and commas part them, since many files part lengths by
// spaces where their format says commas.
std::vector<std::string_view> ClueWords(std::string_view line);

}  // namespace hintloom
