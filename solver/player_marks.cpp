#include "solver/player_marks.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "solver/line_hints.h"
#include "solver/line_solver.h"
#include "solver/solvable.h"

namespace hintloom {
namespace {

void RequireOnePerSquare(const Puzzle& puzzle, const std::vector<Domain>& marks) {
    const auto squares = static_cast<size_t>(std::max(puzzle.width * puzzle.height, 0));
    if (marks.size() != squares) {
        throw std::invalid_argument("a player's marks must number the puzzle's squares");
    }
}

LineStep StepOn(const LineHints& hints, size_t line) {
    LineStep step;
    step.axis = line < hints.height ? Axis::Rows : Axis::Columns;
    step.index = static_cast<int>(line < hints.height ? line : line - hints.height) + 1;
    return step;
}

// Runs the line solver over `line` as `known` has its squares; false when no placement is left.
bool SolveAlong(const LineHints& hints, size_t line, const std::vector<Domain>& known,
                std::vector<Domain>& cells) {
    const SolverLine& crossed = hints.lines[line];
    cells.clear();
    for (size_t k = 0; k < crossed.count; ++k) {
        cells.push_back(known[crossed.first + k * crossed.step]);
    }
    return SolveLine(crossed.runs, cells);
}

// The squares of `line` that the line solver decides from `known` and that are not yet marked,
// or a contradiction.
LineStep StepAlong(const LineHints& hints, size_t line, const std::vector<Domain>& known,
                   const std::vector<Domain>& marks) {
    LineStep step = StepOn(hints, line);
    std::vector<Domain> cells;
    if (!SolveAlong(hints, line, known, cells)) {
        step.contradiction = true;
        return step;
    }
    const SolverLine& crossed = hints.lines[line];
    for (size_t k = 0; k < crossed.count; ++k) {
        const size_t square = crossed.first + k * crossed.step;
        if (IsDecided(cells[k]) && !IsDecided(marks[square])) {
            step.decided.push_back({square, ValueOf(cells[k])});
        }
    }
    return step;
}

// One sweep of line logic over `known`; false when it narrows nothing. A line left without a
// placement ends the sweep, for the next look at the lines to find.
bool NarrowEveryLine(const LineHints& hints, std::vector<Domain>& known) {
    bool narrowed = false;
    std::vector<Domain> cells;
    for (size_t line = 0; line < hints.lines.size(); ++line) {
        if (!SolveAlong(hints, line, known, cells)) return true;
        const SolverLine& crossed = hints.lines[line];
        for (size_t k = 0; k < crossed.count; ++k) {
            Domain& square = known[crossed.first + k * crossed.step];
            narrowed = narrowed || square != cells[k];
            square = cells[k];
        }
    }
    return narrowed;
}

// Solve's options within what is left of `end`.
SolveOptions Remaining(const SolveOptions& options, std::chrono::steady_clock::time_point end) {
    SolveOptions remaining;
    const auto left = end - std::chrono::steady_clock::now();
    remaining.timeLimit = std::max(std::chrono::duration_cast<std::chrono::milliseconds>(left), {});
    remaining.abort = options.abort;
    return remaining;
}

bool AnyHas(const std::vector<Picture>& pictures, size_t square, uint8_t value) {
    return std::any_of(pictures.begin(), pictures.end(),
                       [&](const Picture& picture) { return picture[square] == value; });
}

// With several pictures: a mark that line logic over the hints rules out is in no picture; each
// other mark that no picture found so far has is tried alone, from where line logic left the grid,
// and a picture found with it serves for the marks after it.
void CheckEachMark(const Puzzle& puzzle, const std::vector<Domain>& marks,
                   std::vector<Picture> pictures, const SolveOptions& options,
                   std::chrono::steady_clock::time_point end, MarksCheck& check) {
    std::vector<Domain> start = ApplyLineLogic(puzzle, Remaining(options, end)).domains;
    if (start.empty()) start.assign(marks.size(), kUnmarked);  // out of time
    for (size_t square = 0; square < marks.size(); ++square) {
        if (!IsDecided(marks[square])) continue;
        if ((start[square] & marks[square]) == 0) {
            check.wrong.push_back(square);
            continue;
        }
        if (AnyHas(pictures, square, ValueOf(marks[square]))) continue;
        SolveOptions alone = Remaining(options, end);
        alone.within = start;
        alone.within[square] = marks[square];
        SolveResult found = Solve(puzzle, alone);
        if (found.verdict == Verdict::None) {
            check.wrong.push_back(square);
        } else if (found.pictures.empty()) {
            check.complete = false;
        }
        pictures.insert(pictures.end(), found.pictures.begin(), found.pictures.end());
    }
}

}  // namespace

std::optional<LineStep> NextLineStep(const Puzzle& puzzle, const std::vector<Domain>& marks) {
    if (TooLargeToSolve(puzzle) || HasImpossibleColour(puzzle)) return std::nullopt;
    RequireOnePerSquare(puzzle, marks);
    const LineHints hints = LineHintsOf(puzzle);
    std::vector<Domain> known = marks;
    for (Domain& domain : known) domain &= hints.full;
    for (bool narrowed = false;; narrowed = true) {
        std::optional<LineStep> best;
        for (size_t line = 0; line < hints.lines.size(); ++line) {
            LineStep step = StepAlong(hints, line, known, marks);
            step.afterNarrowing = narrowed;
            if (step.contradiction) return step;
            if (step.decided.size() > (best ? best->decided.size() : 0)) best = std::move(step);
        }
        if (best) return best;
        if (!NarrowEveryLine(hints, known)) return std::nullopt;
    }
}

MarksCheck CheckMarks(const Puzzle& puzzle, const std::vector<Domain>& marks,
                      const SolveOptions& options) {
    RequireOnePerSquare(puzzle, marks);
    const auto end = std::chrono::steady_clock::now() + options.timeLimit;
    MarksCheck check;
    const SolveResult all = Solve(puzzle, Remaining(options, end));
    check.verdict = all.verdict;
    if (all.pictures.empty()) {
        check.complete = all.verdict == Verdict::None;
        return check;
    }
    if (all.verdict == Verdict::Unique) {
        for (size_t square = 0; square < marks.size(); ++square) {
            if (IsDecided(marks[square]) && ValueOf(marks[square]) != all.pictures[0][square]) {
                check.wrong.push_back(square);
            }
        }
        check.fitTogether = check.wrong.empty();
        return check;
    }
    SolveOptions together = Remaining(options, end);
    together.within = marks;
    const SolveResult joint = Solve(puzzle, together);
    check.fitTogether = !joint.pictures.empty();
    if (check.fitTogether) return check;
    check.complete = joint.verdict == Verdict::None;
    CheckEachMark(puzzle, marks, all.pictures, options, end, check);
    return check;
}

}  // namespace hintloom
