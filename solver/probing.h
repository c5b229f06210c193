#pragma once

#include <cstdint>
#include <vector>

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
//
// A Prober keeps, from one call to the next, which lines each square's probes read: while none of
// them has changed since, probing the square again would give what it gave, and it is not probed.
// The grid may change in between (a guess, or one taken back): its lines' stamps tell. A grid of
// very many squares keeps no notes.
class Prober {
  public:
    Prober(GridState& grid, Propagation& propagation, SolveCounters& counters,
           const Deadline& deadline, FoundPictures& found);

    Outcome Probe(size_t& best);

  private:
    Outcome Sweep(bool& learnt, size_t& best);
    Outcome ProbeSquare(size_t square, bool& learnt, uint64_t& score, size_t& settled);
    void Note(size_t mark, size_t standing);
    Outcome KeepWhatAllImply(size_t standing, bool& learnt);
    // Whether no line the square's last probes read has changed since.
    bool Unchanged(size_t square) const;

    GridState& grid_;
    Propagation& propagation_;
    SolveCounters& counters_;
    const Deadline& deadline_;
    FoundPictures& found_;
    // Per square, for the square being probed: the union of what the values so far implied, and
    // how many of them changed it (only those changed by every one count).
    std::vector<Domain> implied_;
    std::vector<uint32_t> impliedBy_;
    std::vector<uint64_t> seenIn_;  // the last probe that noted the square
    uint64_t probe_ = 0;
    std::vector<size_t> touched_;  // squares the first value standing changed
    // Per square, where notes are kept, from its last probes: the grid's clock before them
    // (kNever for none), their score, the most squares one of them settled (one that settles
    // every open square completes a picture, and is made again), and the lines they read,
    // `words_` words a square, the line number wrapping around.
    static constexpr uint64_t kNever = UINT64_MAX;
    size_t lines_;
    size_t words_;
    std::vector<uint64_t> probedAt_;
    std::vector<uint64_t> scores_;
    std::vector<uint32_t> settled_;
    std::vector<uint64_t> read_;
};

// Probing by a Prober of its own.
Outcome Probe(GridState& grid, Propagation& propagation, SolveCounters& counters,
              const Deadline& deadline, FoundPictures& found, size_t& best);

}  // namespace hintloom
