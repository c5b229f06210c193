#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/puzzle.h"
#include "solver/domain.h"
#include "solver/fit_check.h"
#include "solver/picture.h"

namespace hintloom {

// Deciding how many pictures a puzzle has: none, exactly one, or more.
//
// Solve first refuses hints that cannot fit (FitProblems) and puzzles beyond the budgets below,
// then runs line logic (every line narrowed by the complete line solver until nothing changes),
// then probing (a value whose consequences contradict the hints is ruled out) and last, for what
// probing leaves open, a depth-first guess and the CaDiCaL SAT solver taking turns, each looking
// for a second picture besides those found. The verdict is exact unless the time limit runs out;
// every picture returned satisfies every hint.

// More squares than this are refused rather than solved, so that memory stays bounded.
inline constexpr int64_t kMaxSolveSquares = int64_t{1} << 22;
// The line solver's tables take a line's squares times (its runs + 1) bytes, twice.
inline constexpr int64_t kMaxLineTable = int64_t{1} << 25;

enum class Verdict {
    None,       // no picture gives these hints
    Unique,     // exactly one picture: pictures[0]
    Multiple,   // at least two: pictures[0] and pictures[1]
    Undecided,  // the time limit ran out or the abort hook said so first, the SAT encoding
                // outgrew its memory budget, or memory ran out
    TooLarge,   // beyond kMaxSolveSquares or kMaxLineTable; not tried
};

// How the unique picture is reached.
enum class Difficulty {
    Line,     // line logic alone
    Probing,  // line logic and probing, without guessing
    Search,   // only by search (the SAT back end)
};

// Which step reached the verdict, for figures: whatever the verdict, the last one that ran.
enum class Strategy {
    Hints,    // the hints alone: runs that do not fit, or a colour no square can hold
    Line,     // line logic
    Probing,  // probing
    Guess,    // a depth-first guess with line logic at each step
    Sat,      // the SAT back end
};

struct SolveOptions {
    std::chrono::milliseconds timeLimit{60000};
    // Called often while solving, from the solving thread; once it returns true the solve ends
    // within milliseconds as if its time had run out. An interactive front end stops a solve
    // whose puzzle has changed with it.
    std::function<bool()> abort = nullptr;
    // The values each square may take (width * height, row-major), to solve for the pictures
    // within them alone, as a player's marks allow; empty for every value the hints have.
    std::vector<Domain> within = {};
    // For at least two pictures, where the SAT back end ran, hand it on in the result
    // (SolveResult::satBackEnd), for FindAmbiguousSquares to go on from what it learnt.
    bool keepSatBackEnd = false;
};

class KeptSatBackEnd;

struct SolveCounters {
    uint64_t lineSolves = 0;
    uint64_t probes = 0;        // values tried in a square with line logic
    uint64_t satConflicts = 0;  // clauses the SAT solver learned, one for each conflict
};

// A square, 1-based as authors count.
struct Square {
    int row = 0;
    int column = 0;

    bool operator==(const Square&) const = default;
};

struct SolveResult {
    Verdict verdict = Verdict::Undecided;
    std::optional<Difficulty> difficulty;       // for Unique only
    std::optional<int64_t> openAfterLineLogic;  // squares line logic leaves open, once it ran
    std::vector<Picture> pictures;              // one for Unique, two for Multiple
    std::optional<Square> firstDifference;      // for Multiple: first in row-major order
    std::vector<LineProblem> problems;          // FitProblems; a TooLong one makes it None unsolved
    SolveCounters counters;
    std::optional<Strategy> decidedBy;  // unset when undecided or too large
    // For Undecided: the search stopped because its encoding would outgrow its memory budget,
    // which more time does not change, rather than at the time limit.
    bool searchOutgrewBudget = false;
    // For Undecided: an allocation failed (std::bad_alloc, from the SAT solver or anywhere else in
    // the solve), which ends the solve however much time is left.
    bool outOfMemory = false;
    // Each square's values (width * height, row-major) as line logic and probing left them before
    // any search, every picture within them, for what comes after the verdict to start from;
    // empty where they did not finish.
    std::vector<Domain> narrowed;
    // With SolveOptions::keepSatBackEnd, for Multiple: the SAT back end over `narrowed`, detached
    // from the solve, when it was made; the first FindAmbiguousSquares given the result takes it.
    std::shared_ptr<KeptSatBackEnd> satBackEnd;
};

// Never throws std::bad_alloc: memory that runs out makes the verdict Undecided, outOfMemory.
SolveResult Solve(const Puzzle& puzzle, const SolveOptions& options = {});

// "none", "unique", "multiple", "undecided", "too large"; "line", "probing", "search".
const char* NameOf(Verdict verdict);
const char* NameOf(Difficulty difficulty);
// "hints", "line", "probing", "guess", "sat".
const char* NameOf(Strategy strategy);

// The grid as line logic alone leaves it, for a renderer: each square's remaining values.
struct LineLogicGrid {
    Verdict verdict = Verdict::Undecided;  // None on a contradiction, TooLarge, else Undecided
    // width * height, row-major, for Undecided: where line logic stopped (only short of its end
    // when the time limit ran out; narrower than the truth never, as each step is sound). For None
    // from line logic, the grid as it was when a line had no placement left; empty when the hints
    // could not fit at all.
    std::vector<Domain> domains;
    bool outOfTime = false;  // for Undecided: the time limit or the abort hook stopped it short
};

LineLogicGrid ApplyLineLogic(const Puzzle& puzzle, const SolveOptions& options = {});

// Where line logic starts, for a puzzle that differs in a few lines from one whose line logic is
// known: only what those lines change is worked out again. Lines are numbered as rows 0 to
// height - 1, then columns.
struct LineLogicStart {
    // width * height, row-major: the values each square may still take, among which must be its
    // value in every picture of the lines narrowed, as line logic over some of them leaves it;
    // empty for every value everywhere.
    std::vector<Domain> domains;
    // With `domains`, the lines to narrow first: every other line must be narrowed in it already.
    std::vector<size_t> changed;
    // Lines left free (SolverLine::free): never narrowed, as if they had no hints, so that the
    // grid holds every picture of any hints they might be given.
    std::vector<size_t> leftOut;
};

// Line logic from `start`; with every value everywhere and no line left out, ApplyLineLogic.
LineLogicGrid ApplyLineLogic(const Puzzle& puzzle, const LineLogicStart& start,
                             const SolveOptions& options = {});

}  // namespace hintloom
