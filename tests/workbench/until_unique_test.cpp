/*
 * Draws small random pictures whose hints fit several pictures and checks the plans
 * PlanUntilUnique makes from them. The first test replays a plan's edits on its own copy of the
 * start and compares the verdict of each step with a separate count of pictures. The second stops
 * the planner through its abort hook. Both use a constant seed, so a failure can be repeated.
 */
#include "workbench/until_unique.h"

#include <gtest/gtest.h>

#include <random>

#include "solver/all_pictures.h"

namespace hintloom {
namespace {

// A 6 x 6 picture, about half filled, whose hints give others too.
Picture AmbiguousPicture(std::mt19937& random, int colours) {
    // Draws again until the solver finds several pictures, so a caller can rely on an ambiguous
    // start.
    for (;;) {
        const Picture picture = testing::RandomPicture(random, 36, colours, colours);
        if (Solve(PuzzleOfPicture(6, 6, colours, picture)).verdict == Verdict::Multiple) {
            return picture;
        }
    }
}

UntilUniqueOptions Options(bool lineSolvable) {
    return {.lineSolvable = lineSolvable, .jobs = 4, .timeLimit = std::chrono::seconds(60)};
}

// Every step's verdict, and the end, as counting every picture of the hints says.
TEST(PlanUntilUnique, EndsWithOnePictureEachStepCheckedByCountingPictures) {
    std::mt19937 random(5);
    for (int k = 0; k < 12; ++k) {
        const int colours = 1 + k % 2;
        // True for k = 0, 3, 6 and 9, where colours is 1, 2, 1 and 2, so both settings meet both
        // colour counts.
        const bool lineSolvable = k % 3 == 0;
        const Picture start = AmbiguousPicture(random, colours);
        const Puzzle puzzle = PuzzleOfPicture(6, 6, colours, start);
        const UniquePlan plan =
            PlanUntilUnique(puzzle, start, GoalSource::Given, Options(lineSolvable));
        SCOPED_TRACE("puzzle " + std::to_string(k));
        ASSERT_TRUE(plan.reached);
        EXPECT_FALSE(plan.timedOut);
        ASSERT_FALSE(plan.steps.empty());
        Picture picture = start;
        for (const Suggestion& step : plan.steps) {
            for (const SquareEdit& edit : step.edits) {
                // Edits are 1-based and the picture is row-major: row 2, column 3 is index (2 - 1)
                // * 6 + 3 - 1 = 8.
                picture[static_cast<size_t>((edit.row - 1) * 6 + edit.column - 1)] = edit.value;
            }
            // With a limit of 2, a count of 2 stands for two or more.
            const size_t pictures =
                testing::AllPictures(PuzzleOfPicture(6, 6, colours, picture), 2).Find().size();
            EXPECT_EQ(pictures, step.verdict == Verdict::Unique ? 1u : 2u);
        }
        EXPECT_EQ(picture, plan.picture);
        EXPECT_TRUE(SatisfiesHints(plan.puzzle, plan.picture));
        EXPECT_EQ(testing::AllPictures(plan.puzzle, 2).Find(), std::vector<Picture>{plan.picture});
        if (lineSolvable) {
            EXPECT_EQ(plan.steps.back().difficulty, Difficulty::Line);
        }
    }
}

TEST(PlanUntilUnique, SaysHowFarItGotWhenTheTimeRunsOut) {
    std::mt19937 random(9);
    const Picture start = AmbiguousPicture(random, 1);
    UntilUniqueOptions options = Options(false);
    // True from the first call, so the 60 seconds play no part in the result.
    options.abort = [] { return true; };
    const UniquePlan plan =
        PlanUntilUnique(PuzzleOfPicture(6, 6, 1, start), start, GoalSource::Given, options);
    EXPECT_TRUE(plan.timedOut);
    EXPECT_FALSE(plan.reached);
}

}  // namespace
}  // namespace hintloom
