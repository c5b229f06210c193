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

// The SAT back end on its own, from the untouched grid and from the one line logic leaves (where
// decided squares are constants and settled lines are left out), must find exactly the pictures
// there are, up to the number asked for.
TEST(SatSearch, FindsAsManyDistinctPicturesAsThereAre) {
    std::mt19937 random(99);
    std::vector<int> seen(4, 0);
    for (int round = 0; round < 4000; ++round) {
        const Puzzle puzzle = RandomPuzzle(random, round % 3 == 0);
        const std::string name = "round " + std::to_string(round);
        constexpr size_t kWanted = 3;
        const std::vector<Picture> all = AllPictures(puzzle, kWanted).Find();
        ++seen[all.size()];

        const LineHints hints = LineHintsOf(puzzle);
        GridState grid(hints.squares(), hints.full);
        SolveCounters counters;
        const Deadline deadline(std::chrono::minutes(1));
        if (round % 2 == 1) {
            Propagation propagation(hints, grid, counters, deadline);
            propagation.QueueAll();
            if (propagation.Run() == Outcome::Contradiction) {
                EXPECT_TRUE(all.empty()) << name;
                continue;
            }
        }
        const SatSearchResult result = SatSearch(hints, grid, counters, deadline, kWanted);
        ASSERT_TRUE(result.finished) << name;
        ASSERT_EQ(result.pictures.size(), all.size()) << name;
        for (size_t i = 0; i < result.pictures.size(); ++i) {
            EXPECT_TRUE(SatisfiesHints(puzzle, result.pictures[i])) << name;
            for (size_t j = 0; j < i; ++j) EXPECT_NE(result.pictures[i], result.pictures[j]);
        }
    }
    // No picture, one, two and three or more must each be common for this to cover them.
    for (const int count : seen) EXPECT_GT(count, 30);
}

}  // namespace
}  // namespace hintloom
