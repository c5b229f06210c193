#pragma once

#include <vector>

#include "solver/found_pictures.h"
#include "solver/probing.h"
#include "solver/propagation.h"

namespace hintloom {

// A depth-first search: a value is set in an open square, line logic and probing run, and on a
// contradiction the next value is tried. Pictures of loose puzzles turn up after a few guesses,
// where the SAT back end first pays for its encoding. It runs in turns, holding its place in
// between, so that it can take turns with another search; while it holds a place the grid is that
// place's.
class GuessSearch {
  public:
    enum class Progress {
        Finished,  // `found` has enough pictures, or every picture there is
        Paused,    // the turn ran out
        Stopped,   // the time ran out
    };

    // `prober` probes this grid, into the `found` that every Run is given.
    GuessSearch(const LineHints& hints, GridState& grid, Propagation& propagation, Prober& prober,
                const Deadline& deadline);
    // Puts the grid back as it was when the search was made.
    ~GuessSearch();

    // Goes on until `turn` has passed, but one guess at least, so that every turn gets further.
    Progress Run(FoundPictures& found, const Deadline& turn);

  private:
    struct Guess {
        size_t square;
        size_t mark;     // the trail before any of its values was set
        Domain untried;  // values of the square not yet tried
    };

    // A consistent grid that no guess has left yet: probed, then a square to guess in chosen.
    Progress Enter(FoundPictures& found);
    size_t SquareToGuess() const;

    const LineHints& hints_;
    GridState& grid_;
    Propagation& propagation_;
    Prober& prober_;
    const Deadline& deadline_;
    size_t root_;
    std::vector<Guess> guesses_;
    bool entering_ = true;
};

}  // namespace hintloom
