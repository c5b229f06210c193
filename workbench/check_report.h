#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "conversion/write_it.h"
#include "solver/ambiguous_squares.h"
#include "solver/contradiction.h"
#include "solver/solver.h"
#include "workbench/remedies.h"

namespace hintloom {

struct CheckMend;

// One thing wrong with an input. A line that cannot fit or totals that differ mean that no picture
// can give its hints; a warning is a slip that reading forgave.
struct CheckProblem {
    enum class Kind { Warning, Fit, Totals };
    Kind kind = Kind::Warning;
    int line = 0;  // of the description, or 0
    std::string message;

    bool error() const { return kind != Kind::Warning; }
};

// All that check found for one input.
struct CheckOutcome {
    std::string input;
    std::optional<CheckedPuzzle> checked;  // absent when the input cannot be read
    std::string error;                     // then the one line that says why
    std::string warningLinesBeforeError;   // and the warnings found before it, as lines
    // Warnings, then lines that cannot fit, then totals; when the input cannot be read, the
    // warnings found before its failure.
    std::vector<CheckProblem> problems;
    std::optional<SolveResult> solved;  // absent with --no-solve or when an error rules it out
    std::optional<AmbiguousSquares> ambiguous;   // once solved to one picture or more
    std::optional<Contradiction> contradiction;  // where a solve found no picture, if found in time
    std::optional<LineLogicGrid> lineLogic;      // when asked for
    double seconds = 0;
    bool solving = true;   // false with --no-solve
    double timeLimit = 0;  // the seconds a solve was given
    Remedies remedies;     // the front end's, for its text
};

// The warnings, fit and totals problems of a checked puzzle.
std::vector<CheckProblem> ProblemsOf(const CheckedPuzzle& checked);
std::vector<CheckProblem> WarningProblems(const std::vector<Warning>& warnings);
bool HasError(const std::vector<CheckProblem>& problems);

// Whether the input passes: one picture, or with --no-solve no error; --strict fails a warning.
bool Passes(const CheckOutcome& outcome, bool strict);

// The verdict when the search would outgrow its memory budget, where more time is no help.
inline const std::string kOutgrewBudget =
    "undecided: the search for a picture would need more memory than it may take";

// The verdict when memory ran out during the solve, where more time is no help either.
inline const std::string kOutOfMemory = "undecided: not enough memory";

// "2.5 s", "1000000 s".
std::string SecondsText(std::chrono::duration<double> time);

// The verdict when the solve ran out of its time limit: "undecided after 60 s (raise
// --time-limit)", with the front end's remedy.
std::string UndecidedAfter(std::chrono::duration<double> timeLimit, const Remedies& remedies);

// Why the solve is undecided: kOutOfMemory, kOutgrewBudget or UndecidedAfter(timeLimit, remedies).
std::string UndecidedWhy(const SolveResult& solved, std::chrono::duration<double> timeLimit,
                         const Remedies& remedies);

// The text check prints for the input: its warnings and problems, then its verdict, and with
// `pictures` the picture or pictures found and their colours.
std::string OutcomeText(const CheckOutcome& outcome, bool pictures);

// What check says of an input: its verdict, or why it has none.
enum class CheckVerdict {
    Unique,
    Multiple,
    None,       // also where an error rules every picture out
    Undecided,  // also a puzzle too large to solve
    Unchecked,  // with --no-solve, and no error
    Error,      // the input could not be read
};
CheckVerdict VerdictOf(const CheckOutcome& outcome);

// Its name in JSON: unique, multiple, none, undecided, unchecked or error.
const char* NameOf(CheckVerdict verdict);

// The input's outcome as one line of JSON; with `mend`, check --mend's search as its "mend".
std::string OutcomeJson(const CheckOutcome& outcome, const CheckMend* mend = nullptr);

}  // namespace hintloom
