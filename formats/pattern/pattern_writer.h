#pragma once

#include <string>

#include "model/puzzle.h"

namespace hintloom {

// The puzzle as a descriptive game ID of the Pattern game of Simon Tatham's Portable Puzzle
// Collection, on one line: `WxH:`, then the column clues left to right and the row clues top to
// bottom, parted by `/`, each the lengths of its runs parted by `.`; a line without runs is
// empty, since the game refuses a length of 0 (`3x2:2/1//1/2`). The game knows black squares
// only, so colours, the title, the number and the notes are not written. A Failure, naming the
// puzzle's source, for a puzzle whose runs have more than one colour, and for a line whose runs
// do not fit in it, which the game refuses.
std::string PatternGameId(const Puzzle& puzzle);

}  // namespace hintloom
