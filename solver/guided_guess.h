#pragma once

#include <cstddef>

#include "solver/grid_state.h"
#include "solver/line_hints.h"
#include "solver/picture.h"
#include "solver/propagation.h"

namespace hintloom {

// A depth-first guess with line logic alone from where it left `grid` (consistent), each open
// square first as in `guide` (when given), giving up after `wrongGuesses` guesses that line logic
// refuted: a picture near the guide turns up in a few guesses where one is near, without the cost
// of probing or of a SAT search. True with `picture` a picture of every line not free; the grid is
// then left with every square decided, for the caller to take back.
bool GuessPicture(const LineHints& hints, GridState& grid, Propagation& propagation,
                  const Picture& guide, size_t wrongGuesses, Picture& picture);

}  // namespace hintloom
