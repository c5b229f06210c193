#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/puzzle.h"
#include "solver/contradiction.h"
#include "solver/solver.h"
#include "workbench/edited_picture.h"
#include "workbench/remedies.h"

namespace hintloom {

// Edits of a puzzle's picture that make its hints give that picture alone, best first: for an
// author whose puzzle has several pictures, or one that line logic alone does not reach.

// One suggestion: its squares set to their values, and what the edited puzzle then is. The edited
// picture always gives its own hints, so the verdict is Unique, Multiple or Undecided.
struct Suggestion {
    std::vector<SquareEdit> edits;  // one square, or two; none for a goal whose hints are not the
                                    // puzzle's, taken as it is
    Verdict verdict = Verdict::Undecided;
    std::optional<Difficulty> difficulty;  // for Unique
    int64_t openAfterLine = 0;             // squares line logic leaves open
    std::vector<HintChange> changes;       // the hint lines the edit changes, columns first
    int numbersChanged = 0;                // of all changes' numbers
};

// Where the picture edited comes from.
enum class GoalSource {
    Given,     // named by the caller (--goal)
    Imported,  // the goal or solution the puzzle's own file gives
    Solved,    // the first picture the solver finds
};

struct SuggestOptions {
    size_t most = 10;  // suggestions kept
    int depth = 1;     // 2: pairs of squares, when no single edit gives one picture
    unsigned jobs = 1;
    std::chrono::milliseconds timeLimit{60000};  // for everything, the puzzle's own solve first
    // Called often from the threads at work; once it returns true, the edits not yet worked out
    // are left, as when the time runs out: an interactive front end stops a search whose puzzle
    // has changed.
    std::function<bool()> abort = nullptr;
    Remedies remedies = {};  // the front end's, for why there is nothing to edit
    // The puzzle's own solve, when the caller has made it already.
    const SolveResult* solved = nullptr;
    // Lines that contradict each other, when the caller has found them already: the hint mends
    // try those first rather than look for them again.
    const Contradiction* contradiction = nullptr;
};

struct Suggestions {
    SolveResult original;  // the puzzle as it is
    GoalSource goalSource = GoalSource::Solved;
    Picture goal;
    std::vector<Suggestion> list;  // best first
    size_t edits = 0;              // edits there were to try: single ones, then pairs
    size_t tried = 0;              // of them, tried before the time ran out
    bool triedPairs = false;
};

// The picture edited without a goal, the first of `solved`; a Failure, naming the puzzle's source,
// saying why there is none, an undecided solve's as one given the options' time limit.
Picture PictureToEdit(const Puzzle& puzzle, const SolveResult& solved,
                      const SuggestOptions& options);

// The edits of the goal (`goal` when not empty, else the puzzle's own picture) ranked: one picture
// reached by line logic first, then one picture, then the fewest squares line logic leaves open,
// then the fewest hint numbers changed, then the first square. A puzzle line logic already solves
// has none. A Failure, naming the puzzle's source, when there is no picture to edit or the goal
// does not fit the puzzle; std::bad_alloc when memory runs out on the way, on any of its threads.
Suggestions SuggestEdits(const Puzzle& puzzle, Picture goal, GoalSource source,
                         const SuggestOptions& options);

// The puzzle with the suggestion made in the goal: its hint lines that change replaced, the others
// as written, ready to be written as a description.
Puzzle ApplySuggestion(const Puzzle& puzzle, const Suggestions& suggestions,
                       const Suggestion& suggestion);

}  // namespace hintloom
