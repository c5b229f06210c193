#pragma once

#include <span>

#include "model/puzzle.h"
#include "solver/domain.h"

namespace hintloom {

// Narrows each of `cells` to exactly the values it takes in some placement of `runs` (in order,
// all of length > 0 and colour 1..9, one empty square at least between two runs of one colour)
// that every cell's domain allows. Returns false, leaving `cells` unspecified, when no placement
// exists. Takes O(cells * runs) time; its tables live in per-thread scratch memory.
// Lines of up to kMaxWideBitLine squares go to SolveOneColourLine where their runs have one colour
// and to SolveColourLine otherwise, the rest to the tables.
bool SolveLine(std::span<const Run> runs, std::span<Domain> cells);

// SolveLine by its tables over runs and squares, for any line.
bool SolveLineByTables(std::span<const Run> runs, std::span<Domain> cells);

}  // namespace hintloom
