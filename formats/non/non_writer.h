#pragma once

#include <string>

#include "model/puzzle.h"

namespace hintloom {

// The puzzle as a .non file that ReadNonFile reads back to the same clues: the plain
// black-and-white form for a puzzle of one colour (whatever its RGB), the colour extension with a
// `color` line per colour otherwise. The number is written as `catalogue`; notes are written as
// the lines they were, except those a reader would take for the puzzle's own keys. A Failure,
// naming the puzzle's source, for what the format cannot say: an RGB component beyond 0..255, a
// line end in the title, or a column or row without runs.
std::string NonText(const Puzzle& puzzle);

// How a .non file writes its colours: the documented extension, or as Nonny writes and reads
// them (`color red FF0000 r`, runs `red: 1, 2, blue: 3`), each colour named by its code in lower
// case where that is a word of letters alone.
enum class NonDialect { Extension, Nonny };
std::string NonText(const Puzzle& puzzle, NonDialect dialect);

// NonText in Nonny's dialect.
std::string NonnyNonText(const Puzzle& puzzle);

}  // namespace hintloom
