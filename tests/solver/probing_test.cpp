#include "solver/probing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "all_pictures.h"
#include "solver/line_hints.h"

namespace hintloom {
namespace {

using testing::RandomPicture;

struct Shape {
    int width;
    int height;
    int colours;
    int puzzles;
};

// A prober kept from one call to the next, as the depth-first guess keeps one while it guesses and
// takes guesses back, leaves every grid as a new prober would: the same outcome, the same
// narrowing, the same square to guess in, and every picture a probe completes. Loose random
// pictures, so that probing leaves squares open; a grid of more than 256 lines, whose notes of
// the lines read wrap around.
TEST(Prober, KeptAcrossGuessesAndUndosProbesAsANewOne) {
    std::mt19937 random(4242);
    int guesses = 0;
    int undos = 0;
    for (const Shape& shape :
         {Shape{9, 8, 1, 60}, Shape{12, 12, 1, 20}, Shape{7, 6, 3, 40}, Shape{3, 300, 1, 2}}) {
        for (int round = 0; round < shape.puzzles; ++round) {
            const std::string name = std::to_string(shape.width) + " x " +
                                     std::to_string(shape.height) + ", round " +
                                     std::to_string(round);
            const auto squares = static_cast<size_t>(shape.width * shape.height);
            const Puzzle puzzle =
                PuzzleOfPicture(shape.width, shape.height, shape.colours,
                                RandomPicture(random, squares, shape.colours, shape.colours));
            const LineHints hints = LineHintsOf(puzzle);
            GridState grid(hints.squares(), hints.full);
            SolveCounters counters;
            const Deadline deadline(std::chrono::minutes(1));
            Propagation propagation(hints, grid, counters, deadline);
            propagation.QueueAll();
            ASSERT_EQ(propagation.Run(), Outcome::Consistent) << name;
            grid.Record();
            FoundPictures found(SIZE_MAX);
            Prober kept(grid, propagation, counters, deadline, found);
            std::vector<size_t> marks;
            for (int step = 0; step < 12; ++step) {
                size_t best = 0;
                const Outcome outcome = kept.Probe(best);

                GridState fresh(grid.domains());
                fresh.Record();
                Propagation freshPropagation(hints, fresh, counters, deadline);
                FoundPictures freshFound(SIZE_MAX);
                size_t freshBest = 0;
                const Outcome freshOutcome =
                    Probe(fresh, freshPropagation, counters, deadline, freshFound, freshBest);
                ASSERT_EQ(outcome, freshOutcome) << name << ", step " << step;
                if (outcome != Outcome::Consistent) {
                    ASSERT_FALSE(marks.empty()) << name;
                    grid.Undo(marks.back());
                    marks.pop_back();
                    ++undos;
                    continue;
                }
                ASSERT_EQ(grid.domains(), fresh.domains()) << name << ", step " << step;
                if (!grid.Solved()) {
                    EXPECT_EQ(best, freshBest) << name << ", step " << step;
                }
                for (const Picture& picture : freshFound.pictures()) {
                    EXPECT_NE(std::find(found.pictures().begin(), found.pictures().end(), picture),
                              found.pictures().end())
                        << name << ", step " << step;
                }
                if (grid.Solved() || (!marks.empty() && random() % 3 == 0)) {
                    if (marks.empty()) break;
                    grid.Undo(marks.back());
                    marks.pop_back();
                    ++undos;
                    continue;
                }
                std::vector<size_t> open;
                for (size_t square = 0; square < squares; ++square) {
                    if (!IsDecided(grid.at(square))) open.push_back(square);
                }
                const size_t square = open[random() % open.size()];
                marks.push_back(grid.Mark());
                propagation.Restrict(square, std::bit_floor(grid.at(square)));
                if (propagation.Run() == Outcome::Contradiction) {
                    grid.Undo(marks.back());
                    marks.pop_back();
                }
                ++guesses;
            }
        }
    }
    // Enough of both for the notes to be tested against grids that changed either way.
    EXPECT_GT(guesses, 200);
    EXPECT_GT(undos, 100);
}

}  // namespace
}  // namespace hintloom
