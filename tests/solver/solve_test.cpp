#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <random>
#include <stdexcept>
#include <thread>

#include "all_pictures.h"
#include "hint_text.h"
#include "solver/line_solver.h"
#include "solver/solver.h"

namespace hintloom {
namespace {

using testing::AllPictures;
using testing::PuzzleOf;
using testing::RandomPicture;
using testing::RandomPuzzle;

TEST(Solve, DecidesSmallPuzzlesExactly) {
    const struct {
        const char* columns;
        const char* rows;
        int colours;
        Verdict verdict;
        std::optional<Difficulty> difficulty;
        Picture picture;  // for Unique
    } cases[] = {
        // Empty lines, written with or without runs of length 0.
        {"||", "A0|", 1, Verdict::Unique, Difficulty::Line, {0, 0, 0, 0, 0, 0}},
        // The two diagonals of a square.
        {"A1|A1", "A1|A1", 1, Verdict::Multiple, std::nullopt, {}},
        // Same colour needs a gap that the row does not have.
        {"A1|A1", "A1 A1", 1, Verdict::None, std::nullopt, {}},
        // Different colours touch.
        {"A1|B1", "A1 B1", 2, Verdict::Unique, Difficulty::Line, {1, 2}},
        // Columns and rows that disagree on the squares of colour B.
        {"A1|B1", "A1 A1", 2, Verdict::None, std::nullopt, {}},
        // A cross, settled by line logic.
        {"A1|A3|A1", "A1|A3|A1", 1, Verdict::Unique, Difficulty::Line, {0, 1, 0, 1, 1, 1, 0, 1, 0}},
        // Two colours in a 2x2 block, each square fixed by the order of its runs.
        {"A1 B1|B1 A1", "A1 B1|B1 A1", 2, Verdict::Unique, Difficulty::Line, {1, 2, 2, 1}},
        {"A1 B1|A1 B1", "A2|B2", 2, Verdict::Unique, Difficulty::Line, {1, 1, 2, 2}},
        {"A1 B1|A1 B1", "A1 B1|A1 B1", 2, Verdict::None, std::nullopt, {}},
        {"A1 A1|A1|A1 A1",
         "A1 A1|A1|A1 A1",
         1,
         Verdict::Unique,
         Difficulty::Line,
         {1, 0, 1, 0, 1, 0, 1, 0, 1}},
        {"A1|A1|A1", "A1|A1|A1", 1, Verdict::Multiple, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        const Puzzle puzzle = PuzzleOf(c.columns, c.rows, c.colours);
        const SolveResult result = Solve(puzzle);
        const std::string name = std::string(c.columns) + " / " + c.rows;
        EXPECT_EQ(result.verdict, c.verdict) << name;
        EXPECT_EQ(result.difficulty, c.difficulty) << name;
        if (c.verdict == Verdict::Unique) {
            EXPECT_EQ(result.pictures, std::vector<Picture>{c.picture}) << name;
        }
        if (c.verdict == Verdict::Multiple) {
            ASSERT_EQ(result.pictures.size(), 2u) << name;
            EXPECT_NE(result.pictures[0], result.pictures[1]) << name;
        }
        for (const Picture& picture : result.pictures) EXPECT_TRUE(SatisfiesHints(puzzle, picture));
    }
}

// Starting values narrow the pictures to those within them, as a player's marks do.
TEST(Solve, LooksOnlyWithinTheStartingValues) {
    const Puzzle diagonals = PuzzleOf("A1|A1", "A1|A1", 1);
    SolveOptions options;
    options.within = {DomainOf(0), 3, 3, 3};
    const SolveResult result = Solve(diagonals, options);
    EXPECT_EQ(result.verdict, Verdict::Unique);
    EXPECT_EQ(result.pictures, (std::vector<Picture>{{0, 1, 1, 0}}));
    options.within = {DomainOf(0), DomainOf(0), 3, 3};
    EXPECT_EQ(Solve(diagonals, options).verdict, Verdict::None);
    options.within.pop_back();
    EXPECT_THROW(Solve(diagonals, options), std::invalid_argument);
}

TEST(Solve, RefusesLinesThatCannotFitWithTheirProblems) {
    const SolveResult result = Solve(PuzzleOf("A1|A1|A1", "A2 A1|", 1));
    EXPECT_EQ(result.verdict, Verdict::None);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].axis, Axis::Rows);
    EXPECT_EQ(result.problems[0].needed, 4);
    EXPECT_FALSE(result.openAfterLineLogic.has_value());
}

TEST(Solve, RefusesPuzzlesBeyondTheBudgetWithoutTryingThem) {
    Puzzle wide;
    wide.width = 3000;
    wide.height = 2000;
    EXPECT_EQ(Solve(wide).verdict, Verdict::TooLarge);

    // Few squares, but rows of so many runs that their tables would not fit.
    Puzzle longRows;
    longRows.width = 32000;
    longRows.height = 100;
    longRows.columns.resize(32000);
    for (int r = 0; r < 100; ++r) {
        HintLine row;
        for (int i = 0; i < 16000; ++i) row.runs.push_back({static_cast<uint8_t>(1 + i % 2), 1});
        longRows.rows.push_back(row);
    }
    EXPECT_EQ(Solve(longRows).verdict, Verdict::TooLarge);
    EXPECT_EQ(ApplyLineLogic(longRows).verdict, Verdict::TooLarge);
}

TEST(Solve, GivesUpWhenTheTimeRunsOut) {
    std::mt19937 random(7);
    const Puzzle puzzle = PuzzleOfPicture(100, 100, 2, RandomPicture(random, 10000, 2, 1));
    const SolveResult result = Solve(puzzle, {.timeLimit = std::chrono::milliseconds(0)});
    EXPECT_EQ(result.verdict, Verdict::Undecided);
    EXPECT_TRUE(result.pictures.empty());
}

// A front end cancels from its own thread, here as soon as the solve has begun; the solve, which
// would take far longer, ends undecided, without a picture.
TEST(Solve, StopsWhenCancelledFromAnotherThread) {
    std::mt19937 random(7);
    const Puzzle puzzle = PuzzleOfPicture(100, 100, 2, RandomPicture(random, 10000, 2, 1));
    std::atomic<bool> begun{false};
    std::atomic<bool> cancelled{false};
    SolveOptions options{.timeLimit = std::chrono::minutes(10)};
    options.abort = [&] {
        begun = true;
        begun.notify_one();
        return cancelled.load();
    };
    std::jthread canceller([&] {
        begun.wait(false);
        cancelled = true;
    });
    const SolveResult result = Solve(puzzle, options);
    begun = true;  // lets the canceller end even if the hook was never called
    begun.notify_one();
    canceller.join();
    EXPECT_EQ(result.verdict, Verdict::Undecided);
    EXPECT_TRUE(result.pictures.empty());
    EXPECT_FALSE(result.searchOutgrewBudget);
}

// Line logic cancelled at once stops short of where it would end, and what it leaves is still
// sound: every square keeps the value the picture gives it.
TEST(ApplyLineLogic, StopsShortButSoundWhenCancelled) {
    std::mt19937 random(7);
    const Picture picture = RandomPicture(random, 10000, 2, 1);
    const Puzzle puzzle = PuzzleOfPicture(100, 100, 2, picture);
    const LineLogicGrid cancelled = ApplyLineLogic(puzzle, {.abort = [] { return true; }});
    EXPECT_EQ(cancelled.verdict, Verdict::Undecided);
    EXPECT_TRUE(cancelled.outOfTime);
    EXPECT_FALSE(ApplyLineLogic(puzzle).outOfTime);
    ASSERT_EQ(cancelled.domains.size(), picture.size());
    for (size_t i = 0; i < picture.size(); ++i) {
        ASSERT_NE(cancelled.domains[i] & DomainOf(picture[i]), 0) << "square " << i;
    }
    EXPECT_NE(cancelled.domains, ApplyLineLogic(puzzle).domains);
}

// Line logic with a row and a column left out, then given other hints for them and only those
// queued, ends where line logic from every value everywhere does: the start holds every picture of
// any hints the two lines get, and the other lines are narrowed in it already.
TEST(ApplyLineLogic, GoesOnFromAGridWithTwoLinesLeftOut) {
    std::mt19937 random(11);
    for (unsigned round = 0; round < 40; ++round) {
        const unsigned colours = 1 + round % 3;
        Picture picture = RandomPicture(random, 100, static_cast<int>(colours), 2);
        const Puzzle puzzle = PuzzleOfPicture(10, 10, static_cast<int>(colours), picture);
        const size_t row = random() % 10;
        const size_t column = random() % 10;
        const auto every = static_cast<Domain>((2u << colours) - 1);
        LineLogicStart without{.domains = std::vector<Domain>(100, every),
                               .changed = {},
                               .leftOut = {row, 10 + column}};
        for (size_t line = 0; line < 20; ++line) without.changed.push_back(line);
        const std::vector<Domain> start = ApplyLineLogic(puzzle, without).domains;
        for (size_t square = 0; square < 100; ++square) {
            ASSERT_NE(start[square] & DomainOf(picture[square]), 0) << "square " << square;
        }
        picture[row * 10 + column] = static_cast<uint8_t>(random() % (colours + 1));
        const Puzzle edited = PuzzleOfPicture(10, 10, static_cast<int>(colours), picture);
        const LineLogicStart from{.domains = start, .changed = {row, 10 + column}, .leftOut = {}};
        EXPECT_EQ(ApplyLineLogic(edited, from).domains, ApplyLineLogic(edited).domains)
            << "round " << round;
    }
}

// Whether every line of the grid is already as narrow as the line solver makes it.
bool IsFixedPoint(const Puzzle& puzzle, const std::vector<Domain>& domains) {
    const auto width = static_cast<size_t>(puzzle.width);
    const auto height = static_cast<size_t>(puzzle.height);
    const auto narrow = [&](const HintLine& hint, size_t first, size_t step, size_t count) {
        std::vector<Run> runs;
        for (const Run& run : hint.runs) {
            if (run.length > 0) runs.push_back(run);
        }
        std::vector<Domain> cells;
        for (size_t i = 0; i < count; ++i) cells.push_back(domains[first + i * step]);
        std::vector<Domain> solved = cells;
        return SolveLine(runs, solved) && solved == cells;
    };
    for (size_t r = 0; r < height; ++r) {
        if (!narrow(puzzle.rows[r], r * width, 1, width)) return false;
    }
    for (size_t c = 0; c < width; ++c) {
        if (!narrow(puzzle.columns[c], c, width, height)) return false;
    }
    return true;
}

// Hints of a random picture, or the columns of one and the rows of another (which mostly have
// no picture); both solved and compared with every picture enumerated.
TEST(Solve, AgreesWithEveryPictureEnumeratedOnRandomSmallGrids) {
    std::mt19937 random(4242);
    std::map<Verdict, int> verdicts;
    std::map<Difficulty, int> difficulties;
    for (int round = 0; round < 3000; ++round) {
        const Puzzle puzzle = RandomPuzzle(random, round % 4 == 0);
        const auto width = static_cast<size_t>(puzzle.width);
        const size_t squares = width * static_cast<size_t>(puzzle.height);
        const std::string name = "round " + std::to_string(round);

        const std::vector<Picture> all = AllPictures(puzzle, 2).Find();
        const SolveResult result = Solve(puzzle);
        ++verdicts[result.verdict];
        const Verdict expected = all.empty()       ? Verdict::None
                                 : all.size() == 1 ? Verdict::Unique
                                                   : Verdict::Multiple;
        ASSERT_EQ(result.verdict, expected) << name;
        for (const Picture& picture : result.pictures) ASSERT_TRUE(SatisfiesHints(puzzle, picture));
        if (expected == Verdict::Unique) {
            ASSERT_EQ(result.pictures, all) << name;
            ASSERT_TRUE(result.difficulty.has_value()) << name;
            ++difficulties[*result.difficulty];
            EXPECT_EQ(*result.difficulty == Difficulty::Line, *result.openAfterLineLogic == 0);
        }
        if (expected == Verdict::Multiple) {
            ASSERT_EQ(result.pictures.size(), 2u) << name;
            const auto at = std::mismatch(result.pictures[0].begin(), result.pictures[0].end(),
                                          result.pictures[1].begin())
                                .first -
                            result.pictures[0].begin();
            ASSERT_LT(at, static_cast<ptrdiff_t>(squares)) << name;
            EXPECT_EQ(result.firstDifference,
                      (Square{.row = static_cast<int>(at) / puzzle.width + 1,
                              .column = static_cast<int>(at) % puzzle.width + 1}));
        }

        // Line logic alone never rules out the truth and stops only where no line narrows.
        const LineLogicGrid lines = ApplyLineLogic(puzzle);
        if (lines.verdict == Verdict::None) {
            EXPECT_EQ(expected, Verdict::None) << name;
            continue;
        }
        ASSERT_EQ(lines.domains.size(), squares) << name;
        EXPECT_TRUE(IsFixedPoint(puzzle, lines.domains)) << name;
        for (const Picture& picture : all) {
            for (size_t i = 0; i < squares; ++i) {
                ASSERT_NE(lines.domains[i] & DomainOf(picture[i]), 0) << name;
            }
        }
        const auto open = std::count_if(lines.domains.begin(), lines.domains.end(),
                                        [](Domain domain) { return !IsDecided(domain); });
        EXPECT_EQ(result.openAfterLineLogic, open) << name;
    }
    // Each verdict and each difficulty must turn up for the comparison to cover them.
    EXPECT_GT(verdicts[Verdict::None], 100);
    EXPECT_GT(verdicts[Verdict::Unique], 100);
    EXPECT_GT(verdicts[Verdict::Multiple], 100);
    EXPECT_GT(difficulties[Difficulty::Line], 100);
    EXPECT_GT(difficulties[Difficulty::Probing] + difficulties[Difficulty::Search], 0);
}

}  // namespace
}  // namespace hintloom
