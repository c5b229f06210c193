#include "solver/bit_line_solver.h"

#include <array>
#include <cstdint>

namespace hintloom {
namespace {

// A line of more squares than a word holds, as `W` words, least significant first: the operations
// the sweep needs, each word by word, a carry or a shift passing from one word to the next.
template <size_t W>
struct Wide {
    std::array<uint64_t, W> words{};

    static Wide One() {
        Wide one;
        one.words[0] = 1;
        return one;
    }
    bool Test(size_t bit) const { return (words[bit / 64] >> (bit % 64) & 1u) != 0; }

    friend Wide operator&(Wide a, const Wide& b) {
        for (size_t w = 0; w < W; ++w) a.words[w] &= b.words[w];
        return a;
    }
    friend Wide operator|(Wide a, const Wide& b) {
        for (size_t w = 0; w < W; ++w) a.words[w] |= b.words[w];
        return a;
    }
    friend Wide operator^(Wide a, const Wide& b) {
        for (size_t w = 0; w < W; ++w) a.words[w] ^= b.words[w];
        return a;
    }
    friend Wide operator+(Wide a, const Wide& b) {
        uint64_t carry = 0;
        for (size_t w = 0; w < W; ++w) {
            const uint64_t sum = a.words[w] + b.words[w];
            const uint64_t total = sum + carry;
            carry = static_cast<uint64_t>(sum < a.words[w]) | static_cast<uint64_t>(total < sum);
            a.words[w] = total;
        }
        return a;
    }
    friend Wide operator<<(const Wide& a, size_t shift) {
        Wide shifted;
        const size_t whole = shift / 64;
        const size_t part = shift % 64;
        for (size_t w = W; w-- > whole;) {
            uint64_t word = a.words[w - whole] << part;
            if (part != 0 && w > whole) word |= a.words[w - whole - 1] >> (64 - part);
            shifted.words[w] = word;
        }
        return shifted;
    }
    friend Wide operator>>(const Wide& a, size_t shift) {
        Wide shifted;
        const size_t whole = shift / 64;
        const size_t part = shift % 64;
        for (size_t w = 0; w + whole < W; ++w) {
            uint64_t word = a.words[w + whole] >> part;
            if (part != 0 && w + whole + 1 < W) word |= a.words[w + whole + 1] << (64 - part);
            shifted.words[w] = word;
        }
        return shifted;
    }
};

uint64_t OneOf(uint64_t) { return 1; }
template <size_t W>
Wide<W> OneOf(const Wide<W>&) {
    return Wide<W>::One();
}

bool Test(uint64_t bits, size_t bit) { return (bits >> bit & 1u) != 0; }
template <size_t W>
bool Test(const Wide<W>& bits, size_t bit) {
    return bits.Test(bit);
}

// Bit `bit` of `bits` as 0 or 1, and made 1 where `on` is: without a branch, as square by square
// it is in the hottest loop of a colour line.
unsigned BitOf(uint64_t bits, size_t bit) { return static_cast<unsigned>(bits >> bit & 1u); }
template <size_t W>
unsigned BitOf(const Wide<W>& bits, size_t bit) {
    return BitOf(bits.words[bit / 64], bit % 64);
}
void AddBit(uint64_t& bits, size_t bit, unsigned on) { bits |= uint64_t{on} << bit; }
template <size_t W>
void AddBit(Wide<W>& bits, size_t bit, unsigned on) {
    AddBit(bits.words[bit / 64], bit % 64, on);
}

// Bit p of a set of positions stands for the boundary before square p (0..n); bit i of a set of
// squares for square i.

// Every position reachable from `from` by stepping over squares that may be empty: from p to
// p + 1 when square p is in `empty`. Adding `empty` carries each seed to the end of its stretch.
template <typename Bits>
Bits OverEmpty(const Bits& from, const Bits& empty) {
    return from | (((from & empty) + empty) ^ empty);
}

// The squares s from which `length` squares on are all in `filled`.
template <typename Bits>
Bits WindowsOf(const Bits& filled, size_t length) {
    Bits windows = filled;
    for (size_t t = 1; t < length; ++t) windows = windows & (filled >> t);
    return windows;
}

// The squares covered by a run of `length` starting at any of `starts`.
template <typename Bits>
Bits Covered(const Bits& starts, size_t length) {
    Bits covered{};
    for (size_t t = 0; t < length; ++t) covered = covered | (starts << t);
    return covered;
}

uint64_t ReversedWord(uint64_t bits) {
    bits = ((bits >> 1) & 0x5555555555555555u) | ((bits & 0x5555555555555555u) << 1);
    bits = ((bits >> 2) & 0x3333333333333333u) | ((bits & 0x3333333333333333u) << 2);
    bits = ((bits >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((bits & 0x0F0F0F0F0F0F0F0Fu) << 4);
    return __builtin_bswap64(bits);
}

// Bit i as bit width - 1 - i, for the sweep from the line's end.
uint64_t Reversed(uint64_t bits, size_t width) { return ReversedWord(bits) >> (64 - width); }
template <size_t W>
Wide<W> Reversed(const Wide<W>& bits, size_t width) {
    Wide<W> reversed;
    for (size_t w = 0; w < W; ++w) reversed.words[W - 1 - w] = ReversedWord(bits.words[w]);
    return reversed >> (64 * W - width);
}

// The most squares a line of `Bits` takes: its positions 0..n must fit.
template <typename Bits>
constexpr size_t kLongestOf = sizeof(Bits) * 8 - 1;

template <typename Bits, size_t MostRuns>
struct Sweep {
    // reached[j]: positions p such that runs 0..j-1 fit squares [0, p); starts[j]: the starts of
    // run j that runs 0..j-1 allow before it.
    std::array<Bits, MostRuns + 1> reached;
    std::array<Bits, MostRuns> starts;
};

// A line of n squares of one colour has at most (n + 1) / 2 runs; of several, as runs of two
// colours may touch, at most n, which is kLongestOf<Bits>.
template <typename Bits>
constexpr size_t kMostOneColourRuns = kLongestOf<Bits> / 2 + 1;

// Runs taken in order from the line's start, run j on the squares `filledOf(j)` may take. Where
// `gapBefore(j)`, as where two runs have one colour, run j may start only past an empty square
// after run j - 1's end.
template <typename Bits, size_t MostRuns, typename LengthOf, typename FilledOf, typename GapBefore>
void SweepForward(size_t k, LengthOf lengthOf, const Bits& empty, FilledOf filledOf,
                  GapBefore gapBefore, Sweep<Bits, MostRuns>& sweep) {
    Bits reached = OverEmpty(OneOf(empty), empty);
    Bits startable = reached;
    sweep.reached[0] = reached;
    for (size_t j = 0; j < k; ++j) {
        const size_t length = lengthOf(j);
        const Bits starts = startable & WindowsOf(filledOf(j), length);
        sweep.starts[j] = starts;
        const Bits ends = starts << length;
        const Bits pastGap = OverEmpty((ends & empty) << 1, empty);
        reached = ends | pastGap;
        sweep.reached[j + 1] = reached;
        startable = j + 1 < k && gapBefore(j + 1) ? pastGap : reached;
    }
}

// The squares run j covers in some placement, as the sweeps from both ends allow its starts.
template <typename Bits, size_t MostRuns>
Bits CoveredByRun(std::span<const Run> runs, size_t j, size_t n,
                  const Sweep<Bits, MostRuns>& forward, const Sweep<Bits, MostRuns>& backward) {
    const size_t length = runs[j].length;
    // A reversed start s' is the square n - s' - length from the line's start.
    const Bits fromEnd = Reversed(backward.starts[runs.size() - 1 - j], n) >> (length - 1);
    return Covered(forward.starts[j] & fromEnd, length);
}

// Square i is empty when runs 0..j-1 fit before it and runs j..k-1 after it, for some j.
template <typename Bits, size_t MostRuns>
Bits CanBeEmpty(size_t k, size_t n, const Sweep<Bits, MostRuns>& forward,
                const Sweep<Bits, MostRuns>& backward) {
    Bits canEmpty{};
    for (size_t j = 0; j <= k; ++j) {
        const Bits after = Reversed(backward.reached[k - j], n + 1);  // runs j..k-1 fit [p, n)
        canEmpty = canEmpty | (forward.reached[j] & (after >> 1));
    }
    return canEmpty;
}

// The line narrowed in place: `empty` and `filled` become the squares that some placement leaves
// empty and fills.
template <typename Bits>
bool SolveBits(std::span<const Run> runs, size_t n, Bits& empty, Bits& filled) {
    const size_t k = runs.size();
    if (n > kLongestOf<Bits> || k > (n + 1) / 2) return false;  // cannot fit, or beyond the word
    for (const Run& run : runs) {
        if (run.length > n) return false;
    }
    Sweep<Bits, kMostOneColourRuns<Bits>> forward;
    Sweep<Bits, kMostOneColourRuns<Bits>> backward;
    auto always = [](size_t) { return true; };
    SweepForward(
        k, [&](size_t j) { return size_t{runs[j].length}; }, empty, [&](size_t) { return filled; },
        always, forward);
    if (!Test(forward.reached[k], n)) return false;
    const Bits reversedFilled = Reversed(filled, n);
    SweepForward(
        k, [&](size_t j) { return size_t{runs[k - 1 - j].length}; }, Reversed(empty, n),
        [&](size_t) { return reversedFilled; }, always, backward);

    Bits canFill{};
    for (size_t j = 0; j < k; ++j) canFill = canFill | CoveredByRun(runs, j, n, forward, backward);
    empty = CanBeEmpty(k, n, forward, backward) & empty;
    filled = canFill;
    return true;
}

// SolveOneColourLine on `Bits` wide enough for the line.
template <typename Bits>
bool SolveCellsAsBits(std::span<const Run> runs, std::span<Domain> cells) {
    const unsigned colour = runs.empty() ? 1u : runs[0].colour;
    Bits empty{};
    Bits filled{};
    Bits square = OneOf(empty);
    for (size_t i = 0; i < cells.size(); ++i, square = square << 1) {
        if ((cells[i] & 1u) != 0) empty = empty | square;
        if ((unsigned{cells[i]} >> colour & 1u) != 0) filled = filled | square;
    }
    if (!SolveBits(runs, cells.size(), empty, filled)) return false;
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i] =
            static_cast<Domain>((Test(empty, i) ? 1u : 0u) | (Test(filled, i) ? 1u << colour : 0u));
    }
    return true;
}

// SolveColourLine on `Bits` wide enough for the line.
template <typename Bits>
bool SolveColourCells(std::span<const Run> runs, std::span<Domain> cells) {
    const size_t n = cells.size();
    const size_t k = runs.size();
    if (n > kLongestOf<Bits> || k > n) return false;  // beyond the words, or cannot fit
    for (const Run& run : runs) {
        if (run.length > n) return false;
    }
    // The values the runs have, empty first: the squares are read and written for those alone.
    std::array<uint8_t, kMaxColours + 1> values{};
    size_t valueCount = 1;
    Domain used = 1;
    for (const Run& run : runs) {
        if ((used >> run.colour & 1u) != 0) continue;
        used = static_cast<Domain>(used | DomainOf(run.colour));
        values[valueCount++] = run.colour;
    }
    std::array<Bits, kMaxColours + 1> may{};  // the squares that may take each value
    for (size_t i = 0; i < n; ++i) {
        for (size_t v = 0; v < valueCount; ++v) {
            AddBit(may[values[v]], i, unsigned{cells[i]} >> values[v] & 1u);
        }
    }
    const Bits empty = may[0];
    std::array<Bits, kMaxColours + 1> mayReversed{};
    for (size_t v = 1; v < valueCount; ++v) mayReversed[values[v]] = Reversed(may[values[v]], n);
    Sweep<Bits, kLongestOf<Bits>> forward;
    Sweep<Bits, kLongestOf<Bits>> backward;
    SweepForward(
        k, [&](size_t j) { return size_t{runs[j].length}; }, empty,
        [&](size_t j) { return may[runs[j].colour]; },
        [&](size_t j) { return runs[j - 1].colour == runs[j].colour; }, forward);
    if (!Test(forward.reached[k], n)) return false;
    // Taken from the end, run j is run k - 1 - j and the run before it run k - j.
    SweepForward(
        k, [&](size_t j) { return size_t{runs[k - 1 - j].length}; }, Reversed(empty, n),
        [&](size_t j) { return mayReversed[runs[k - 1 - j].colour]; },
        [&](size_t j) { return runs[k - j].colour == runs[k - 1 - j].colour; }, backward);

    std::array<Bits, kMaxColours + 1> canTake{};
    for (size_t j = 0; j < k; ++j) {
        Bits& taken = canTake[runs[j].colour];
        taken = taken | CoveredByRun(runs, j, n, forward, backward);
    }
    canTake[0] = CanBeEmpty(k, n, forward, backward) & empty;
    for (size_t i = 0; i < n; ++i) {
        Domain domain = 0;
        for (size_t v = 0; v < valueCount; ++v) {
            domain |= static_cast<Domain>(BitOf(canTake[values[v]], i) << values[v]);
        }
        cells[i] = domain;
    }
    return true;
}

}  // namespace

bool SolveColourLine(std::span<const Run> runs, std::span<Domain> cells) {
    if (cells.size() <= kMaxBitLine) return SolveColourCells<uint64_t>(runs, cells);
    if (cells.size() <= kLongestOf<Wide<2>>) return SolveColourCells<Wide<2>>(runs, cells);
    return SolveColourCells<Wide<4>>(runs, cells);
}

static_assert(kLongestOf<uint64_t> == kMaxBitLine);
static_assert(kLongestOf<Wide<4>> == kMaxWideBitLine);

bool SolveOneColourBits(std::span<const Run> runs, size_t n, LineBits& bits) {
    return SolveBits(runs, n, bits.empty, bits.filled);
}

bool SolveOneColourLine(std::span<const Run> runs, std::span<Domain> cells) {
    if (cells.size() <= kMaxBitLine) return SolveCellsAsBits<uint64_t>(runs, cells);
    if (cells.size() <= kLongestOf<Wide<2>>) return SolveCellsAsBits<Wide<2>>(runs, cells);
    return SolveCellsAsBits<Wide<4>>(runs, cells);
}

}  // namespace hintloom
