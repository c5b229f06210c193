#pragma once

#include <cstddef>
#include <span>

#include "model/puzzle.h"
#include "solver/domain.h"

namespace hintloom {

// The longest line SolveOneColourLine takes: its positions 0..n must fit one 64-bit word.
inline constexpr size_t kMaxBitLine = 63;

// SolveLine for a line whose runs all have one colour and that has at most kMaxBitLine squares,
// with each square's values as two bit sets (may be empty, may be filled): a few word operations
// per run instead of a table over runs and squares. Other colours are struck out, as no run
// could give them.
bool SolveOneColourLine(std::span<const Run> runs, std::span<Domain> cells);

}  // namespace hintloom
