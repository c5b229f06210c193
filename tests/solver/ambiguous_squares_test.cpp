#include "solver/ambiguous_squares.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "all_pictures.h"
#include "hint_text.h"
#include "solver/deadline.h"
#include "solver/found_pictures.h"
#include "solver/line_hints.h"
#include "solver/sat_search.h"

namespace hintloom {
namespace {

using testing::AllPictures;
using testing::PuzzleOf;
using testing::RandomPuzzle;

// A picture drawn as rows of '.' and '#', one string a row.
Puzzle PuzzleDrawn(const std::vector<std::string>& rows) {
    Picture picture;
    for (const std::string& row : rows) {
        for (const char square : row) picture.push_back(square == '#' ? 1 : 0);
    }
    const auto width = static_cast<int>(rows.front().size());
    return PuzzleOfPicture(width, static_cast<int>(rows.size()), 1, picture);
}

AmbiguousSquares AmbiguityOf(const Puzzle& puzzle, const SolveOptions& options = {}) {
    return FindAmbiguousSquares(puzzle, Solve(puzzle).pictures, options);
}

// Every square of rows [firstRow, lastRow] and columns [firstColumn, lastColumn], row by row.
std::vector<Square> Block(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    std::vector<Square> squares;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            squares.push_back({.row = row, .column = column});
        }
    }
    return squares;
}

// The squares in which any two of all the pictures enumerated differ.
std::vector<Square> DifferingSquares(const Puzzle& puzzle) {
    const std::vector<Picture> all = AllPictures(puzzle, SIZE_MAX).Find();
    std::vector<Square> squares;
    for (size_t square = 0; !all.empty() && square < all.front().size(); ++square) {
        const auto differs = [&](const Picture& picture) {
            return picture[square] != all.front()[square];
        };
        if (std::any_of(all.begin(), all.end(), differs)) {
            squares.push_back({.row = static_cast<int>(square) / puzzle.width + 1,
                               .column = static_cast<int>(square) % puzzle.width + 1});
        }
    }
    return squares;
}

// A frame with one square in each row and column inside: only those more than one square from the
// frame can move, the others would touch it, so the ambiguous squares are that inner block.
TEST(AmbiguousSquares, AreThoseThatDifferInSomePicture) {
    const struct {
        const char* name;
        Puzzle puzzle;
        std::vector<Square> ambiguous;
    } cases[] = {
        {"a 2 x 2 swap in a frame",
         PuzzleDrawn({"######", "#....#", "#.#..#", "#..#.#", "#....#", "######"}),
         Block(3, 4, 3, 4)},
        {"a diagonal in a frame",
         PuzzleDrawn({"########", "#......#", "#.#....#", "#..#...#", "#...#..#", "#....#.#",
                      "#......#", "########"}),
         Block(3, 6, 3, 6)},
        // Three pictures; the middle square is A in one, B in another and empty in the third.
        {"colours",
         PuzzleOf("B1|A1 B1|A1", "A1|B1 A1|B1", 2),
         {{1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}}},
        {"a unique picture", PuzzleDrawn({"#.#", "###", "..#"}), {}},
    };
    for (const auto& c : cases) {
        const AmbiguousSquares found = AmbiguityOf(c.puzzle);
        EXPECT_TRUE(found.complete) << c.name;
        EXPECT_EQ(found.squares, c.ambiguous) << c.name;
        EXPECT_EQ(found.proven, found.total) << c.name;
        EXPECT_EQ(found.total, int64_t{c.puzzle.width} * c.puzzle.height) << c.name;
    }
}

// A puzzle where probing leaves squares open that are the same in every picture.
Puzzle ProbingStopsShort() {
    return PuzzleDrawn({"........#", "#..#..#.#", ".##.##...", "##.#....#", ".##..#..#",
                        "..##.#.#.", "#.#.#.#..", ".......#.", ".##..###."});
}

// Probing leaves squares open here that are the same in every picture, which only the SAT back end
// shows. How many it is asked about depends on the two pictures the solve found.
TEST(AmbiguousSquares, AreSettledBySatWhereProbingStopsShort) {
    const Puzzle puzzle = ProbingStopsShort();
    const AmbiguousSquares found = AmbiguityOf(puzzle);
    EXPECT_TRUE(found.complete);
    EXPECT_GT(found.askedSame, 0);
    EXPECT_LT(found.askedSame, found.asked);
    EXPECT_EQ(found.squares, DifferingSquares(puzzle));
}

// Stopped before it starts, it still has the squares the two pictures differ in, and says that
// the list is incomplete.
TEST(AmbiguousSquares, KeepWhatTheyProvedWhenStopped) {
    const Puzzle puzzle = PuzzleDrawn({"########", "#......#", "#.#....#", "#..#...#", "#...#..#",
                                       "#....#.#", "#......#", "########"});
    const SolveResult solved = Solve(puzzle);
    ASSERT_EQ(solved.verdict, Verdict::Multiple);
    SolveOptions stopped;
    stopped.abort = [] { return true; };
    const AmbiguousSquares found = FindAmbiguousSquares(puzzle, solved.pictures, stopped);
    EXPECT_FALSE(found.complete);
    EXPECT_FALSE(found.outgrewBudget);
    EXPECT_LT(found.proven, found.total);
    EXPECT_GE(found.squares.size(), 4u);
    const std::vector<Square> inner = Block(3, 6, 3, 6);
    for (const Square& square : found.squares) {
        EXPECT_NE(std::find(inner.begin(), inner.end(), square), inner.end());
    }
}

// Stopped at any point, the SAT questions among them, what was proved holds: each square listed is
// ambiguous, no more squares are counted the same in every picture than there are, and the list
// is marked incomplete until every square is proven.
TEST(AmbiguousSquares, KeepWhatTheSatBackEndProvedWhenStopped) {
    const Puzzle puzzle = ProbingStopsShort();
    const std::vector<Square> ambiguous = DifferingSquares(puzzle);
    const SolveResult solved = Solve(puzzle);
    bool sawIncomplete = false;
    bool sawComplete = false;
    for (int64_t checks = 0; !sawComplete; ++checks) {
        int64_t left = checks;
        SolveOptions stopped;
        stopped.abort = [&left] { return left-- <= 0; };
        const AmbiguousSquares found = FindAmbiguousSquares(puzzle, solved.pictures, stopped);
        for (const Square& square : found.squares) {
            EXPECT_NE(std::find(ambiguous.begin(), ambiguous.end(), square), ambiguous.end())
                << checks;
        }
        const auto provenSame = found.proven - static_cast<int64_t>(found.squares.size());
        EXPECT_LE(provenSame, found.total - static_cast<int64_t>(ambiguous.size())) << checks;
        EXPECT_EQ(found.complete, found.proven == found.total) << checks;
        if (found.complete) {
            EXPECT_EQ(found.squares, ambiguous);
        }
        sawIncomplete = sawIncomplete || (!found.complete && found.asked > 0);
        sawComplete = found.complete;
    }
    EXPECT_TRUE(sawIncomplete);
}

// The solve of a puzzle with several pictures as if its SAT back end had found the second: that
// back end handed on, with what it learnt, as Solve hands it on where it is asked to keep it.
SolveResult SolvedBySat(const Puzzle& puzzle) {
    SolveResult solved = Solve(puzzle);
    if (solved.verdict != Verdict::Multiple) return solved;
    SolveCounters counters;
    const Deadline deadline(std::chrono::seconds(10));
    auto sat = std::make_unique<SatBackEnd>(LineHintsOf(puzzle), GridState(solved.narrowed),
                                            counters, deadline);
    FoundPictures found(2);
    found.Add(solved.pictures.front());
    EXPECT_EQ(sat->Run(found), SatBackEnd::Progress::Finished);
    solved.pictures = found.pictures();
    sat->Detach();
    solved.satBackEnd = std::make_shared<KeptSatBackEnd>(std::move(sat));
    return solved;
}

// On random puzzles small enough to enumerate every picture of, the ambiguous squares are exactly
// those in which two of them differ: tiny ones of up to three colours, where the pictures given and
// probing find most, and ones of 5 x 5 to 8 x 8 of one or two colours, where probing leaves
// squares for the SAT back end to answer either way. Every other puzzle goes on from its solve, as
// `check` does: from the grid its probing left and from its SAT back end, kept by the solve where
// that back end ran (where lines have colours it goes first) and else made as if it had found the
// second picture. A second search from the same solve, the back end taken, must agree.
TEST(AmbiguousSquares, AgreeWithEveryPictureEnumeratedOnRandomGrids) {
    std::mt19937 random(7);
    int64_t askedDiffer = 0;
    int64_t askedOfKept = 0;
    int several = 0;
    int keptBySolve = 0;
    int round = 0;
    const auto expectExact = [&](const Puzzle& puzzle, const std::string& name) {
        const std::vector<Square> differing = DifferingSquares(puzzle);
        if (++round % 2 == 0) {
            const SolveResult solved = Solve(puzzle);
            const AmbiguousSquares found = FindAmbiguousSquares(puzzle, solved.pictures);
            ASSERT_TRUE(found.complete) << name;
            EXPECT_EQ(found.squares, differing) << name;
            askedDiffer += found.asked - found.askedSame;
            several += solved.verdict == Verdict::Multiple ? 1 : 0;
            return;
        }
        SolveOptions keeping;
        keeping.keepSatBackEnd = true;
        SolveResult solved = Solve(puzzle, keeping);
        keptBySolve += solved.satBackEnd ? 1 : 0;
        if (!solved.satBackEnd) solved = SolvedBySat(puzzle);
        for (int search = 0; search < 2; ++search) {
            const AmbiguousSquares found = FindAmbiguousSquares(puzzle, solved);
            ASSERT_TRUE(found.complete) << name;
            EXPECT_EQ(found.squares, differing) << name << ", search " << search;
            if (search == 0) askedOfKept += found.asked - found.askedSame;
        }
    };
    for (int tiny = 0; tiny < 3000; ++tiny) {
        expectExact(RandomPuzzle(random, false), "tiny round " + std::to_string(tiny));
    }
    for (int drawn = 0; drawn < 2400; ++drawn) {
        const int colours = drawn < 2000 ? 1 : 2;
        const int side = colours == 2 ? 5 + drawn % 3 : drawn % 10 == 0 ? 8 : 6;
        const auto squares = static_cast<size_t>(side * side);
        const Puzzle puzzle = PuzzleOfPicture(side, side, colours,
                                              testing::RandomPicture(random, squares, colours, 1));
        expectExact(puzzle, std::to_string(colours) + " colour(s), round " + std::to_string(drawn));
    }
    EXPECT_GT(several, 200);
    EXPECT_GT(askedDiffer, 100);
    EXPECT_GT(keptBySolve, 0);
    EXPECT_GT(askedOfKept, 100);
}

}  // namespace
}  // namespace hintloom
