#include "solver/bit_line_solver.h"

#include <array>
#include <cstdint>

namespace hintloom {
namespace {

using Bits = uint64_t;

// Bit p of a set of positions stands for the boundary before square p (0..n); bit i of a set of
// squares for square i.

// Every position reachable from `from` by stepping over squares that may be empty: from p to
// p + 1 when square p is in `empty`. Adding `empty` carries each seed to the end of its stretch.
Bits OverEmpty(Bits from, Bits empty) { return from | (((from & empty) + empty) ^ empty); }

// The squares s from which `length` squares on are all in `filled`.
Bits WindowsOf(Bits filled, size_t length) {
    Bits windows = filled;
    for (size_t t = 1; t < length; ++t) windows &= filled >> t;
    return windows;
}

// The squares covered by a run of `length` starting at any of `starts`.
Bits Covered(Bits starts, size_t length) {
    Bits covered = 0;
    for (size_t t = 0; t < length; ++t) covered |= starts << t;
    return covered;
}

// Bit i as bit width - 1 - i, for the sweep from the line's end.
Bits Reversed(Bits bits, size_t width) {
    bits = ((bits >> 1) & 0x5555555555555555u) | ((bits & 0x5555555555555555u) << 1);
    bits = ((bits >> 2) & 0x3333333333333333u) | ((bits & 0x3333333333333333u) << 2);
    bits = ((bits >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((bits & 0x0F0F0F0F0F0F0F0Fu) << 4);
    return __builtin_bswap64(bits) >> (64 - width);
}

struct Sweep {
    // reached[j]: positions p such that runs 0..j-1 fit squares [0, p); starts[j]: the starts of
    // run j that runs 0..j-1 allow before it.
    std::array<Bits, kMaxBitLine + 2> reached;
    std::array<Bits, kMaxBitLine + 1> starts;
};

// Runs taken in order from the line's start. Two runs need a square between them, so run j + 1
// may start only past an empty square after run j's end.
template <typename LengthOf>
void SweepForward(size_t k, LengthOf lengthOf, Bits empty, Bits filled, Sweep& sweep) {
    Bits startable = OverEmpty(1, empty);
    sweep.reached[0] = startable;
    for (size_t j = 0; j < k; ++j) {
        const size_t length = lengthOf(j);
        const Bits starts = startable & WindowsOf(filled, length);
        sweep.starts[j] = starts;
        const Bits ends = starts << length;
        startable = OverEmpty((ends & empty) << 1, empty);
        sweep.reached[j + 1] = ends | startable;
    }
}

}  // namespace

bool SolveOneColourBits(std::span<const Run> runs, size_t n, LineBits& bits) {
    const size_t k = runs.size();
    if (n > kMaxBitLine || k > (n + 1) / 2) return false;  // cannot fit, or beyond the word
    for (const Run& run : runs) {
        if (run.length > n) return false;
    }
    const Bits empty = bits.empty;
    const Bits filled = bits.filled;
    Sweep forward;
    Sweep backward;
    SweepForward(
        k, [&](size_t j) { return size_t{runs[j].length}; }, empty, filled, forward);
    if ((forward.reached[k] >> n & 1u) == 0) return false;
    SweepForward(
        k, [&](size_t j) { return size_t{runs[k - 1 - j].length}; }, Reversed(empty, n),
        Reversed(filled, n), backward);

    Bits canFill = 0;
    Bits canEmpty = 0;
    for (size_t j = 0; j < k; ++j) {
        const size_t length = runs[j].length;
        // A reversed start s' is the square n - s' - length from the line's start.
        const Bits fromEnd = Reversed(backward.starts[k - 1 - j], n) >> (length - 1);
        canFill |= Covered(forward.starts[j] & fromEnd, length);
    }
    // Square i is empty when runs 0..j-1 fit before it and runs j..k-1 after it, for some j.
    for (size_t j = 0; j <= k; ++j) {
        const Bits after = Reversed(backward.reached[k - j], n + 1);  // runs j..k-1 fit [p, n)
        canEmpty |= forward.reached[j] & (after >> 1);
    }
    bits = {.empty = canEmpty & empty, .filled = canFill};
    return true;
}

bool SolveOneColourLine(std::span<const Run> runs, std::span<Domain> cells) {
    const unsigned colour = runs.empty() ? 1u : runs[0].colour;
    LineBits bits;
    for (size_t i = 0; i < cells.size(); ++i) {
        bits.empty |= uint64_t{cells[i] & 1u} << i;
        bits.filled |= uint64_t{(unsigned{cells[i]} >> colour) & 1u} << i;
    }
    if (!SolveOneColourBits(runs, cells.size(), bits)) return false;
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = bits.DomainAt(i, colour);
    return true;
}

}  // namespace hintloom
