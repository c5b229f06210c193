#pragma once

#include <chrono>
#include <functional>

#include "conversion/write_it.h"
#include "workbench/check_report.h"

namespace hintloom {

// What a check works out beyond the problems every check finds, and within what time.
struct CheckOptions {
    // For every step together: each gets what those before it left. Kept as given, for the
    // verdict that says how long the solve had.
    std::chrono::duration<double> timeLimit{60};
    // Called often from the thread at work; once it returns true, the step running ends as if
    // its time had run out and the steps after it find nothing.
    std::function<bool()> abort = nullptr;
    bool solve = true;          // count the pictures, unless an error rules every one out
    bool findAmbiguous = true;  // the squares the pictures differ in, once solved to any
    // Called from the thread at work with the outcome so far, once every other step is done and
    // just before the ambiguous squares, which take the longest, are looked for: for a front end
    // that shows the verdict first.
    std::function<void(const CheckOutcome&)> beforeAmbiguous = nullptr;
    bool lineLogic = false;  // the grid line logic leaves, wherever the lines fit
    // The fewest lines that contradict each other, where the solve (or, without one, line logic)
    // finds no picture.
    bool findContradiction = true;
    Remedies remedies = {};  // the front end's, for the outcome's text
};

// A puzzle that was not read from a file, checked for the totals its hints give.
CheckedPuzzle CheckedHints(const Puzzle& puzzle);

// The one route every front end checks a puzzle by: its problems, then what `options` asks for,
// in turn, the ambiguous squares last. The input is named as the report names its source.
CheckOutcome CheckPuzzle(CheckedPuzzle checked, const CheckOptions& options);

// The solve's result; where an error ruled the solve out, no picture, with the lines that cannot
// fit, as a solve of such hints finds.
SolveResult SolvedOrNone(const CheckOutcome& outcome);

}  // namespace hintloom
