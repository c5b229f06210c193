#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/puzzle.h"
#include "solver/domain.h"

namespace hintloom {

// The longest line that one 64-bit word holds, as a LineBits: its positions 0..n must fit.
inline constexpr size_t kMaxBitLine = 63;
// The longest line SolveOneColourLine takes, in four words.
inline constexpr size_t kMaxWideBitLine = 255;

// A one-colour line's squares as bit sets: square i may be empty, may be filled.
struct LineBits {
    uint64_t empty = 0;
    uint64_t filled = 0;

    bool operator==(const LineBits&) const = default;
    Domain DomainAt(size_t i, unsigned colour) const {
        return static_cast<Domain>(((empty >> i) & 1u) | (((filled >> i) & 1u) << colour));
    }
};

// SolveOneColourLine on a line of `n` squares as bit sets, narrowed in place.
bool SolveOneColourBits(std::span<const Run> runs, size_t n, LineBits& bits);

// SolveLine for a line whose runs all have one colour and that has at most kMaxWideBitLine
// squares, with each square's values as two bit sets (may be empty, may be filled), of one word
// or of as few as the line needs: a few word operations per run instead of a table over runs and
// squares. Other colours are struck out, as no run could give them.
bool SolveOneColourLine(std::span<const Run> runs, std::span<Domain> cells);

// SolveLine for a line of any colours of at most kMaxWideBitLine squares, the same sweep with a
// bit set of the squares that may take each colour, and a run let touch the one before it where
// their colours differ.
bool SolveColourLine(std::span<const Run> runs, std::span<Domain> cells);

}  // namespace hintloom
