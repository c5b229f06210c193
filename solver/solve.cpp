#include <algorithm>
#include <bit>
#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "solver/guess_search.h"
#include "solver/line_hints.h"
#include "solver/probing.h"
#include "solver/propagation.h"
#include "solver/sat_search.h"
#include "solver/solvable.h"
#include "solver/solver.h"

namespace hintloom {
namespace {

bool AnyTooLong(const std::vector<LineProblem>& problems) {
    return std::any_of(problems.begin(), problems.end(), [](const LineProblem& problem) {
        return problem.kind == LineProblem::Kind::TooLong;
    });
}

// The grid a solve starts from: every value the hints have, narrowed to options.within where given.
GridState StartingGrid(const LineHints& hints, const SolveOptions& options) {
    if (options.within.empty()) return GridState(hints.squares(), hints.full);
    if (options.within.size() != hints.squares()) {
        throw std::invalid_argument("a solve's starting values must number its puzzle's squares");
    }
    std::vector<Domain> domains = options.within;
    for (Domain& domain : domains) domain &= hints.full;
    return GridState(std::move(domains));
}

Picture PictureOf(const GridState& grid) {
    Picture picture;
    picture.reserve(grid.domains().size());
    for (const Domain domain : grid.domains()) picture.push_back(ValueOf(domain));
    return picture;
}

// The two pictures' first differing square, in row-major order.
Square FirstDifference(const Puzzle& puzzle, const Picture& a, const Picture& b) {
    const auto at = std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
    return {.row = static_cast<int>(at / puzzle.width) + 1,
            .column = static_cast<int>(at % puzzle.width) + 1};
}

// The verdict from every picture there is (up to two), each checked against every hint first: a
// picture that failed would be a solver fault, and is never handed out.
void Decide(const Puzzle& puzzle, std::vector<Picture> pictures, Strategy strategy,
            SolveResult& result) {
    for (const Picture& picture : pictures) {
        if (!SatisfiesHints(puzzle, picture)) return;
    }
    result.decidedBy = strategy;
    result.pictures = std::move(pictures);
    if (result.pictures.empty()) {
        result.verdict = Verdict::None;
    } else if (result.pictures.size() == 1) {
        result.verdict = Verdict::Unique;
    } else {
        result.verdict = Verdict::Multiple;
        result.firstDifference = FirstDifference(puzzle, result.pictures[0], result.pictures[1]);
    }
}

// The first turn of each search where SAT goes first: short beside encoding a 25 x 25 grid for
// the SAT back end (some 2.5 ms).
constexpr std::chrono::microseconds kFirstTurn{2000};
// Where the guess goes first, its first turn is what most loose black-and-white puzzles that the
// guess decides need: a shorter one had SAT spend its encoding and a turn of twice the length on
// many of them before the guess's next, and a longer one delays SAT where only SAT decides (a
// puzzle of one picture).
constexpr std::chrono::microseconds kFirstGuessTurn{8000};
// SAT's turns are this many times the guess's: a puzzle that the guess has not decided in its
// first turns is mostly one that SAT decides, and an interrupted SAT search needs more conflicts.
constexpr int kSatShare = 2;

// The SAT back end, where it is kept and at least two pictures are there to explain: it saves the
// ambiguous squares' search its encoding and what it learnt, which on the benchmark's 50 random
// 40 x 40 puzzles halved that search (5.8 s instead of 11.6 s).
void HandOn(std::unique_ptr<SatBackEnd> sat, bool keep, SolveResult& result) {
    if (!keep || !sat || result.verdict != Verdict::Multiple) return;
    sat->Detach();
    result.satBackEnd = std::make_shared<KeptSatBackEnd>(std::move(sat));
}

// Where probing leaves squares open: the depth-first guess and the SAT back end take turns of
// doubling length, each keeping its place, until one of them decides. Turns are measured in time,
// as the two searches' steps (a guess, a conflict) differ in cost from puzzle to puzzle. The guess
// finds two pictures of a loose puzzle in a few steps; SAT, which learns from its conflicts, is the
// faster to show that there is no second picture, and on some puzzles with several to find one.
void Race(const Puzzle& puzzle, const LineHints& hints, GridState& grid, Propagation& propagation,
          Prober& prober, const Deadline& deadline, FoundPictures& found, bool keepSat,
          SolveResult& result) {
    const GridState probed(grid.domains());
    GuessSearch guess(hints, grid, propagation, prober, deadline);
    std::unique_ptr<SatBackEnd> sat;
    bool satOutgrew = false;
    // Colour lines cost the guess several times what one-colour lines do (their tables, and more
    // values to probe), while the SAT encoding grows only with the values: SAT goes first there.
    const bool satFirst = std::popcount(hints.full) > 2;
    bool satsTurn = satFirst;
    for (auto turn = satFirst ? kFirstTurn : kFirstGuessTurn;; satsTurn = !satsTurn) {
        if (!satsTurn) {
            const GuessSearch::Progress guessed = guess.Run(found, Deadline(turn));
            if (guessed == GuessSearch::Progress::Finished) {
                Decide(puzzle, std::move(found.pictures()), Strategy::Guess, result);
                return HandOn(std::move(sat), keepSat, result);
            }
            if (guessed == GuessSearch::Progress::Stopped) {
                result.searchOutgrewBudget = satOutgrew;
                return;
            }
        } else if (!satOutgrew) {
            if (!sat) sat = std::make_unique<SatBackEnd>(hints, probed, result.counters, deadline);
            const SatBackEnd::Progress solved = sat->Run(found, Deadline(kSatShare * turn));
            if (solved == SatBackEnd::Progress::Finished) {
                Decide(puzzle, std::move(found.pictures()), Strategy::Sat, result);
                return HandOn(std::move(sat), keepSat, result);
            }
            if (solved == SatBackEnd::Progress::Stopped) {
                // The guess goes on alone where the encoding would outgrow its budget.
                satOutgrew = sat->outgrewBudget();
                if (!satOutgrew) return;
                sat.reset();
            }
        }
        if (satsTurn != satFirst) turn *= 2;
    }
}

// The steps after line logic, each only when the one before leaves squares open: probing, then
// the race of a depth-first guess and the SAT back end for the exact verdict.
void SolveOpenGrid(const Puzzle& puzzle, const LineHints& hints, GridState& grid,
                   Propagation& propagation, const Deadline& deadline, bool keepSat,
                   SolveResult& result) {
    grid.Record();
    FoundPictures found(2);
    size_t best = 0;
    Prober prober(grid, propagation, result.counters, deadline, found);
    const Outcome probed = prober.Probe(best);
    if (probed == Outcome::OutOfTime) return;
    result.narrowed = grid.domains();
    if (found.Enough()) {
        return Decide(puzzle, std::move(found.pictures()), Strategy::Probing, result);
    }
    if (probed == Outcome::Contradiction) return Decide(puzzle, {}, Strategy::Probing, result);
    if (grid.Solved()) {
        Decide(puzzle, {PictureOf(grid)}, Strategy::Probing, result);
        if (result.verdict == Verdict::Unique) result.difficulty = Difficulty::Probing;
        return;
    }
    Race(puzzle, hints, grid, propagation, prober, deadline, found, keepSat, result);
    if (result.verdict == Verdict::Unique) result.difficulty = Difficulty::Search;
}

SolveResult SolveInMemory(const Puzzle& puzzle, const SolveOptions& options) {
    SolveResult result;
    if (TooLargeToSolve(puzzle)) {
        result.verdict = Verdict::TooLarge;
        return result;
    }
    result.problems = FitProblems(puzzle);
    if (AnyTooLong(result.problems) || HasImpossibleColour(puzzle)) {
        result.verdict = Verdict::None;
        result.decidedBy = Strategy::Hints;
        return result;
    }

    const Deadline deadline(options.timeLimit, options.abort);
    const LineHints hints = LineHintsOf(puzzle);
    GridState grid = StartingGrid(hints, options);
    Propagation propagation(hints, grid, result.counters, deadline);
    propagation.QueueAll();
    const Outcome lines = propagation.Run();
    if (lines == Outcome::OutOfTime) return result;
    if (lines == Outcome::Contradiction) {
        Decide(puzzle, {}, Strategy::Line, result);
        return result;
    }
    result.openAfterLineLogic = static_cast<int64_t>(grid.open());
    result.narrowed = grid.domains();
    if (grid.Solved()) {
        Decide(puzzle, {PictureOf(grid)}, Strategy::Line, result);
        if (result.verdict == Verdict::Unique) result.difficulty = Difficulty::Line;
        return result;
    }
    SolveOpenGrid(puzzle, hints, grid, propagation, deadline, options.keepSatBackEnd, result);
    return result;
}

}  // namespace

SolveResult Solve(const Puzzle& puzzle, const SolveOptions& options) {
    try {
        return SolveInMemory(puzzle, options);
    } catch (const std::bad_alloc&) {
        // What was made on the way is freed as the stack unwinds; a SAT solver that failed is kept
        // untouched (see SatSolver).
        SolveResult result;
        result.outOfMemory = true;
        return result;
    }
}

LineLogicGrid ApplyLineLogic(const Puzzle& puzzle, const SolveOptions& options) {
    return ApplyLineLogic(puzzle, LineLogicStart{}, options);
}

LineLogicGrid ApplyLineLogic(const Puzzle& puzzle, const LineLogicStart& start,
                             const SolveOptions& options) {
    LineLogicGrid result;
    if (TooLargeToSolve(puzzle)) {
        result.verdict = Verdict::TooLarge;
        return result;
    }
    if (AnyTooLong(FitProblems(puzzle)) || HasImpossibleColour(puzzle)) {
        result.verdict = Verdict::None;
        return result;
    }
    const Deadline deadline(options.timeLimit, options.abort);
    LineHints hints = LineHintsOf(puzzle);
    for (const size_t line : start.leftOut) hints.lines[line].free = true;
    GridState grid =
        start.domains.empty() ? StartingGrid(hints, options) : GridState(start.domains);
    SolveCounters counters;
    Propagation propagation(hints, grid, counters, deadline);
    if (start.domains.empty()) {
        propagation.QueueAll();
    } else {
        for (const size_t line : start.changed) propagation.Queue(line);
    }
    const Outcome outcome = propagation.Run();
    if (outcome == Outcome::Contradiction) result.verdict = Verdict::None;
    result.outOfTime = outcome == Outcome::OutOfTime;
    result.domains = grid.domains();
    return result;
}

const char* NameOf(Verdict verdict) {
    switch (verdict) {
        case Verdict::None:
            return "none";
        case Verdict::Unique:
            return "unique";
        case Verdict::Multiple:
            return "multiple";
        case Verdict::Undecided:
            return "undecided";
        case Verdict::TooLarge:
            return "too large";
    }
    return "undecided";
}

const char* NameOf(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Line:
            return "line";
        case Difficulty::Probing:
            return "probing";
        case Difficulty::Search:
            return "search";
    }
    return "search";
}

const char* NameOf(Strategy strategy) {
    switch (strategy) {
        case Strategy::Hints:
            return "hints";
        case Strategy::Line:
            return "line";
        case Strategy::Probing:
            return "probing";
        case Strategy::Guess:
            return "guess";
        case Strategy::Sat:
            return "sat";
    }
    return "sat";
}

}  // namespace hintloom
