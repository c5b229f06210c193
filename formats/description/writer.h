#pragma once

#include <string>

#include "model/puzzle.h"

namespace hintloom {

// The puzzle as a description that reads back to it: the same title, number, size, colours
// (explicit, in order) and runs, so that a puzzle file made from it has the same bytes. The
// colours keep their codes where no code starts with an earlier one; otherwise, and for a puzzle
// file's colours, which have none, they are coded A to I. A Failure, naming the puzzle's source,
// when the puzzle holds what a description cannot say: a line end in the title or number, or a
// column or row without runs beside others that have some.
std::string DescriptionText(const Puzzle& puzzle);

// Whether DescriptionText writes the colours with their own codes rather than A to I.
bool WritesOwnCodes(const Puzzle& puzzle);

}  // namespace hintloom
