#include "solver/line_solver.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "hint_text.h"
#include "solver/bit_line_solver.h"

namespace hintloom {
namespace {

using testing::RunsOf;

// A line's domains as text: '.' empty, '1'..'9' a colour, '?' any of several values.
std::string TextOf(const std::vector<Domain>& cells) {
    std::string text;
    for (const Domain cell : cells) {
        if (!IsDecided(cell)) {
            text += '?';
        } else {
            text += ValueOf(cell) == 0 ? '.' : static_cast<char>('0' + ValueOf(cell));
        }
    }
    return text;
}

TEST(SolveLine, SettlesWhatEveryPlacementAgreesOn) {
    const struct {
        const char* runs;
        size_t length;
        const char* settled;
    } cases[] = {
        {"", 4, "...."},         {"A3", 5, "??1??"},
        {"A3", 3, "111"},        {"A1 A1", 3, "1.1"},  // one colour needs a gap
        {"A1 B1", 2, "12"},                            // two colours may touch
        {"A1 B1", 3, "???"},                           // ...but need not
        {"A2 B2", 5, "?1?2?"},   {"A2 A2", 5, "11.11"},
        {"A1 B2 A1", 4, "1221"}, {"A4 B1", 6, "?111??"},
    };
    for (const auto& c : cases) {
        std::vector<Domain> cells(c.length, 0x7);
        ASSERT_TRUE(SolveLine(RunsOf(c.runs), cells)) << c.runs;
        EXPECT_EQ(TextOf(cells), c.settled) << c.runs << " in " << c.length;
    }
}

// The union, square by square, of every line picture that gives `runs` within `cells`; all
// zero when there is none.
std::vector<Domain> BruteForce(const std::vector<Run>& runs, const std::vector<Domain>& cells,
                               int colours) {
    const size_t n = cells.size();
    std::vector<Domain> seen(n, 0);
    std::vector<int> values(n, 0);
    const auto advance = [&] {
        for (size_t i = 0; i < n; ++i) {
            if (++values[i] <= colours) return true;
            values[i] = 0;
        }
        return false;
    };
    do {
        bool allowed = true;
        std::vector<Run> found;
        for (size_t i = 0; i < n; ++i) {
            allowed = allowed && (cells[i] & DomainOf(values[i])) != 0;
            if (values[i] == 0) continue;
            if (i > 0 && values[i - 1] == values[i]) {
                ++found.back().length;
            } else {
                found.push_back({.colour = static_cast<uint8_t>(values[i]), .length = 1});
            }
        }
        if (!allowed || found != runs) continue;
        for (size_t i = 0; i < n; ++i) seen[i] = static_cast<Domain>(seen[i] | DomainOf(values[i]));
    } while (advance());
    return seen;
}

// Runs of a random line picture, so that most cases have placements, sometimes with a random
// run put in or taken out, so that some have none.
std::vector<Run> RandomRuns(std::mt19937& random, size_t length, int colours) {
    std::vector<Run> runs;
    int previous = 0;
    for (size_t i = 0; i < length; ++i) {
        const int value = std::uniform_int_distribution(0, colours)(random);
        if (value != 0 && value == previous) {
            ++runs.back().length;
        } else if (value != 0) {
            runs.push_back({.colour = static_cast<uint8_t>(value), .length = 1});
        }
        previous = value;
    }
    if (random() % 8 == 0 && !runs.empty()) runs.erase(runs.begin());
    if (random() % 8 == 0) runs.push_back({.colour = 1, .length = 1});
    return runs;
}

TEST(SolveLine, AgreesWithEveryPlacementEnumerated) {
    std::mt19937 random(20261222);
    int withoutPlacement = 0;
    int narrowed = 0;
    for (int round = 0; round < 3000; ++round) {
        const int colours = 1 + round % 3;
        const size_t length = 1 + static_cast<size_t>(random() % 8);
        const std::vector<hintloom::Run> runs = RandomRuns(random, length, colours);
        const auto full = static_cast<Domain>((1u << (colours + 1)) - 1);
        std::vector<Domain> cells(length, full);
        for (Domain& cell : cells) {
            if (random() % 3 == 0) cell = static_cast<Domain>(random() & full);
        }
        const std::vector<Domain> expected = BruteForce(runs, cells, colours);
        std::vector<Domain> solved = cells;
        const bool placed = SolveLine(runs, solved);
        ASSERT_EQ(placed, expected[0] != 0) << "round " << round;
        if (!placed) {
            ++withoutPlacement;
            continue;
        }
        ASSERT_EQ(solved, expected) << "round " << round;
        narrowed += solved != cells ? 1 : 0;
    }
    // Both outcomes must be well represented for the comparison to mean anything.
    EXPECT_GT(withoutPlacement, 300);
    EXPECT_GT(narrowed, 1000);
}

// The bit-set solvers against the tables on lines too long to enumerate, up to the longest they
// take, in one word and in several: one-colour lines (of colour 2) and lines of three colours;
// squares narrowed at random, some also allowing a colour no run has.
TEST(SolveLine, BitSetLinesAgreeWithTheTables) {
    struct Case {
        int colours;
        size_t longest;
    };
    for (const Case& tried : {Case{1, kMaxBitLine}, Case{1, kMaxWideBitLine}, Case{3, kMaxBitLine},
                              Case{3, kMaxWideBitLine}}) {
        std::mt19937 random(5150);
        int withoutPlacement = 0;
        int narrowed = 0;
        const auto full = static_cast<Domain>(tried.colours == 1 ? 0x5 : 0xF);
        for (int round = 0; round < 2000; ++round) {
            const size_t length = 1 + static_cast<size_t>(random() % tried.longest);
            std::vector<hintloom::Run> runs = RandomRuns(random, length, tried.colours);
            if (tried.colours == 1) {
                for (hintloom::Run& run : runs) run.colour = 2;
            }
            std::vector<Domain> cells(length, full);
            for (Domain& cell : cells) {
                if (random() % 4 == 0) cell = static_cast<Domain>(random() % (2u * full));
            }
            std::vector<Domain> byTables = cells;
            std::vector<Domain> byBits = cells;
            const bool placed = SolveLineByTables(runs, byTables);
            ASSERT_EQ(SolveLine(runs, byBits), placed)
                << tried.colours << " colours, round " << round;
            if (!placed) {
                ++withoutPlacement;
                continue;
            }
            ASSERT_EQ(byBits, byTables) << tried.colours << " colours, round " << round;
            narrowed += byBits != cells ? 1 : 0;
        }
        // Both outcomes must be well represented for the comparison to mean anything.
        EXPECT_GT(withoutPlacement, 150) << tried.colours << " colours";
        EXPECT_GT(narrowed, 50) << tried.colours << " colours";
    }
}

// A run at one end of a line longer than a word, every other square empty: the placement is found
// only where a stretch of empty squares carries across from one word to the next.
TEST(SolveLine, OneColourLinesCarryAcrossWords) {
    for (const size_t length : {size_t{64}, size_t{100}, size_t{128}, kMaxWideBitLine}) {
        for (const bool atStart : {true, false}) {
            const std::vector<hintloom::Run> runs = {{.colour = 1, .length = 2}};
            std::vector<Domain> cells(length, 0x1);
            const size_t first = atStart ? 0 : length - 2;
            cells[first] = cells[first + 1] = 0x2;
            std::vector<Domain> solved = cells;
            ASSERT_TRUE(SolveLine(runs, solved)) << length << (atStart ? " start" : " end");
            EXPECT_EQ(solved, cells);
            // Open, the run could lie anywhere: every square may be either.
            std::vector<Domain> open(length, 0x3);
            ASSERT_TRUE(SolveLine(runs, open));
            EXPECT_EQ(open, std::vector<Domain>(length, 0x3));
        }
    }
}

}  // namespace
}  // namespace hintloom
