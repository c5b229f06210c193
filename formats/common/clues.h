#pragma once

#include "model/puzzle.h"

namespace hintloom {

// Gives every line without runs a run of length 0, as a description writes an empty line.
void WriteEmptyLinesAsZero(Puzzle& puzzle);

}  // namespace hintloom
