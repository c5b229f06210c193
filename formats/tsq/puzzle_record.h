#pragma once

#include <string>

#include "formats/tsq/record.h"
#include "model/puzzle.h"

namespace hintloom {

// The record a puzzle file holds for `puzzle`: the fixed fields set, the colours packed, every
// cell 255. A Failure, naming the colour's line, when a colour does not fit in 32 bits.
PuzzleFileRecord CompleteRecord(const Puzzle& puzzle);

// The colours' part of CompleteRecord, on its own: a conversion reports such a colour before it
// reads any hints.
void RequireColoursFit(const Puzzle& puzzle);

// Every text must fit its signed 16-bit length; a Failure names the first that does not.
void RequireTextsFit(const Puzzle& puzzle);

// The whole puzzle file for `puzzle`, in memory: for puzzles small enough to hold twice.
std::string EncodedPuzzleFile(const Puzzle& puzzle);

}  // namespace hintloom
