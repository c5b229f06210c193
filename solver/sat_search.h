#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "solver/deadline.h"
#include "solver/found_pictures.h"
#include "solver/grid_state.h"
#include "solver/line_hints.h"
#include "solver/sat_encoding.h"
#include "solver/sat_solver.h"
#include "solver/solver.h"

namespace hintloom {

// The CaDiCaL SAT solver over the grid as it is when made (kept as a copy): each open square's
// values are variables, each line with open squares where its runs may start. It runs in turns,
// keeping what it learnt from one to the next, so that it can take turns with another search.
class SatBackEnd {
  public:
    enum class Progress {
        Finished,  // `found` has enough pictures, or holds every picture there is
        Paused,    // the turn ran out
        Stopped,   // the time ran out, or the encoding would outgrow its budget
    };

    SatBackEnd(const LineHints& hints, const GridState& grid, SolveCounters& counters,
               const Deadline& deadline);
    ~SatBackEnd();

    // Looks for pictures that `found` does not hold yet, each added there and then forbidden,
    // until `turn` has passed, but one conflict at least, so that every turn gets further.
    Progress Run(FoundPictures& found, const Deadline& turn);
    // The same without turns, until it finishes or the time runs out.
    Progress Run(FoundPictures& found);
    // Whether it stopped for its encoding's size, which more time does not change.
    bool outgrewBudget() const { return encoding_->TooLarge(); }

    // Disconnects the deadline and counters it was made with, so that the solver and what it
    // learnt outlive them, for another search over the same grid (encoded as `encoding()`).
    void Detach();
    SatSolver& solver() { return sat_; }
    SatEncoding& encoding() { return *encoding_; }

  private:
    class Hooks;
    const LineHints hints_;
    GridState grid_;
    std::unique_ptr<Hooks> hooks_;
    SatSolver sat_;
    std::unique_ptr<SatEncoding> encoding_;
    size_t blocked_ = 0;  // pictures of `found` already forbidden
};

// A detached SAT back end that a solve hands on, taken by the first search that goes on from it.
class KeptSatBackEnd {
  public:
    explicit KeptSatBackEnd(std::unique_ptr<SatBackEnd> sat) : sat_(std::move(sat)) {}
    // Null once taken.
    std::unique_ptr<SatBackEnd> Take();

  private:
    std::mutex mutex_;
    std::unique_ptr<SatBackEnd> sat_;
};

struct SatSearchResult {
    bool finished = false;       // `wanted` pictures found, or every picture there is
    bool outgrewBudget = false;  // unfinished because the encoding grew too large
    std::vector<Picture> pictures;
};

// The pictures within the grid's domains, up to `wanted`, from SatBackEnd without a limit.
SatSearchResult SatSearch(const LineHints& hints, const GridState& grid, SolveCounters& counters,
                          const Deadline& deadline, size_t wanted);

}  // namespace hintloom
