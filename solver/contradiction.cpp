#include "solver/contradiction.h"

#include <algorithm>
#include <memory>
#include <new>
#include <numeric>

#include "solver/grid_state.h"
#include "solver/guided_guess.h"
#include "solver/line_hints.h"
#include "solver/narrowing_log.h"
#include "solver/propagation.h"
#include "solver/sat_encoding.h"
#include "solver/sat_solver.h"
#include "solver/solvable.h"

namespace hintloom {
namespace {

// Whether some lines alone have a picture, as far as one trial shows.
struct Trial {
    enum class Found { Picture, None, Unknown };
    Found found = Found::Unknown;
    std::optional<size_t> failed;     // for None by line logic: the line it could not place
    std::vector<size_t> linesBehind;  // for None: lines among those tried that have none either
    Picture picture;                  // for Picture: one that gives every line tried its hint
};

// Wrong guesses a trial may make looking for a picture with line logic alone, before SAT takes
// over: a trial that leaves a needed line free mostly has many pictures, near the one the trial
// before found, where SAT would first pay for a search.
constexpr size_t kWrongGuesses = 32;

// Whether line logic has decided every square of the lines of `kept`: then each of them holds
// what it allows, and a square that no such line crosses may be anything.
bool Decided(const LineHints& hints, const std::vector<size_t>& kept, const GridState& grid) {
    for (const size_t index : kept) {
        const SolverLine& line = hints.lines[index];
        for (size_t i = 0; i < line.count; ++i) {
            if (!IsDecided(grid.at(line.first + i * line.step))) return false;
        }
    }
    return true;
}

// Line logic over the lines of `kept` (indices into hints.lines), every other line free; with a
// guide, a short guess where it stops.
Trial LineLogicTrial(LineHints& hints, const std::vector<size_t>& kept, const Deadline& deadline,
                     const Picture* guide = nullptr) {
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
    if (outcome == Outcome::Consistent && Decided(hints, kept, grid)) {
        trial.found = Trial::Found::Picture;
    } else if (outcome == Outcome::Consistent && guide != nullptr) {
        propagation.LogInto(nullptr);
        if (GuessPicture(hints, grid, propagation, *guide, kWrongGuesses, trial.picture)) {
            trial.found = Trial::Found::Picture;
        }
    }
    if (outcome == Outcome::Contradiction) {
        trial.found = Trial::Found::None;
        trial.failed = propagation.failedLine();
        trial.linesBehind = log.LinesBehind(hints, *trial.failed);
    }
    return trial;
}

// The SAT back end over the lines of a scope, each line switched on for a trial by an
// assumption: one encoding, and what CaDiCaL learns over it, serves every trial within the scope,
// and a trial without a picture names the lines whose switches its proof needed. A square that no
// line of the scope crosses is held to nothing, so it is taken as empty and left out.
class SwitchedSat : public CaDiCaL::Terminator {
  public:
    SwitchedSat(const LineHints& hints, const std::vector<size_t>& scope, const Deadline& deadline)
        : hints_(hints),
          grid_(hints.squares(), DomainOf(0)),
          deadline_(deadline),
          scope_(scope.size()) {
        for (SolverLine& line : hints_.lines) line.free = true;
        for (const size_t index : scope) {
            SolverLine& line = hints_.lines[index];
            line.free = false;
            for (size_t i = 0; i < line.count; ++i)
                grid_.Set(line.first + i * line.step, hints.full);
        }
        sat_.connect_terminator(this);
        // Most trials have a picture, hard to find as the lines are one short of contradicting:
        // CaDiCaL's stable mode alone, without its target phases, finds them in far fewer
        // conflicts than its alternating default.
        sat_.set("stabilizeonly", 1);
        sat_.set("target", 0);
        encoding_ = std::make_unique<SatEncoding>(hints_, grid_, sat_, true);
    }
    SwitchedSat(const SwitchedSat&) = delete;
    SwitchedSat& operator=(const SwitchedSat&) = delete;

    bool terminate() override { return deadline_.Passed(); }

    // Whether the lines of `kept` have a picture, the other lines of `set` switched off: left
    // free, the solver would first try them on, each time proving anew that they contradict.
    Trial Try(const std::vector<size_t>& kept, const std::vector<size_t>& set) {
        Trial trial;
        if (encoding_->TooLarge()) return trial;
        std::vector<uint8_t> isKept(hints_.lines.size(), 0);
        for (const size_t line : kept) isKept[line] = 1;
        // A line without a switch has no open square, which only a grid without runs gives.
        for (const size_t line : set) {
            const int s = encoding_->SwitchOf(line);
            if (s != 0 && settledOn_[line] == 0) sat_.assume(isKept[line] != 0 ? s : -s);
        }
        const int status = sat_.solve();
        if (status == SatSolver::kSatisfiable) {
            trial.found = Trial::Found::Picture;
            trial.picture = encoding_->PictureOf(sat_);
        }
        if (status != SatSolver::kUnsatisfiable) return trial;
        trial.found = Trial::Found::None;
        for (const size_t line : kept) {
            const int on = encoding_->SwitchOf(line);
            // A settled line is no assumption, and so never named among the failed ones.
            if (on != 0 && (settledOn_[line] != 0 || sat_.failed(on))) {
                trial.linesBehind.push_back(line);
            }
        }
        return trial;
    }

    size_t scope() const { return scope_; }

    // Settles a line's switch for every later trial: on for a line found needed, which each of
    // them keeps, off for one dropped for good. CaDiCaL then simplifies with it, where an
    // assumption it would only decide anew in each solve.
    void Settle(size_t line, bool on) {
        if (const int s = encoding_->SwitchOf(line); s != 0 && !encoding_->TooLarge()) {
            sat_.add(on ? s : -s);
            sat_.add(0);
            settledOn_[line] = on ? 1 : 0;
        }
    }

  private:
    LineHints hints_;
    GridState grid_;
    const Deadline& deadline_;
    size_t scope_;  // lines
    std::vector<uint8_t> settledOn_ = std::vector<uint8_t>(hints_.lines.size(), 0);
    SatSolver sat_;
    std::unique_ptr<SatEncoding> encoding_;
};

// Line logic first, which shows most contradictions at a fraction of the cost; then SAT.
class Trials {
  public:
    Trials(const Puzzle& puzzle, const Deadline& deadline)
        : hints_(LineHintsOf(puzzle)), deadline_(deadline) {}

    const LineHints& hints() const { return hints_; }

    // Whether the lines of `kept` alone have a picture; every later trial keeps lines of `scope`
    // only. The SAT encoding is made anew once the scope is half what it was made for: a smaller
    // one is worth more than what CaDiCaL learnt over the larger.
    Trial Try(const std::vector<size_t>& kept, const std::vector<size_t>& scope) {
        Trial trial = LineLogicTrial(hints_, kept, deadline_, &guide_);
        if (trial.found == Trial::Found::Picture && !trial.picture.empty()) guide_ = trial.picture;
        if (trial.found != Trial::Found::Unknown || deadline_.Passed()) return trial;
        if (!sat_ || 2 * scope.size() <= sat_->scope()) {
            sat_.reset();
            sat_.emplace(hints_, scope, deadline_);
            for (const size_t line : scope) {
                if (needed_[line] != 0) sat_->Settle(line, true);
            }
        }
        for (const size_t line : dropped_) sat_->Settle(line, false);
        dropped_.clear();
        trial = sat_->Try(kept, scope);
        if (trial.found == Trial::Found::Picture) guide_ = trial.picture;
        return trial;
    }

    // Whether line logic alone finds that they have none.
    Trial TryLineLogic(const std::vector<size_t>& kept) {
        return LineLogicTrial(hints_, kept, deadline_);
    }

    // A line of the set that every later trial keeps, as the set without it has a picture.
    void Needed(size_t line) {
        needed_[line] = 1;
        if (sat_) sat_->Settle(line, true);
    }
    bool needed(size_t line) const { return needed_[line] != 0; }

    // Narrows `set` to the lines a trial without a picture needed; no later trial keeps the others.
    void Narrow(std::vector<size_t>& set, std::vector<size_t>&& to) {
        std::vector<uint8_t> kept(hints_.lines.size(), 0);
        for (const size_t line : to) kept[line] = 1;
        for (const size_t line : set) {
            if (kept[line] == 0) dropped_.push_back(line);
        }
        set = std::move(to);
    }

  private:
    LineHints hints_;
    const Deadline& deadline_;
    std::vector<uint8_t> needed_ = std::vector<uint8_t>(hints_.lines.size(), 0);
    std::vector<size_t> dropped_;  // to be settled off
    std::optional<SwitchedSat> sat_;
    Picture guide_;  // the last picture a trial found
};

// The lines not marked in `left`.
std::vector<size_t> Without(const std::vector<size_t>& lines, const std::vector<uint8_t>& left) {
    std::vector<size_t> rest;
    for (const size_t kept : lines) {
        if (left[kept] == 0) rest.push_back(kept);
    }
    return rest;
}

// Below this many, lines are left free one at a time.
constexpr size_t kLeastChunk = 8;

// Leaves the lines of `set`, which has no picture, free a chunk at a time, halving the chunks
// down to kLeastChunk: a set that line logic traced through many lines loses most of them in a few
// trials, where one at a time would take a trial each. A chunk that the rest cannot do without
// stays, for the single lines after.
void DropChunks(Trials& trials, std::vector<size_t>& set, const Deadline& deadline) {
    std::vector<uint8_t> chunk(trials.hints().lines.size(), 0);
    for (size_t size = set.size() / 2; size >= kLeastChunk; size /= 2) {
        std::vector<uint8_t> tried(trials.hints().lines.size(), 0);
        for (;;) {
            if (deadline.Passed()) return;
            std::fill(chunk.begin(), chunk.end(), 0);
            size_t taken = 0;
            for (const size_t line : set) {
                if (tried[line] != 0 || taken == size) continue;
                tried[line] = chunk[line] = 1;
                ++taken;
            }
            if (taken == 0) break;
            Trial trial = trials.Try(Without(set, chunk), set);
            if (trial.found == Trial::Found::None) trials.Narrow(set, std::move(trial.linesBehind));
        }
    }
}

// Leaves each line of `set`, which has no picture, free in turn, dropping it for good where the
// rest has none either, and keeping only the lines that the trial's proof needed. A line found
// needed stays needed in every smaller set that has no picture, so one pass leaves every line
// needed. False when a trial could not decide (the time ran out, or the search outgrew its
// budget), and the line was kept.
bool Shrink(Trials& trials, std::vector<size_t>& set, const Deadline& deadline) {
    DropChunks(trials, set, deadline);
    bool minimal = true;
    std::vector<uint8_t> left(trials.hints().lines.size(), 0);
    for (;;) {
        const auto untried =
            std::find_if(set.begin(), set.end(), [&](size_t line) { return !trials.needed(line); });
        if (untried == set.end()) return minimal;
        if (deadline.Passed()) return false;
        const size_t line = *untried;
        left[line] = 1;
        Trial trial = trials.Try(Without(set, left), set);
        left[line] = 0;
        if (trial.found == Trial::Found::None) {
            trials.Narrow(set, std::move(trial.linesBehind));
            continue;
        }
        trials.Needed(line);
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

std::optional<Contradiction> FindInMemory(const Puzzle& puzzle, const SolveOptions& options) {
    const Deadline deadline(options.timeLimit, options.abort);
    Trials trials(puzzle, deadline);
    std::vector<size_t> every(trials.hints().lines.size());
    std::iota(every.begin(), every.end(), size_t{0});
    Trial whole = trials.Try(every, every);
    if (whole.found != Trial::Found::None) return std::nullopt;
    std::vector<size_t> set = every;
    trials.Narrow(set, std::move(whole.linesBehind));
    const bool minimal = Shrink(trials, set, deadline);
    return Named(trials, set, minimal);
}

}  // namespace

std::optional<Contradiction> FindContradiction(const Puzzle& puzzle, const SolveOptions& options) {
    if (TooLargeToSolve(puzzle) || HasImpossibleColour(puzzle)) return std::nullopt;
    try {
        return FindInMemory(puzzle, options);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace hintloom
