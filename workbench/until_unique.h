#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "model/puzzle.h"
#include "solver/solver.h"
#include "workbench/suggest.h"

namespace hintloom {

// A plan of edits of a puzzle's picture after which its hints give that picture alone: for an
// author whose puzzle has several pictures in several places, where no single edit is enough.
// Studio's Make unique runs it and applies the plan's last puzzle as one step.

struct UntilUniqueOptions {
    bool lineSolvable = false;  // end only where line logic alone reaches the picture
    unsigned jobs = 1;
    std::chrono::milliseconds timeLimit{60000};  // for everything, the puzzle's own solve first
    std::function<bool()> abort = nullptr;       // as SuggestOptions' abort
    Remedies remedies = {};                      // as SuggestOptions' remedies
};

struct UniquePlan {
    SolveResult original;  // the puzzle as it is
    GoalSource goalSource = GoalSource::Solved;
    Picture goal;  // the picture edited, as it was
    // Each step as suggest would list it for the puzzle the steps before it made: its squares,
    // the hint lines it changes (as the step before left them; the description's lines) and what
    // the puzzle is then, as a whole solve says.
    std::vector<Suggestion> steps;
    bool reached = false;   // the last step gives one picture (by line logic, when asked)
    bool timedOut = false;  // the time ran out, or the abort hook said so, first
    Puzzle puzzle;          // the puzzle after the last step
    Picture picture;        // its goal after the last step
};

// A greedy plan: each step the best single edit as SuggestEdits ranks them, the next step's best
// looked at for the few best steps before one is taken, so that a step that leads nowhere is not
// taken when another leads on; pairs of squares where no single edit changes anything. Fewest
// edits are not promised. A Failure, naming the puzzle's source, and std::bad_alloc, as
// SuggestEdits fails.
UniquePlan PlanUntilUnique(const Puzzle& puzzle, Picture goal, GoalSource source,
                           const UntilUniqueOptions& options);

}  // namespace hintloom
