#include "solver/contradiction.h"

#include <algorithm>
#include <numeric>

#include "solver/grid_state.h"
#include "solver/line_hints.h"
#include "solver/narrowing_log.h"
#include "solver/propagation.h"
#include "solver/sat_search.h"
#include "solver/solvable.h"

namespace hintloom {
namespace {

// Whether some lines alone have a picture, as far as one trial shows.
struct Trial {
    enum class Found { Picture, None, Unknown };
    Found found = Found::Unknown;
    // For None by line logic: the line it could not place, and the lines that took it there.
    std::optional<size_t> failed;
    std::vector<size_t> linesBehind;
};

// Line logic over the lines of `kept` (indices into hints.lines), every other line free; with
// `search`, the SAT back end over what it leaves open.
Trial Try(LineHints& hints, const std::vector<size_t>& kept, const Deadline& deadline,
          bool search) {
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
    if (outcome == Outcome::OutOfTime) return trial;
    if (outcome == Outcome::Contradiction) {
        trial.found = Trial::Found::None;
        trial.failed = propagation.failedLine();
        trial.linesBehind = log.LinesBehind(hints, *trial.failed);
        return trial;
    }
    if (grid.Solved()) {
        trial.found = Trial::Found::Picture;
    } else if (search) {
        const SatSearchResult searched = SatSearch(hints, grid, counters, deadline, 1);
        if (searched.finished) {
            trial.found = searched.pictures.empty() ? Trial::Found::None : Trial::Found::Picture;
        }
    }
    return trial;
}

std::vector<size_t> Without(const std::vector<size_t>& lines, size_t line) {
    std::vector<size_t> rest;
    for (const size_t kept : lines) {
        if (kept != line) rest.push_back(kept);
    }
    return rest;
}

// Leaves each line of `set`, which has no picture, free in turn, dropping it for good where the
// rest has none either. A line found needed stays needed in every smaller set that has no picture,
// so one pass leaves every line needed. False when a trial could not decide (the time ran out, or
// the search outgrew its budget), and the line was kept.
bool Shrink(LineHints& hints, std::vector<size_t>& set, const Deadline& deadline) {
    bool minimal = true;
    std::vector<uint8_t> needed(hints.lines.size(), 0);
    for (;;) {
        const auto untried =
            std::find_if(set.begin(), set.end(), [&](size_t line) { return needed[line] == 0; });
        if (untried == set.end()) return minimal;
        if (deadline.Passed()) return false;
        const size_t line = *untried;
        std::vector<size_t> rest = Without(set, line);
        const Trial trial = Try(hints, rest, deadline, true);
        if (trial.found == Trial::Found::None) {
            set = trial.failed ? trial.linesBehind : std::move(rest);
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
Contradiction Named(LineHints& hints, const std::vector<size_t>& set, bool minimal,
                    const Deadline& deadline) {
    Contradiction contradiction;
    contradiction.minimal = minimal;
    const Trial trial = Try(hints, set, deadline, false);
    contradiction.shownByLineLogic = trial.failed.has_value();
    if (trial.failed) contradiction.lines.push_back(NameOf(hints, *trial.failed));
    std::vector<PuzzleLine> others;
    for (const size_t line : set) {
        if (line != trial.failed) others.push_back(NameOf(hints, line));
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
    LineHints hints = LineHintsOf(puzzle);
    std::vector<size_t> set(hints.lines.size());
    std::iota(set.begin(), set.end(), size_t{0});
    const Trial whole = Try(hints, set, deadline, true);
    if (whole.found != Trial::Found::None) return std::nullopt;
    if (whole.failed) set = whole.linesBehind;
    const bool minimal = Shrink(hints, set, deadline);
    if (!minimal && set.size() == hints.lines.size()) return std::nullopt;
    return Named(hints, set, minimal, deadline);
}

}  // namespace hintloom
