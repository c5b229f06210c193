#include "solver/contradiction.h"

#include <gtest/gtest.h>

#include <cadical.hpp>
#include <random>
#include <string>

#include "all_pictures.h"
#include "hint_text.h"
#include "model/picture_runs.h"

namespace hintloom {
namespace {

using testing::PuzzleOf;
using testing::RandomPicture;
using testing::RandomPuzzle;

constexpr PuzzleLine Column(int index) { return {Axis::Columns, index}; }
constexpr PuzzleLine Row(int index) { return {Axis::Rows, index}; }

// `count` copies of the line, between bars.
std::string Lines(const std::string& line, int count) {
    std::string lines = line;
    for (int k = 1; k < count; ++k) lines += "|" + line;
    return lines;
}

TEST(FindContradiction, NamesTheFewestLinesThatContradictEachOther) {
    const struct {
        std::string columns;
        std::string rows;
        int colours;
        std::vector<PuzzleLine> lines;
        bool shownByLineLogic;
    } cases[] = {
        // Row 2 fills the middle square, which column 2 must leave empty.
        {"A1|A1 A1|A2", "A2|A2|A1", 1, {Column(2), Row(2)}, true},
        // Row 1 puts both columns' A in its own squares, leaving row 2 none; column 3 and row 3
        // only repeat what the others say.
        {"A1 B1|A1 B1|B3", "A2 B1|A1 B1|B3", 2, {Row(2), Column(1), Column(2), Row(1)}, true},
        // An empty column beside a row that fills the line.
        {"A1||A1", "A3", 1, {Column(2), Row(1)}, true},
        // Every row settles its squares before column 10 meets the gap of row 3: line logic
        // traces it through all 20 rows, of which only row 3 is needed.
        {Lines("A20", 20),
         Lines("A20", 2) + "|A9 A10|" + Lines("A20", 17),
         1,
         {Column(10), Row(3)},
         true},
    };
    for (const auto& c : cases) {
        const std::string name = c.columns + " / " + c.rows;
        const std::optional<Contradiction> found =
            FindContradiction(PuzzleOf(c.columns, c.rows, c.colours));
        ASSERT_TRUE(found.has_value()) << name;
        EXPECT_EQ(found->lines, c.lines) << name;
        EXPECT_EQ(found->shownByLineLogic, c.shownByLineLogic) << name;
        EXPECT_TRUE(found->minimal) << name;
    }
}

TEST(FindContradiction, FindsNoneWherePicturesAreOrTheSolveRefuses) {
    EXPECT_FALSE(FindContradiction(PuzzleOf("A1|A1", "A1|A1", 1)).has_value());
    EXPECT_FALSE(FindContradiction(PuzzleOf("A1|B1", "A1 B1", 2)).has_value());
    EXPECT_FALSE(FindContradiction(PuzzleOf("J1", "J1", 1)).has_value());  // colour 10
}

// For each picture of a small grid, the lines it gives (bit k for solver line k: rows, then
// columns), so that whether a set of lines alone has a picture is one look over them.
std::vector<uint32_t> LinesGivenByEachPicture(const Puzzle& puzzle) {
    const auto width = static_cast<size_t>(puzzle.width);
    const auto height = static_cast<size_t>(puzzle.height);
    const size_t values = puzzle.colours.size() + 1;
    std::vector<uint32_t> given;
    Picture picture(width * height, 0);
    for (;;) {
        uint32_t lines = 0;
        for (size_t r = 0; r < height; ++r) {
            if (PictureLineGives(picture, r * width, 1, width, puzzle.rows[r])) lines |= 1u << r;
        }
        for (size_t c = 0; c < width; ++c) {
            if (PictureLineGives(picture, c, width, height, puzzle.columns[c])) {
                lines |= 1u << (height + c);
            }
        }
        given.push_back(lines);
        size_t at = 0;
        for (; at < picture.size() && ++picture[at] == values; ++at) picture[at] = 0;
        if (at == picture.size()) return given;
    }
}

bool SomePictureGives(const std::vector<uint32_t>& given, uint32_t lines) {
    return std::any_of(given.begin(), given.end(),
                       [&](uint32_t gives) { return (gives & lines) == lines; });
}

uint32_t BitOf(const Puzzle& puzzle, const PuzzleLine& line) {
    const int bit = line.axis == Axis::Rows ? line.index - 1 : puzzle.height + line.index - 1;
    return 1u << bit;
}

// Checked against every picture there is: the lines found have none together, and each of them
// left out, the others have one.
TEST(FindContradiction, FindsLinesThatContradictAndAreAllNeededOnSmallPuzzles) {
    std::mt19937 random(11);
    int checked = 0;
    int bySearch = 0;
    for (int round = 0; round < 3000 && checked < 150; ++round) {
        const Puzzle puzzle = RandomPuzzle(random, true);
        double pictures = 1;
        for (int k = 0; k < puzzle.width * puzzle.height; ++k) {
            pictures *= static_cast<double>(puzzle.colours.size() + 1);
        }
        if (pictures > 1 << 16 || Solve(puzzle).verdict != Verdict::None) continue;
        if (!FitProblems(puzzle).empty()) continue;
        ++checked;
        const std::optional<Contradiction> found = FindContradiction(puzzle);
        ASSERT_TRUE(found.has_value());
        ASSERT_TRUE(found->minimal);
        if (!found->shownByLineLogic) ++bySearch;
        const std::vector<uint32_t> given = LinesGivenByEachPicture(puzzle);
        uint32_t lines = 0;
        for (const PuzzleLine& line : found->lines) lines |= BitOf(puzzle, line);
        ASSERT_EQ(std::popcount(lines), static_cast<int>(found->lines.size()));
        EXPECT_FALSE(SomePictureGives(given, lines));
        for (const PuzzleLine& line : found->lines) {
            EXPECT_TRUE(SomePictureGives(given, lines & ~BitOf(puzzle, line)))
                << (line.axis == Axis::Rows ? "row " : "column ") << line.index;
        }
    }
    EXPECT_GE(checked, 150);
    EXPECT_GT(bySearch, 0);  // where line logic over the lines found sees nothing wrong
}

// Whether the lines named alone have a picture, as a SAT question of its own and unlike the
// solver's: each line, of one colour, a state machine over "0 1..1 0 1..1 ... 0" that reads its
// squares, state i having just read symbol i (a 0 reads further 0s in place). Only the machine's
// true path from the start is forced, which then must end where the line may end.
class LinesAlone {
  public:
    LinesAlone(const Puzzle& puzzle, const std::vector<PuzzleLine>& lines)
        : variables_(puzzle.width * puzzle.height) {
        sat_.set("quiet", 1);
        for (const PuzzleLine& line : lines) {
            const bool row = line.axis == Axis::Rows;
            const HintLine& hint =
                (row ? puzzle.rows : puzzle.columns)[static_cast<size_t>(line.index - 1)];
            std::vector<int> squares;
            for (int i = 0; i < (row ? puzzle.width : puzzle.height); ++i) {
                squares.push_back(1 + (row ? (line.index - 1) * puzzle.width + i
                                           : i * puzzle.width + line.index - 1));
            }
            Add(squares, hint.runs);
        }
    }

    bool HavePicture() { return sat_.solve() == 10; }

  private:
    void Add(const std::vector<int>& squares, const std::vector<Run>& runs) {
        std::string symbols = "0";
        for (const Run& run : runs) symbols += std::string(run.length, '1') + "0";
        const size_t states = symbols.size();
        const auto state = [&](size_t read, size_t i) {
            return variables_ + static_cast<int>(read * states + i + 1);
        };
        sat_.add(state(0, 0));
        sat_.add(0);
        for (size_t read = 0; read < squares.size(); ++read) {
            for (size_t i = 0; i < states; ++i) {
                for (const char symbol : {'0', '1'}) {
                    sat_.add(-state(read, i));
                    sat_.add(symbol == '1' ? -squares[read] : squares[read]);
                    if (symbol == '0' && symbols[i] == '0') {
                        sat_.add(state(read + 1, i));
                    } else if (i + 1 < states && symbols[i + 1] == symbol) {
                        sat_.add(state(read + 1, i + 1));
                    }
                    sat_.add(0);
                }
            }
        }
        for (size_t i = 0; i + 2 < states; ++i) {
            sat_.add(-state(squares.size(), i));
            sat_.add(0);
        }
        variables_ += static_cast<int>((squares.size() + 1) * states);
    }

    CaDiCaL::Solver sat_;
    int variables_;
};

// Random pictures with two runs of a row swapped, large enough that most of their sets are shown
// by SAT trials, a line found needed in one and the set narrowed in a later one: the lines found
// have no picture together, and each of them left out, the others have one.
TEST(FindContradiction, FindsLinesThatContradictAndAreAllNeededOnBrokenPictures) {
    std::mt19937 random(5);
    int checked = 0;
    while (checked < 12) {
        const int side = 12 + checked % 4;
        const auto squares = static_cast<size_t>(side * side);
        Puzzle puzzle = PuzzleOfPicture(side, side, 1, RandomPicture(random, squares, 1, 1));
        HintLine& row = puzzle.rows[random() % puzzle.rows.size()];
        if (row.runs.size() < 2 || row.runs.front().length == row.runs.back().length) continue;
        std::swap(row.runs.front(), row.runs.back());
        const std::optional<Contradiction> found = FindContradiction(puzzle);
        if (!found.has_value() || found->shownByLineLogic) continue;
        ++checked;
        ASSERT_TRUE(found->minimal);
        EXPECT_FALSE(LinesAlone(puzzle, found->lines).HavePicture());
        for (size_t k = 0; k < found->lines.size(); ++k) {
            std::vector<PuzzleLine> others = found->lines;
            others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
            EXPECT_TRUE(LinesAlone(puzzle, others).HavePicture()) << k << " of " << others.size();
        }
    }
}

// Cancelled at once, it stops before it has shown that every line is needed.
TEST(FindContradiction, StopsWhenCancelled) {
    std::mt19937 random(3);
    Picture picture = RandomPicture(random, 30 * 30, 1, 1);
    Puzzle puzzle = PuzzleOfPicture(30, 30, 1, picture);
    puzzle.rows[4].runs = {{1, 30}};
    ASSERT_EQ(Solve(puzzle).verdict, Verdict::None);
    ASSERT_TRUE(FindContradiction(puzzle).has_value());
    const std::optional<Contradiction> cancelled =
        FindContradiction(puzzle, {.abort = [] { return true; }});
    EXPECT_FALSE(cancelled.has_value() && cancelled->minimal);
}

}  // namespace
}  // namespace hintloom
