#pragma once

#include "solver/found_pictures.h"
#include "solver/propagation.h"

namespace hintloom {

// Tries every value of every open square with line logic; a value that leads to a contradiction
// is ruled out. Repeats until a whole sweep rules nothing out. Consistent then means that the grid
// is narrowed as far as probing goes, or that `found` has enough pictures: a probe that completes
// the grid adds it there.
//
// `best` is then the open square whose values each settled the most squares (the product of their
// counts in the last sweep), the one to guess in, as every branch of it learns the most.
Outcome Probe(GridState& grid, Propagation& propagation, SolveCounters& counters,
              const Deadline& deadline, FoundPictures& found, size_t& best);

}  // namespace hintloom
