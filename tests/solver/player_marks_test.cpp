/*
 * Tests the two answers built on a player's partial marks, which are one Domain per square, row by
 * row, with kUnmarked where nothing is marked. NextLineStep is checked on a small cross worked out
 * by hand, then by feeding its steps back into the marks until none is left and comparing with
 * ApplyLineLogic. CheckMarks is compared with the pictures that AllPictures enumerates, and once
 * with no time to work in.
 */
#include "solver/player_marks.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "all_pictures.h"
#include "hint_text.h"

namespace hintloom {
namespace {

using testing::AllPictures;
using testing::PuzzleOf;
using testing::RandomPuzzle;

std::vector<Domain> Unmarked(const Puzzle& puzzle) {
    return std::vector<Domain>(static_cast<size_t>(puzzle.width * puzzle.height), kUnmarked);
}

// A cross: row 2 and column 2 full, their three squares each decided by line logic alone.
const char* const kCross = "A1|A3|A1";

TEST(NextLineStep, NamesTheLineThatDecidesMostRowsFirst) {
    const Puzzle cross = PuzzleOf(kCross, kCross, 1);
    const std::optional<LineStep> step = NextLineStep(cross, Unmarked(cross));
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->axis, Axis::Rows);
    EXPECT_EQ(step->index, 2);
    EXPECT_FALSE(step->contradiction);
    // Each entry is a square and its value, and squares count from 0 while index counts from 1:
    // row 2 of a width of 3 starts at square 3. Column 2 would decide three squares as well, so
    // this also pins that rows win a tie.
    EXPECT_EQ(step->decided, (std::vector<DecidedSquare>{{3, 1}, {4, 1}, {5, 1}}));

    std::vector<Domain> marks = Unmarked(cross);
    for (const size_t square : {size_t{3}, size_t{4}, size_t{5}}) marks[square] = DomainOf(1);
    const std::optional<LineStep> next = NextLineStep(cross, marks);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->axis, Axis::Columns);
    EXPECT_EQ(next->index, 1);
    // With row 2 filled, rows 1 and 3 still decide nothing, while each column decides its top and
    // bottom squares. All three columns tie at two, and the lowest index wins.
    EXPECT_EQ(next->decided, (std::vector<DecidedSquare>{{0, 0}, {6, 0}}));
}

TEST(NextLineStep, NamesALineTheMarksContradictBeforeAnyOther) {
    const Puzzle cross = PuzzleOf(kCross, kCross, 1);
    std::vector<Domain> marks = Unmarked(cross);
    marks[1] = DomainOf(0);  // column 2 cannot be three long without it
    // Row 2 could still decide three squares here, yet the contradiction must be named first.
    const std::optional<LineStep> step = NextLineStep(cross, marks);
    ASSERT_TRUE(step.has_value());
    EXPECT_TRUE(step->contradiction);
    EXPECT_EQ(step->axis, Axis::Columns);
    EXPECT_EQ(step->index, 2);
    EXPECT_TRUE(step->decided.empty());
}

TEST(NextLineStep, HasNoStepWhenLineLogicIsStuckOrTheMarksAreComplete) {
    // One run of 1 in two squares fits either way, so no line decides anything although two
    // pictures exist.
    const Puzzle diagonals = PuzzleOf("A1|A1", "A1|A1", 1);
    EXPECT_FALSE(NextLineStep(diagonals, Unmarked(diagonals)).has_value());
    const Puzzle cross = PuzzleOf(kCross, kCross, 1);
    std::vector<Domain> solved;
    for (const int value : {0, 1, 0, 1, 1, 1, 0, 1, 0}) solved.push_back(DomainOf(value));
    EXPECT_FALSE(NextLineStep(cross, solved).has_value());
    // The cross has nine squares, so eight marks must be refused.
    EXPECT_THROW(NextLineStep(cross, std::vector<Domain>(8, kUnmarked)), std::invalid_argument);
}

// Taking every step as a player would ends where line logic over the whole grid ends, and no step
// decides a square otherwise than that does.
TEST(NextLineStep, StepsTakenOneByOneReachWhatLineLogicDecides) {
    std::mt19937 random(7);
    int narrowingSteps = 0;
    for (int round = 0; round < 300; ++round) {
        const Puzzle puzzle = RandomPuzzle(random, false);
        const LineLogicGrid logic = ApplyLineLogic(puzzle);
        ASSERT_EQ(logic.verdict, Verdict::Undecided);
        std::vector<Domain> marks = Unmarked(puzzle);
        // Only decided squares are written back, so colours merely ruled out are not kept in the
        // marks between steps. The loop ends because a step that decides nothing fails the test.
        while (const std::optional<LineStep> step = NextLineStep(puzzle, marks)) {
            ASSERT_FALSE(step->contradiction) << round;
            ASSERT_FALSE(step->decided.empty()) << round;
            // With one colour a square is either empty or filled, so ruling out one value already
            // decides it.
            ASSERT_TRUE(!step->afterNarrowing || puzzle.colours.size() > 1) << round;
            narrowingSteps += step->afterNarrowing;
            for (const DecidedSquare& decided : step->decided) {
                ASSERT_EQ(logic.domains[decided.square], DomainOf(decided.value)) << round;
                marks[decided.square] = DomainOf(decided.value);
            }
        }
        for (size_t square = 0; square < marks.size(); ++square) {
            // Only decidedness is compared, since a square left open stays kUnmarked here while
            // the grid's domain may have lost some colours.
            EXPECT_EQ(IsDecided(marks[square]), IsDecided(logic.domains[square])) << round;
        }
    }
    EXPECT_GT(narrowingSteps, 0) << "no colour puzzle needed the colours ruled out";
}

// Random marks on random small puzzles against every picture there is.
TEST(CheckMarks, FindsTheMarksThatNoPictureHas) {
    std::mt19937 random(11);
    int withWrong = 0, severalPictures = 0, apartOnly = 0;
    for (int round = 0; round < 400; ++round) {
        const Puzzle puzzle = RandomPuzzle(random, round % 4 == 3);
        const std::vector<Picture> pictures = AllPictures(puzzle, 100000).Find();
        std::vector<Domain> marks = Unmarked(puzzle);
        const auto values = static_cast<unsigned>(puzzle.colours.size() + 1);
        for (Domain& mark : marks) {
            if (random() % 3 == 0) mark = DomainOf(static_cast<int>(random() % values));
        }
        std::vector<size_t> wrong;
        for (size_t square = 0; square < marks.size() && !pictures.empty(); ++square) {
            // An unmarked square starts as true, so it is never wrong and ValueOf is not called on
            // it. When the puzzle has no picture, the list expected is empty.
            bool somePicture = !IsDecided(marks[square]);
            for (const Picture& picture : pictures) {
                somePicture = somePicture || picture[square] == ValueOf(marks[square]);
            }
            if (!somePicture) wrong.push_back(square);
        }
        // Marks can each be right in some picture yet not together: with "A1|A1" both ways,
        // squares 0 and 1 are each filled in one of the two pictures, but never in the same one.
        bool together = false;
        for (const Picture& picture : pictures) {
            bool fits = true;
            for (size_t square = 0; square < marks.size(); ++square) {
                fits = fits && (marks[square] & DomainOf(picture[square])) != 0;
            }
            together = together || fits;
        }
        const MarksCheck check = CheckMarks(puzzle, marks, {});
        EXPECT_TRUE(check.complete) << round;
        EXPECT_EQ(check.verdict, pictures.empty()       ? Verdict::None
                                 : pictures.size() == 1 ? Verdict::Unique
                                                        : Verdict::Multiple)
            << round;
        EXPECT_EQ(check.wrong, wrong) << round;
        EXPECT_EQ(check.fitTogether, together) << round;
        withWrong += !wrong.empty();
        severalPictures += pictures.size() > 1;
        // Puzzles without a picture are left out, because they too have no wrong marks and nothing
        // that fits.
        apartOnly += wrong.empty() && !together && !pictures.empty();
    }
    // The cases that matter each came up.
    EXPECT_GT(withWrong, 20);
    EXPECT_GT(severalPictures, 20);
    EXPECT_GT(apartOnly, 0);
}

TEST(CheckMarks, MarksNothingWrongWhenTheTimeRunsOut) {
    std::mt19937 random(7);
    const Puzzle puzzle = PuzzleOfPicture(100, 100, 2, testing::RandomPicture(random, 10000, 2, 1));
    std::vector<Domain> marks = Unmarked(puzzle);
    marks[0] = DomainOf(1);
    marks[1] = DomainOf(2);
    // Running out of time must not turn unproven marks into wrong ones, so the list stays empty
    // and the check says it is incomplete.
    const MarksCheck check = CheckMarks(puzzle, marks, {.timeLimit = std::chrono::milliseconds(0)});
    EXPECT_EQ(check.verdict, Verdict::Undecided);
    EXPECT_TRUE(check.wrong.empty());
    EXPECT_FALSE(check.complete);
}

}  // namespace
}  // namespace hintloom
