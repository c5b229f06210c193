#include "solver/guess_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

#include "all_pictures.h"
#include "solver/sat_search.h"

namespace hintloom {
namespace {

using testing::AllPictures;
using testing::RandomPuzzle;

// All of `all` when it has fewer than `wanted`, else `wanted` distinct pictures of the puzzle.
void ExpectFound(const Puzzle& puzzle, std::vector<Picture> found, std::vector<Picture> all,
                 size_t wanted, const std::string& name) {
    std::sort(found.begin(), found.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << name;
    for (const Picture& picture : found) EXPECT_TRUE(SatisfiesHints(puzzle, picture)) << name;
    if (all.size() < wanted) {
        EXPECT_EQ(found, all) << name;
    } else {
        EXPECT_EQ(found.size(), wanted) << name;
    }
}

enum class BackEnd { Guess, Sat };

struct BackEndCase {
    BackEnd backEnd;
    unsigned seed;
    int rounds;
};

class BackEnds : public ::testing::TestWithParam<BackEndCase> {};

// The pictures one back end finds on its own, up to `wanted`, from `grid`; the guess must put the
// grid back as it was.
std::vector<Picture> FoundBy(BackEnd backEnd, const LineHints& hints, GridState& grid,
                             Propagation& propagation, SolveCounters& counters,
                             const Deadline& deadline, size_t wanted, const std::string& name) {
    if (backEnd == BackEnd::Sat) {
        SatSearchResult result = SatSearch(hints, grid, counters, deadline, wanted);
        EXPECT_TRUE(result.finished) << name;
        EXPECT_FALSE(result.outgrewBudget) << name;
        return std::move(result.pictures);
    }
    grid.Record();
    const std::vector<Domain> before = grid.domains();
    FoundPictures found(wanted);
    {
        Prober prober(grid, propagation, counters, deadline, found);
        GuessSearch guess(hints, grid, propagation, prober, deadline);
        EXPECT_EQ(guess.Run(found, deadline), GuessSearch::Progress::Finished) << name;
    }
    EXPECT_EQ(grid.domains(), before) << name;
    return found.pictures();
}

// Each square narrowed to two values, its value in `picture` and another of `full`: squares of two
// colours and no empty, which line logic seldom leaves in puzzles this small, among them.
std::vector<Domain> TwoValuesEach(const Picture& picture, Domain full, std::mt19937& random) {
    std::vector<Domain> domains;
    for (const uint8_t value : picture) {
        Domain others = full & static_cast<Domain>(~DomainOf(value));
        for (auto skip = random() % 3; skip > 0 && std::popcount(others) > 1; --skip) {
            others &= static_cast<Domain>(others - 1);
        }
        domains.push_back(static_cast<Domain>(DomainOf(value) | (others & -others)));
    }
    return domains;
}

std::vector<Picture> Within(std::vector<Picture> pictures, const std::vector<Domain>& domains) {
    std::erase_if(pictures, [&](const Picture& picture) {
        for (size_t square = 0; square < picture.size(); ++square) {
            if ((domains[square] & DomainOf(picture[square])) == 0) return true;
        }
        return false;
    });
    return pictures;
}

// Each back end on its own, from the untouched grid, from one of two values a square and from the
// one line logic leaves (where decided squares are constants and settled lines are left free),
// finds exactly the pictures there are, up to the number asked for.
TEST_P(BackEnds, FindAsManyDistinctPicturesAsThereAre) {
    std::mt19937 random(GetParam().seed);
    std::vector<int> seen(4, 0);
    for (int round = 0; round < GetParam().rounds; ++round) {
        const Puzzle puzzle = RandomPuzzle(random, round % 3 == 0);
        const std::string name = "round " + std::to_string(round);
        constexpr size_t kWanted = 3;
        const std::vector<Picture> all = AllPictures(puzzle, kWanted).Find();
        ++seen[all.size()];

        const LineHints hints = LineHintsOf(puzzle);
        GridState grid(hints.squares(), hints.full);
        std::vector<Picture> there = all;
        if (round % 4 == 2 && !all.empty()) {
            std::mt19937 narrowing(static_cast<unsigned>(round));
            grid = GridState(TwoValuesEach(all.front(), hints.full, narrowing));
            there = Within(AllPictures(puzzle, SIZE_MAX).Find(), grid.domains());
        }
        SolveCounters counters;
        const Deadline deadline(std::chrono::minutes(1));
        Propagation propagation(hints, grid, counters, deadline);
        if (round % 2 == 1) {
            propagation.QueueAll();
            if (propagation.Run() == Outcome::Contradiction) {
                EXPECT_TRUE(there.empty()) << name;
                continue;
            }
        }
        ExpectFound(puzzle,
                    FoundBy(GetParam().backEnd, hints, grid, propagation, counters, deadline,
                            kWanted, name),
                    there, kWanted, name);
    }
    // No picture, one, two and three or more must each be common for this to cover them.
    for (const int count : seen) EXPECT_GT(count, 30);
}

INSTANTIATE_TEST_SUITE_P(GuessAndSat, BackEnds,
                         ::testing::Values(BackEndCase{BackEnd::Guess, 31337, 3000},
                                           BackEndCase{BackEnd::Sat, 99, 4000}),
                         [](const ::testing::TestParamInfo<BackEndCase>& param) {
                             return param.param.backEnd == BackEnd::Guess ? "Guess" : "Sat";
                         });

// The guess and the SAT back end taking turns that are over at once, so of a single guess or
// conflict each, as the race does in longer ones: each picks up where it paused, and what one found
// the other does not count again. Half filled black-and-white grids of 6 to 8 squares a side, where
// probing leaves guesses to make.
TEST(GuessSearch, TakesTurnsWithTheSatBackEnd) {
    std::mt19937 random(8080);
    int paused = 0;
    int satPaused = 0;
    constexpr std::chrono::milliseconds kOver{0};
    constexpr size_t kWanted = 6;  // enough to need guesses beyond the first pictures
    for (int round = 0; round < 300; ++round) {
        const int side = 6 + round % 3;
        const auto squares = static_cast<size_t>(side * side);
        const Puzzle puzzle =
            PuzzleOfPicture(side, side, 1, testing::RandomPicture(random, squares, 1, 1));
        const std::string name = "round " + std::to_string(round);
        const std::vector<Picture> all = AllPictures(puzzle, kWanted + 1).Find();

        const LineHints hints = LineHintsOf(puzzle);
        GridState grid(hints.squares(), hints.full);
        grid.Record();
        SolveCounters counters;
        const Deadline deadline(std::chrono::minutes(1));
        Propagation propagation(hints, grid, counters, deadline);
        FoundPictures found(kWanted);
        SatBackEnd sat(hints, grid, counters, deadline);
        Prober prober(grid, propagation, counters, deadline, found);
        GuessSearch guess(hints, grid, propagation, prober, deadline);
        bool finished = false;
        for (int turn = 0; turn < 100000 && !finished; ++turn) {
            const GuessSearch::Progress guessed = guess.Run(found, Deadline(kOver));
            ASSERT_NE(guessed, GuessSearch::Progress::Stopped) << name;
            finished = guessed == GuessSearch::Progress::Finished;
            if (finished) break;
            ++paused;
            const SatBackEnd::Progress solved = sat.Run(found, Deadline(kOver));
            ASSERT_NE(solved, SatBackEnd::Progress::Stopped) << name;
            finished = solved == SatBackEnd::Progress::Finished;
            satPaused += solved == SatBackEnd::Progress::Paused ? 1 : 0;
        }
        ASSERT_TRUE(finished) << name;
        ExpectFound(puzzle, found.pictures(), all, kWanted, name);
    }
    // SAT settles grids this small mostly without a conflict, so few of its turns are cut short.
    EXPECT_GT(paused, 50);
    EXPECT_GT(satPaused, 0);
}

}  // namespace
}  // namespace hintloom
