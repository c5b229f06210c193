#include "solver/sat_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "all_pictures.h"
#include "solver/propagation.h"

namespace hintloom {
namespace {

using testing::AllPictures;
using testing::RandomPuzzle;

// A search whose encoding would outgrow its memory budget stops before it solves and says so, so
// that it is not taken for one that ran out of time.
TEST(SatSearch, SaysSoWhenItsEncodingWouldOutgrowTheBudget) {
    Puzzle puzzle;
    puzzle.width = puzzle.height = 400;
    puzzle.colours = {{.code = "B"}};
    const HintLine fifties{.runs = std::vector<hintloom::Run>(50, hintloom::Run{1, 1})};
    puzzle.columns.assign(400, fifties);
    puzzle.rows.assign(400, fifties);
    const LineHints hints = LineHintsOf(puzzle);
    GridState grid(hints.squares(), hints.full);
    SolveCounters counters;
    const SatSearchResult result =
        SatSearch(hints, grid, counters, Deadline(std::chrono::minutes(1)), 2);
    EXPECT_FALSE(result.finished);
    EXPECT_TRUE(result.outgrewBudget);
    EXPECT_TRUE(result.pictures.empty());
}

}  // namespace
}  // namespace hintloom
