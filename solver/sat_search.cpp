#include "solver/sat_search.h"

namespace hintloom {

// Stops CaDiCaL at the deadline or at the end of a turn in which it met a conflict, and counts its
// conflicts: it learns one clause for each.
class SatBackEnd::Hooks : public CaDiCaL::Terminator, public CaDiCaL::Learner {
  public:
    Hooks(const Deadline& deadline, SolveCounters& counters)
        : deadline_(deadline), counters_(counters) {}
    void StartTurn(const Deadline* turn) {
        turn_ = turn;
        conflicted_ = false;
    }
    bool OutOfTime() const { return deadline_.Passed(); }
    bool terminate() override {
        return OutOfTime() || (turn_ != nullptr && conflicted_ && turn_->Passed());
    }
    bool learning(int) override {
        ++counters_.satConflicts;
        conflicted_ = true;
        return false;
    }
    void learn(int) override {}

  private:
    const Deadline& deadline_;
    SolveCounters& counters_;
    const Deadline* turn_ = nullptr;
    bool conflicted_ = false;
};

SatBackEnd::SatBackEnd(const LineHints& hints, const GridState& grid, SolveCounters& counters,
                       const Deadline& deadline)
    : hints_(hints), grid_(grid.domains()), hooks_(std::make_unique<Hooks>(deadline, counters)) {
    // CaDiCaL's lucky phases, tried before its first search, cannot be cut short: on a 25 x 25
    // grid they stretched a first turn of 4 ms to 8-10 ms.
    sat_.set("lucky", 0);
    sat_.connect_terminator(hooks_.get());
    sat_.connect_learner(hooks_.get());
    encoding_ = std::make_unique<SatEncoding>(hints_, grid_, sat_);
}

SatBackEnd::~SatBackEnd() = default;

void SatBackEnd::Detach() {
    sat_.disconnect_terminator();
    sat_.disconnect_learner();
}

std::unique_ptr<SatBackEnd> KeptSatBackEnd::Take() {
    const std::lock_guard lock(mutex_);
    return std::move(sat_);
}

SatBackEnd::Progress SatBackEnd::Run(FoundPictures& found, const Deadline& turn) {
    hooks_->StartTurn(&turn);
    const Progress progress = Run(found);
    hooks_->StartTurn(nullptr);
    return progress;
}

SatBackEnd::Progress SatBackEnd::Run(FoundPictures& found) {
    if (encoding_->TooLarge()) return Progress::Stopped;
    while (!found.Enough()) {
        for (; blocked_ < found.pictures().size(); ++blocked_) {
            // No open square to differ in: that picture is the only one there can be.
            if (!encoding_->Block(found.pictures()[blocked_])) return Progress::Finished;
            // A second picture mostly differs from the first in a few squares: search near it.
            if (blocked_ == 0) encoding_->PreferPicture(found.pictures()[0]);
        }
        const int status = sat_.solve();
        if (status == SatSolver::kUnsatisfiable) return Progress::Finished;
        if (status != SatSolver::kSatisfiable) {
            return hooks_->OutOfTime() ? Progress::Stopped : Progress::Paused;
        }
        found.Add(encoding_->PictureOf(sat_));
    }
    return Progress::Finished;
}

SatSearchResult SatSearch(const LineHints& hints, const GridState& grid, SolveCounters& counters,
                          const Deadline& deadline, size_t wanted) {
    SatSearchResult result;
    SatBackEnd sat(hints, grid, counters, deadline);
    FoundPictures found(wanted);
    const SatBackEnd::Progress progress = sat.Run(found);
    result.outgrewBudget = sat.outgrewBudget();
    result.finished = progress == SatBackEnd::Progress::Finished;
    result.pictures = std::move(found.pictures());
    return result;
}

}  // namespace hintloom
