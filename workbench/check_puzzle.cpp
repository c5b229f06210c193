/*
 * Runs the steps of a check in a fixed order against one shared deadline and gathers their
 * findings in a CheckOutcome. Problems come first, since an error rules out the solve. The solve,
 * or line logic without one, then decides whether a contradiction is looked for, and the solve
 * alone whether ambiguous squares are. A step that is skipped leaves its part of the outcome
 * unset.
 */
#include "workbench/check_puzzle.h"

#include <algorithm>

#include "conversion/totals_check.h"
#include "solver/ambiguous_squares.h"
#include "solver/contradiction.h"

namespace hintloom {

namespace {

using Clock = std::chrono::steady_clock;

// The time the steps share, and the hook that stops them all.
class Budget {
  public:
    // The clock starts here, so work done before the first step counts too. The limit is cut to
    // whole milliseconds: 0.0015 s becomes 1 ms.
    explicit Budget(const CheckOptions& options)
        : end_(Clock::now() +
               std::chrono::duration_cast<std::chrono::milliseconds>(options.timeLimit)),
          abort_(options.abort) {}

    SolveOptions Left() const {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now());
        // Past the deadline the difference is negative; a later step then gets a limit of zero.
        return {std::max(left, std::chrono::milliseconds(0)), abort_};
    }

  private:
    Clock::time_point end_;
    std::function<bool()> abort_;
};

// Without a solve asked for, line logic is what shows it; where an error ruled the solve out, the
// error says all there is.
bool ShowsNoPicture(const CheckOutcome& outcome) {
    if (outcome.solving) return outcome.solved && outcome.solved->verdict == Verdict::None;
    // An empty `domains` does not count as proof that there is no picture, even with the verdict
    // None.
    return outcome.lineLogic && outcome.lineLogic->verdict == Verdict::None &&
           !outcome.lineLogic->domains.empty();
}

bool HasPictures(const CheckOutcome& outcome) {
    if (!outcome.solved) return false;
    const Verdict verdict = outcome.solved->verdict;
    return verdict == Verdict::Unique || verdict == Verdict::Multiple;
}

}  // namespace

CheckedPuzzle CheckedHints(const Puzzle& puzzle) {
    ConversionReport report{puzzle.source, {}, TotalsMismatches(CountSquares(puzzle), puzzle)};
    return CheckedPuzzle{puzzle, std::move(report), {}};
}

CheckOutcome CheckPuzzle(CheckedPuzzle checked, const CheckOptions& options) {
    const Budget budget(options);
    CheckOutcome outcome;
    // The source has to be copied before `checked` is moved from below.
    outcome.input = checked.report.source;
    outcome.solving = options.solve;
    outcome.timeLimit = options.timeLimit.count();
    outcome.remedies = options.remedies;
    outcome.problems = ProblemsOf(checked);
    outcome.checked = std::move(checked);
    // Bound to the puzzle inside the outcome, after the move, so that the steps read the copy that
    // is returned.
    const Puzzle& puzzle = outcome.checked->puzzle;
    if (options.solve && !HasError(outcome.problems)) {
        SolveOptions solving = budget.Left();
        // The solve's result is handed to FindAmbiguousSquares below, so the back end is kept just
        // when that step is asked for.
        solving.keepSatBackEnd = options.findAmbiguous;
        outcome.solved = Solve(puzzle, solving);
    }
    if (options.lineLogic) outcome.lineLogic = ApplyLineLogic(puzzle, budget.Left());
    if (options.findContradiction && ShowsNoPicture(outcome)) {
        outcome.contradiction = FindContradiction(puzzle, budget.Left());
    }
    if (options.findAmbiguous && HasPictures(outcome)) {
        if (options.beforeAmbiguous) options.beforeAmbiguous(outcome);
        outcome.ambiguous = FindAmbiguousSquares(puzzle, *outcome.solved, budget.Left());
    }
    return outcome;
}

SolveResult SolvedOrNone(const CheckOutcome& outcome) {
    // Without a solve result the outcome must hold a checked puzzle, since its lines are read
    // below.
    if (outcome.solved) return *outcome.solved;
    SolveResult none;
    none.verdict = Verdict::None;
    none.problems = FitProblems(outcome.checked->puzzle);
    return none;
}

}  // namespace hintloom
