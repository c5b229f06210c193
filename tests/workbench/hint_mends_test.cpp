#include "workbench/hint_mends.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <new>

#include "solver/picture.h"

namespace hintloom {
namespace {

// A mushroom of two colours, cap (1) over stem (2), whose hints give it alone.
const std::vector<std::string> kMushroom = {
    "...1111...", "..111111..", ".11221111.", "1111111221", "1221111111",
    "....22....", "...2222...", "...2222...", "...2..2...", "..222222..",
};

// A cat's head of one colour.
const std::vector<std::string> kCat = {
    "1........1", "11......11", "1111111111", "1.111111.1", "1..1111..1",
    "1111111111", "1111..1111", ".11111111.", "..1.11.1..", "...1111...",
};

Puzzle PuzzleOf(const std::vector<std::string>& rows, int colours) {
    Picture picture;
    for (const std::string& row : rows) {
        for (const char square : row) {
            picture.push_back(square == '.' ? 0 : static_cast<uint8_t>(square - '0'));
        }
    }
    Puzzle puzzle = PuzzleOfPicture(static_cast<int>(rows.front().size()),
                                    static_cast<int>(rows.size()), colours, picture);
    puzzle.source = "cat.txt";
    return puzzle;
}

SuggestOptions Options(int depth = 1) {
    return {.most = 1000, .depth = depth, .jobs = 4, .timeLimit = std::chrono::seconds(60)};
}

// A slip of one line's runs; false where the line has nothing it applies to.
using Slip = std::function<bool(std::vector<Run>&, int colours)>;

struct SlipCase {
    const char* what;
    Slip slip;
};

const SlipCase kSlips[] = {
    {"a run one longer",
     [](std::vector<Run>& runs, int) {
         if (runs.empty()) return false;
         ++runs.front().length;
         return true;
     }},
    {"a run one shorter",
     [](std::vector<Run>& runs, int) {
         if (runs.empty() || runs.back().length < 2) return false;
         --runs.back().length;
         return true;
     }},
    {"a colour changed",
     [](std::vector<Run>& runs, int colours) {
         if (colours < 2 || runs.empty()) return false;
         runs.front().colour = static_cast<uint8_t>(runs.front().colour % colours + 1);
         return true;
     }},
    {"a run missing",
     [](std::vector<Run>& runs, int) {
         if (runs.size() < 2) return false;
         runs.pop_back();
         return true;
     }},
    {"two runs joined",
     [](std::vector<Run>& runs, int) {
         for (size_t i = 0; i + 1 < runs.size(); ++i) {
             if (runs[i].colour != runs[i + 1].colour) continue;
             runs[i].length = static_cast<uint8_t>(runs[i].length + runs[i + 1].length);
             runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1);
             return true;
         }
         return false;
     }},
};

// Whether a mend puts each slipped line back as it was, and the puzzle so mended has one picture.
bool Restores(const HintMend& mend, const Puzzle& slipped, const Puzzle& original) {
    const Puzzle mended = ApplyHintMend(slipped, mend);
    const bool same = std::ranges::equal(mended.columns, original.columns, {}, &HintLine::shownRuns,
                                         &HintLine::shownRuns) &&
                      std::ranges::equal(mended.rows, original.rows, {}, &HintLine::shownRuns,
                                         &HintLine::shownRuns);
    return same && mend.verdict == Verdict::Unique && Solve(mended).verdict == Verdict::Unique;
}

// Each slip made in the first line, of each axis and a few lines in, that it applies to.
TEST(MendHints, ListsTheEditThatUndoesEachKindOfSlip) {
    int slips = 0;
    for (const auto& [rows, colours] : {std::pair{kMushroom, 2}, {kCat, 1}}) {
        const Puzzle original = PuzzleOf(rows, colours);
        ASSERT_EQ(Solve(original).verdict, Verdict::Unique);
        for (const SlipCase& c : kSlips) {
            for (Axis axis : {Axis::Columns, Axis::Rows}) {
                Puzzle slipped = original;
                std::vector<HintLine>& lines = axis == Axis::Rows ? slipped.rows : slipped.columns;
                size_t k = 2;
                while (k < lines.size() && !c.slip(lines[k].runs, colours)) ++k;
                if (k == lines.size()) continue;
                const SolveResult solved = Solve(slipped);
                if (solved.verdict != Verdict::None) continue;
                SCOPED_TRACE(std::string(c.what) +
                             (axis == Axis::Rows ? " in row " : " in column ") +
                             std::to_string(k + 1) + " of a puzzle of " + std::to_string(colours));
                ++slips;
                const HintMends mends = MendHints(slipped, solved, Options());
                EXPECT_EQ(mends.tried, mends.edits);
                EXPECT_TRUE(std::ranges::any_of(mends.list, [&](const HintMend& mend) {
                    return Restores(mend, slipped, original);
                }));
                for (const HintMend& mend : mends.list) {
                    EXPECT_NE(Solve(ApplyHintMend(slipped, mend)).verdict, Verdict::None);
                }
            }
        }
    }
    // Of 2 puzzles x 5 kinds x 2 axes, the colour change applies to one puzzle only.
    EXPECT_EQ(slips, 18);
}

// A puzzle file may hold a run of a colour number it defines no colour for.
TEST(MendHints, GivesARunOfAnUnknownColourOneOfThePuzzles) {
    const Puzzle original = PuzzleOf(kMushroom, 2);
    for (const uint8_t colour : {uint8_t{3}, uint8_t{200}}) {
        Puzzle slipped = original;
        slipped.columns[4].runs.front().colour = colour;
        const SolveResult solved = Solve(slipped);
        ASSERT_EQ(solved.verdict, Verdict::None);
        const HintMends mends = MendHints(slipped, solved, Options());
        EXPECT_TRUE(std::ranges::any_of(mends.list, [&](const HintMend& mend) {
            return Restores(mend, slipped, original);
        })) << int{colour};
    }
}

TEST(MendHints, TriesPairsOfLinesForTwoSlips) {
    const Puzzle original = PuzzleOf(kMushroom, 2);
    Puzzle slipped = original;
    ++slipped.columns[4].runs.front().length;
    ++slipped.rows[6].runs.front().length;
    const SolveResult solved = Solve(slipped);
    ASSERT_EQ(solved.verdict, Verdict::None);
    EXPECT_FALSE(
        std::ranges::any_of(MendHints(slipped, solved, Options()).list,
                            [](const HintMend& mend) { return mend.verdict == Verdict::Unique; }));
    const HintMends pairs = MendHints(slipped, solved, Options(2));
    EXPECT_TRUE(pairs.triedPairs);
    EXPECT_TRUE(std::ranges::any_of(pairs.list, [&](const HintMend& mend) {
        return mend.changes.size() == 2 && Restores(mend, slipped, original);
    }));
}

// An abort hook that throws stands in for an allocation that fails, at each kind of point where the
// search asks it: the contradicting lines, the line logic and solves of single edits and of pairs.
TEST(MendHints, EndsWithTheFailureWhenMemoryRunsOutAtAnyPoint) {
    Puzzle slipped = PuzzleOf(kMushroom, 2);
    ++slipped.columns[4].runs.front().length;
    ++slipped.rows[6].runs.front().length;
    const SolveResult solved = Solve(slipped);
    std::atomic<uint64_t> calls = 0;
    uint64_t failAt = std::numeric_limits<uint64_t>::max();
    // One job, so that every run asks the hook as often.
    SuggestOptions options = Options(2);
    options.jobs = 1;
    options.abort = [&] {
        if (++calls > failAt) throw std::bad_alloc();
        return false;
    };
    MendHints(slipped, solved, options);
    const uint64_t all = calls;
    ASSERT_GT(all, 3u);
    for (const uint64_t at : {uint64_t{0}, all / 3, 2 * all / 3, all - 1}) {
        calls = 0;
        failAt = at;
        EXPECT_THROW(MendHints(slipped, solved, options), std::bad_alloc) << at << " of " << all;
    }
}

TEST(MendHints, SaysHowFarItGotWhenTheTimeRunsOut) {
    Puzzle slipped = PuzzleOf(kCat, 1);
    ++slipped.columns[3].runs.front().length;
    SuggestOptions options = Options();
    options.abort = [] { return true; };
    const HintMends mends = MendHints(slipped, Solve(slipped), options);
    EXPECT_GT(mends.edits, 0u);
    EXPECT_LT(mends.tried, mends.edits);
}

}  // namespace
}  // namespace hintloom
