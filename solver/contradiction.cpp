#include "solver/contradiction.h"

#include <algorithm>
#include <cadical.hpp>
#include <memory>
#include <numeric>

#include "solver/grid_state.h"
#include "solver/line_hints.h"
#include "solver/narrowing_log.h"
#include "solver/propagation.h"
#include "solver/sat_encoding.h"
#include "solver/solvable.h"

namespace hintloom {
namespace {

// Whether some lines alone have a picture, as far as one trial shows.
struct Trial {
    enum class Found { Picture, None, Unknown };
    Found found = Found::Unknown;
    std::optional<size_t> failed;     // for None by line logic: the line it could not place
    std::vector<size_t> linesBehind;  // for None: lines among those tried that have none either
};

// Line logic over the lines of `kept` (indices into hints.lines), every other line free.
Trial LineLogicTrial(LineHints& hints, const std::vector<size_t>& kept, const Deadline& deadline) {
    for (SolverLine& line : hints.lines) line.free = true;
    for (const size_t index : kept) hints.lines[index].free = false;
    GridState grid(hints.squares(), hints.full);
    SolveCounters counters;
    NarrowingLog log;
    Propagation propagation(hints, grid, counters, deadline);
    propagation.LogInto(&log);
    propagation.QueueAll();
    Trial trial;
    const Outcome outcome = propagation.Run();
    if (outcome == Outcome::Consistent && grid.Solved()) trial.found = Trial::Found::Picture;
    if (outcome == Outcome::Contradiction) {
        trial.found = Trial::Found::None;
        trial.failed = propagation.failedLine();
        trial.linesBehind = log.LinesBehind(hints, *trial.failed);
    }
    return trial;
}

// The SAT back end over every line of the open grid, each line switched on for a trial by an
// assumption: one encoding, and what CaDiCaL learns over it, serves every trial, and a trial
// without a picture names the lines whose switches its proof needed.
class SwitchedSat : public CaDiCaL::Terminator {
  public:
    SwitchedSat(const LineHints& hints, const Deadline& deadline)
        : hints_(hints), grid_(hints.squares(), hints.full), deadline_(deadline) {
        for (SolverLine& line : hints_.lines) line.free = false;
        sat_.set("quiet", 1);
        sat_.connect_terminator(this);
        encoding_ = std::make_unique<SatEncoding>(hints_, grid_, sat_, true);
    }
    ~SwitchedSat() override { sat_.disconnect_terminator(); }
    SwitchedSat(const SwitchedSat&) = delete;
    SwitchedSat& operator=(const SwitchedSat&) = delete;

    bool terminate() override { return deadline_.Passed(); }

    Trial Try(const std::vector<size_t>& kept) {
        Trial trial;
        if (encoding_->TooLarge()) return trial;
        // A line without a switch has no open square, which only a grid without runs gives.
        for (const size_t line : kept) {
            if (const int on = encoding_->SwitchOf(line); on != 0) sat_.assume(on);
        }
        constexpr int kSatisfiable = 10;
        constexpr int kUnsatisfiable = 20;
        const int status = sat_.solve();
        if (status == kSatisfiable) trial.found = Trial::Found::Picture;
        if (status != kUnsatisfiable) return trial;
        trial.found = Trial::Found::None;
        for (const size_t line : kept) {
            const int on = encoding_->SwitchOf(line);
            if (on != 0 && sat_.failed(on)) trial.linesBehind.push_back(line);
        }
        return trial;
    }

  private:
    LineHints hints_;
    GridState grid_;
    const Deadline& deadline_;
    CaDiCaL::Solver sat_;
    std::unique_ptr<SatEncoding> encoding_;
};

// Line logic first, which shows most contradictions at a fraction of the cost; then SAT.
class Trials {
  public:
    Trials(const Puzzle& puzzle, const Deadline& deadline)
        : hints_(LineHintsOf(puzzle)), deadline_(deadline) {}

    const LineHints& hints() const { return hints_; }

    // Whether the lines of `kept` alone have a picture.
    Trial Try(const std::vector<size_t>& kept) {
        Trial trial = LineLogicTrial(hints_, kept, deadline_);
        if (trial.found != Trial::Found::Unknown || deadline_.Passed()) return trial;
        if (!sat_) sat_.emplace(hints_, deadline_);
        return sat_->Try(kept);
    }

    // Whether line logic alone finds that they have none.
    Trial TryLineLogic(const std::vector<size_t>& kept) {
        return LineLogicTrial(hints_, kept, deadline_);
    }

  private:
    LineHints hints_;
    const Deadline& deadline_;
    std::optional<SwitchedSat> sat_;
};

std::vector<size_t> Without(const std::vector<size_t>& lines, size_t line) {
    std::vector<size_t> rest;
    for (const size_t kept : lines) {
        if (kept != line) rest.push_back(kept);
    }
    return rest;
}

// Leaves each line of `set`, which has no picture, free in turn, dropping it for good where the
// rest has none either, and keeping only the lines that the trial's proof needed. A line found
// needed stays needed in every smaller set that has no picture, so one pass leaves every line
// needed. False when a trial could not decide (the time ran out, or the search outgrew its
// budget), and the line was kept.
bool Shrink(Trials& trials, std::vector<size_t>& set, const Deadline& deadline) {
    bool minimal = true;
    std::vector<uint8_t> needed(trials.hints().lines.size(), 0);
    for (;;) {
        const auto untried =
            std::find_if(set.begin(), set.end(), [&](size_t line) { return needed[line] == 0; });
        if (untried == set.end()) return minimal;
        if (deadline.Passed()) return false;
        const size_t line = *untried;
        Trial trial = trials.Try(Without(set, line));
        if (trial.found == Trial::Found::None) {
            set = std::move(trial.linesBehind);
            continue;
        }
        needed[line] = 1;
        if (trial.found == Trial::Found::Unknown) minimal = false;
    }
}

PuzzleLine NameOf(const LineHints& hints, size_t line) {
    if (line < hints.height) return {Axis::Rows, static_cast<int>(line) + 1};
    return {Axis::Columns, static_cast<int>(line - hints.height) + 1};
}

// The set as named to authors: the line where line logic over the set alone fails first, when it
// does, then columns before rows.
Contradiction Named(Trials& trials, const std::vector<size_t>& set, bool minimal) {
    Contradiction contradiction;
    contradiction.minimal = minimal;
    const Trial trial = trials.TryLineLogic(set);
    contradiction.shownByLineLogic = trial.failed.has_value();
    if (trial.failed) contradiction.lines.push_back(NameOf(trials.hints(), *trial.failed));
    std::vector<PuzzleLine> others;
    for (const size_t line : set) {
        if (line != trial.failed) others.push_back(NameOf(trials.hints(), line));
    }
    std::stable_partition(others.begin(), others.end(),
                          [](const PuzzleLine& line) { return line.axis == Axis::Columns; });
    contradiction.lines.insert(contradiction.lines.end(), others.begin(), others.end());
    return contradiction;
}

}  // namespace

std::optional<Contradiction> FindContradiction(const Puzzle& puzzle, const SolveOptions& options) {
    if (TooLargeToSolve(puzzle) || HasImpossibleColour(puzzle)) return std::nullopt;
    const Deadline deadline(options.timeLimit, options.abort);
    Trials trials(puzzle, deadline);
    std::vector<size_t> every(trials.hints().lines.size());
    std::iota(every.begin(), every.end(), size_t{0});
    Trial whole = trials.Try(every);
    if (whole.found != Trial::Found::None) return std::nullopt;
    std::vector<size_t> set = std::move(whole.linesBehind);
    const bool minimal = Shrink(trials, set, deadline);
    return Named(trials, set, minimal);
}

}  // namespace hintloom
