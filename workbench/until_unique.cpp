#include "workbench/until_unique.h"

#include <algorithm>
#include <new>
#include <tuple>

#include "solver/picture.h"

namespace hintloom {

namespace {

using Clock = std::chrono::steady_clock;

// The best steps whose next step is looked at before one is taken.
constexpr size_t kLookAhead = 3;

// How far a puzzle is from the end, lower nearer: one picture by line logic, one picture,
// several; then the squares line logic leaves open.
using Progress = std::tuple<int, int64_t>;

Progress ProgressOf(Verdict verdict, std::optional<Difficulty> difficulty, int64_t open) {
    if (verdict == Verdict::Unique) return {difficulty == Difficulty::Line ? 0 : 1, open};
    return {verdict == Verdict::Multiple ? 2 : 3, open};
}

Progress ProgressOf(const Suggestion& step) {
    return ProgressOf(step.verdict, step.difficulty, step.openAfterLine);
}

bool Ends(Verdict verdict, std::optional<Difficulty> difficulty, bool lineSolvable) {
    return verdict == Verdict::Unique && (!lineSolvable || difficulty == Difficulty::Line);
}

// A puzzle with a step made, and its goal.
struct Made {
    Puzzle puzzle;
    Picture picture;
};

Made MadeWith(const Puzzle& puzzle, const Suggestions& found, const Suggestion& step,
              const Puzzle& original) {
    Made made{ApplySuggestion(puzzle, found, step), found.goal};
    // Every step's lines are named where the description has them.
    for (size_t k = 0; k < made.puzzle.columns.size(); ++k) {
        made.puzzle.columns[k].sourceLine = original.columns[k].sourceLine;
    }
    for (size_t k = 0; k < made.puzzle.rows.size(); ++k) {
        made.puzzle.rows[k].sourceLine = original.rows[k].sourceLine;
    }
    for (const SquareEdit& edit : step.edits) {
        made.picture[static_cast<size_t>((edit.row - 1) * puzzle.width + edit.column - 1)] =
            edit.value;
    }
    return made;
}

class Planner {
  public:
    Planner(const Puzzle& original, const UntilUniqueOptions& options)
        : original_(original), options_(options), end_(Clock::now() + options.timeLimit) {}

    bool OutOfTime() const { return Clock::now() >= end_ || (options_.abort && options_.abort()); }

    Suggestions Suggest(const Puzzle& puzzle, Picture goal, GoalSource source, size_t most,
                        int depth, const SolveResult* solved = nullptr) const {
        SuggestOptions options{.most = most,
                               .depth = depth,
                               .jobs = options_.jobs,
                               .timeLimit = Left(),
                               .abort = options_.abort,
                               .remedies = options_.remedies,
                               .solved = solved};
        return SuggestEdits(puzzle, std::move(goal), source, options);
    }

    // The step to take of those found, and the edits found after it; nothing when there is none
    // or the time ran out.
    std::optional<std::pair<size_t, Suggestions>> Choose(const Puzzle& puzzle,
                                                         const Suggestions& found) const {
        std::optional<std::pair<size_t, Suggestions>> chosen;
        std::optional<Progress> best;
        for (size_t k = 0; k < std::min(kLookAhead, found.list.size()); ++k) {
            const Made made = MadeWith(puzzle, found, found.list[k], original_);
            Suggestions next = Suggest(made.puzzle, made.picture, GoalSource::Given, kLookAhead, 1);
            if (OutOfTime() && chosen) break;
            const Progress after =
                next.list.empty() ? Progress{0, 0} : ProgressOf(next.list.front());
            if (!best || after < *best) {
                best = after;
                chosen = std::pair{k, std::move(next)};
            }
        }
        return chosen;
    }

  private:
    std::chrono::milliseconds Left() const {
        return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now()),
                        std::chrono::milliseconds(0));
    }

    const Puzzle& original_;
    const UntilUniqueOptions& options_;
    Clock::time_point end_;
};

}  // namespace

UniquePlan PlanUntilUnique(const Puzzle& puzzle, Picture goal, GoalSource source,
                           const UntilUniqueOptions& options) {
    const Planner planner(puzzle, options);
    UniquePlan plan;
    plan.goalSource = source;
    plan.original = Solve(puzzle, SolveOptions{options.timeLimit, options.abort});
    // Said here, where the solve may have taken the whole time limit, which is what it ran out
    // of; a puzzle too large to solve is refused as SuggestEdits refuses it.
    if (goal.empty() && plan.original.verdict != Verdict::TooLarge) {
        goal = PictureToEdit(puzzle, plan.original,
                             {.timeLimit = options.timeLimit, .remedies = options.remedies});
    }
    Suggestions found =
        planner.Suggest(puzzle, std::move(goal), source, kLookAhead, 1, &plan.original);
    plan.goal = found.goal;
    plan.puzzle = puzzle;
    plan.picture = found.goal;
    Progress now = ProgressOf(plan.original.verdict, plan.original.difficulty,
                              plan.original.openAfterLineLogic.value_or(0));
    const size_t most = plan.goal.size();
    bool ended = Ends(plan.original.verdict, plan.original.difficulty, options.lineSolvable);
    while (plan.steps.size() < most) {
        const bool ownPicture = SatisfiesHints(plan.puzzle, plan.picture);
        if (ownPicture && ended) break;
        if (ownPicture && found.list.empty() && found.tried == found.edits) break;
        if (planner.OutOfTime() || found.tried < found.edits) {
            plan.timedOut = true;
            break;
        }
        // Pairs of squares, where no single square brings the end nearer.
        if (!found.list.empty() && !(ProgressOf(found.list.front()) < now) && !found.triedPairs) {
            found = planner.Suggest(plan.puzzle, plan.picture, GoalSource::Given, kLookAhead, 2);
            continue;
        }
        if (found.list.empty()) break;
        const auto ending = std::ranges::find_if(found.list, [&](const Suggestion& step) {
            return Ends(step.verdict, step.difficulty, options.lineSolvable);
        });
        size_t taken = static_cast<size_t>(ending - found.list.begin());
        Suggestions next;
        if (ending == found.list.end()) {
            auto chosen = planner.Choose(plan.puzzle, found);
            if (!chosen) {
                plan.timedOut = true;
                break;
            }
            taken = chosen->first;
            next = std::move(chosen->second);
        }
        const Suggestion& step = found.list[taken];
        Made made = MadeWith(plan.puzzle, found, step, puzzle);
        plan.puzzle = std::move(made.puzzle);
        plan.picture = std::move(made.picture);
        now = ProgressOf(step);
        ended = Ends(step.verdict, step.difficulty, options.lineSolvable);
        plan.steps.push_back(step);
        if (ended) break;
        found = std::move(next);
    }
    // Each step's verdict came from a whole solve; the last is solved once more, from nothing.
    const SolveResult last = Solve(plan.puzzle, SolveOptions{options.timeLimit, options.abort});
    if (last.outOfMemory) throw std::bad_alloc();
    plan.reached = Ends(last.verdict, last.difficulty, options.lineSolvable) &&
                   last.pictures.front() == plan.picture;
    return plan;
}

}  // namespace hintloom
