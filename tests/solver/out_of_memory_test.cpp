// Memory that runs out: CaDiCaL throws std::bad_alloc from deep inside its search and is then left
// where any further call may abort the process. An abort hook that throws std::bad_alloc stands in
// for an allocation that fails, at each point where the solver asks it, CaDiCaL's own search
// included (it asks through its terminator).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <random>
#include <utility>

#include "all_pictures.h"
#include "solver/ambiguous_squares.h"
#include "solver/contradiction.h"
#include "solver/sat_solver.h"
#include "solver/solver.h"

namespace hintloom {
namespace {

using testing::RandomPicture;

class ThrowingTerminator : public CaDiCaL::Terminator {
  public:
    bool terminate() override { throw std::bad_alloc(); }
};

// x1 or x2, not both; any solve of it meets the terminator before it ends.
void AddExactlyOne(SatSolver& sat) {
    for (const int literal : {1, 2, 0, -1, -2, 0}) sat.add(literal);
}

TEST(SatSolver, SolvesAndAnswersAsCaDiCaLDoes) {
    SatSolver sat;
    AddExactlyOne(sat);
    sat.assume(1);
    ASSERT_EQ(sat.solve(), SatSolver::kSatisfiable);
    EXPECT_GT(sat.val(1), 0);
    EXPECT_LT(sat.val(2), 0);
    sat.assume(1);
    sat.assume(2);
    ASSERT_EQ(sat.solve(), SatSolver::kUnsatisfiable);
    EXPECT_TRUE(sat.failed(1) || sat.failed(2));
    EXPECT_FALSE(sat.poisoned());
}

// CaDiCaL itself would abort the process on each of these calls (its state is still "solving");
// and deleting the solver after them must not touch it either.
TEST(SatSolver, IsNeverCalledAgainOnceACallThrew) {
    const std::vector<std::pair<const char*, std::function<void(SatSolver&)>>> calls = {
        {"solve", [](SatSolver& sat) { sat.solve(); }},
        {"add", [](SatSolver& sat) { sat.add(1); }},
        {"assume", [](SatSolver& sat) { sat.assume(1); }},
        {"val", [](SatSolver& sat) { sat.val(1); }},
        {"failed", [](SatSolver& sat) { sat.failed(1); }},
        {"phase", [](SatSolver& sat) { sat.phase(1); }},
        {"connect_terminator", [](SatSolver& sat) { sat.connect_terminator(nullptr); }},
        {"connect_learner", [](SatSolver& sat) { sat.connect_learner(nullptr); }},
    };
    for (const auto& [name, call] : calls) {
        ThrowingTerminator terminator;
        SatSolver sat;
        AddExactlyOne(sat);
        sat.connect_terminator(&terminator);
        EXPECT_THROW(sat.solve(), std::bad_alloc) << name;
        EXPECT_TRUE(sat.poisoned()) << name;
        EXPECT_THROW(call(sat), std::bad_alloc) << name;
    }
}

// Poisons `sat` as memory that runs out inside its search does.
void Poison(SatSolver& sat) {
    ThrowingTerminator terminator;
    AddExactlyOne(sat);
    sat.connect_terminator(&terminator);
    EXPECT_THROW(sat.solve(), std::bad_alloc);
}

// Held poisoned solvers are never given back, so there are at most so many: then a new solver is
// refused as memory that ran out, while one live already still finds its slot when poisoned, and
// a healthy one deleted gives its slot back. The count starts at whatever this process poisoned
// before, so the child fills the table up to the refusal.
TEST(SatSolverDeathTest, RefusesNewSolversOnceThePoisonedFillTheTable) {
    auto fill = [] {
        std::optional<SatSolver> live(std::in_place);
        std::optional<SatSolver> healthy(std::in_place);
        auto refused = [] {
            try {
                SatSolver sat;
                Poison(sat);
                return false;
            } catch (const std::bad_alloc&) {
                return true;
            }
        };
        size_t made = 0;
        while (!refused()) {
            if (++made > SatSolver::kMostPoisoned) std::exit(1);
        }
        healthy.reset();
        if (refused() || !refused()) std::exit(2);
        Poison(*live);
        live.reset();
        std::exit(::testing::Test::HasFailure() ? 3 : 0);
    };
    EXPECT_EXIT(fill(), ::testing::ExitedWithCode(0), "");
}

// Counts the hook's calls and, from call `failAt` on, throws as a failed allocation does.
struct FailingAllocations {
    uint64_t calls = 0;
    uint64_t failAt = std::numeric_limits<uint64_t>::max();

    std::function<bool()> Hook() {
        return [this] {
            if (++calls >= failAt) throw std::bad_alloc();
            return false;
        };
    }
};

// One of the solver's entry points: `found` runs it, and says whether it ended as memory that ran
// out must end it.
struct EntryPoint {
    const char* name;
    // A puzzle for it whose solve goes as far as the SAT back end.
    bool (*fits)(const Puzzle& puzzle);
    bool (*ranOut)(const Puzzle& puzzle, const std::function<bool()>& abort);
};

bool SolvedBySat(const Puzzle& puzzle) { return Solve(puzzle).decidedBy == Strategy::Sat; }

bool SeveralPicturesAskedOfSat(const Puzzle& puzzle) {
    const SolveResult solved = Solve(puzzle);
    return solved.verdict == Verdict::Multiple &&
           FindAmbiguousSquares(puzzle, solved.pictures).asked > 0;
}

bool ContradictionShownBySearch(const Puzzle& puzzle) {
    const std::optional<Contradiction> found = FindContradiction(puzzle);
    return found && !found->shownByLineLogic;
}

const EntryPoint kEntryPoints[] = {
    {"Solve", SolvedBySat,
     [](const Puzzle& puzzle, const std::function<bool()>& abort) {
         const SolveResult result = Solve(puzzle, {.abort = abort});
         return result.verdict == Verdict::Undecided && result.outOfMemory &&
                result.pictures.empty() && !result.searchOutgrewBudget;
     }},
    {"FindAmbiguousSquares", SeveralPicturesAskedOfSat,
     [](const Puzzle& puzzle, const std::function<bool()>& abort) {
         const AmbiguousSquares found =
             FindAmbiguousSquares(puzzle, Solve(puzzle).pictures, {.abort = abort});
         return !found.complete && found.outOfMemory && !found.outgrewBudget;
     }},
    {"FindContradiction", ContradictionShownBySearch,
     [](const Puzzle& puzzle, const std::function<bool()>& abort) {
         return !FindContradiction(puzzle, {.abort = abort}).has_value();
     }},
};

// Random 12 x 12 puzzles in two colours, some with the columns of another picture, until one fits.
Puzzle FirstFitting(const EntryPoint& entry) {
    std::mt19937 random(29);
    for (int round = 0; round < 2000; ++round) {
        constexpr int kSide = 12;
        Puzzle puzzle =
            PuzzleOfPicture(kSide, kSide, 2, RandomPicture(random, kSide * kSide, 2, 2));
        if (round % 2 == 1) {
            puzzle.columns =
                PuzzleOfPicture(kSide, kSide, 2, RandomPicture(random, kSide * kSide, 2, 2))
                    .columns;
        }
        if (entry.fits(puzzle)) return puzzle;
    }
    ADD_FAILURE() << entry.name << ": no random puzzle reaches the SAT back end";
    return {};
}

// Memory that runs out at the first of the hook's calls, the last, and a spread between: the last
// are CaDiCaL's, from inside its search, each leaving a solver that must not be called again.
TEST(OutOfMemory, EndsEverySolveUndecidedWhereverItHappens) {
    for (const EntryPoint& entry : kEntryPoints) {
        const Puzzle puzzle = FirstFitting(entry);
        FailingAllocations counted;
        ASSERT_FALSE(entry.ranOut(puzzle, counted.Hook())) << entry.name;
        ASSERT_GT(counted.calls, 2u) << entry.name;
        const uint64_t step = std::max<uint64_t>(1, counted.calls / 40);
        for (uint64_t failAt = 1; failAt <= counted.calls; failAt += step) {
            for (const uint64_t at : {failAt, counted.calls - (failAt - 1) / step}) {
                FailingAllocations failing{.failAt = at};
                EXPECT_TRUE(entry.ranOut(puzzle, failing.Hook()))
                    << entry.name << ": memory out at call " << at << " of " << counted.calls;
            }
        }
    }
}

}  // namespace
}  // namespace hintloom
