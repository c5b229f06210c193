#pragma once

#include "solver/propagation.h"

namespace hintloom {

// Tries every value of every open square with line logic; a value that leads to a contradiction
// is ruled out. Repeats until a whole sweep rules nothing out. Consistent then means that the grid
// is narrowed as far as probing goes.
Outcome Probe(GridState& grid, Propagation& propagation, SolveCounters& counters,
              const Deadline& deadline);

}  // namespace hintloom
