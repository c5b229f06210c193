#include "workbench/suggest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/failure.h"
#include "solver/other_picture.h"
#include "support/test_support.h"
#include "workbench/suggest_report.h"

namespace hintloom {
namespace {

// Rows of '.' (empty) and colour numbers, as check --solution prints them.
Picture PictureOf(const std::vector<std::string>& rows) {
    Picture picture;
    for (const std::string& row : rows) {
        for (const char square : row) {
            picture.push_back(square == '.' ? 0 : static_cast<uint8_t>(square - '0'));
        }
    }
    return picture;
}

Puzzle PuzzleOf(const std::vector<std::string>& rows, int colours) {
    Puzzle puzzle = PuzzleOfPicture(static_cast<int>(rows.front().size()),
                                    static_cast<int>(rows.size()), colours, PictureOf(rows));
    puzzle.source = "cat.txt";
    return puzzle;
}

SuggestOptions Options(int depth = 1) {
    return {.most = 1000,
            .depth = depth,
            .jobs = 4,
            .timeLimit = std::chrono::seconds(60),
            .remedies = {.moreTime = "give it more time", .nameAGoal = "name a goal"}};
}

// Two diagonals that swap: the hints give this picture and its mirror image.
const std::vector<std::string> kSwapping = {"..1.", ".1.1", "..11", "1..."};

// Of two colours; the goal's A at row 2, column 1 turned B is among the best edits.
const std::vector<std::string> kColourSwapping = {".1.2", "1.21", ".21.", "2.1."};

TEST(SuggestEdits, PutsTheEditThatMakesThePictureLineSolvableFirst) {
    const Puzzle puzzle = PuzzleOf(kSwapping, 1);
    const Suggestions found = SuggestEdits(puzzle, {}, GoalSource::Solved, Options());
    ASSERT_EQ(found.original.verdict, Verdict::Multiple);
    EXPECT_EQ(found.goal, found.original.pictures.front());
    EXPECT_EQ(found.edits, 16u);
    EXPECT_EQ(found.tried, 16u);
    ASSERT_FALSE(found.list.empty());
    const Suggestion& best = found.list.front();
    EXPECT_EQ(best.edits, (std::vector<SquareEdit>{{2, 1, 1}}));
    EXPECT_EQ(best.verdict, Verdict::Unique);
    EXPECT_EQ(best.difficulty, Difficulty::Line);
    EXPECT_EQ(best.openAfterLine, 0);
    ASSERT_EQ(best.changes.size(), 2u);
    EXPECT_EQ(best.changes[0].axis, Axis::Columns);
    EXPECT_EQ(
        HintText(best.changes[0].before, puzzle) + " -> " + HintText(best.changes[0].after, puzzle),
        "1 -> 1, 1");
    EXPECT_EQ(
        HintText(best.changes[1].before, puzzle) + " -> " + HintText(best.changes[1].after, puzzle),
        "1, 1 -> 2, 1");
    EXPECT_EQ(best.numbersChanged, 2);
}

TEST(SuggestEdits, FindsAColourChangeBestInAColourPuzzle) {
    const Puzzle puzzle = PuzzleOf(kColourSwapping, 2);
    const Suggestions found =
        SuggestEdits(puzzle, PictureOf(kColourSwapping), GoalSource::Given, Options());
    ASSERT_EQ(found.original.verdict, Verdict::Multiple);
    ASSERT_GE(found.list.size(), 2u);
    // As good as the change of A to B at row 2, column 1, and first, as a B is beside it.
    EXPECT_EQ(EditsText(found.list[0].edits, puzzle), "row 2, column 2 to B");
    const auto change =
        std::ranges::find(found.list, std::vector<SquareEdit>{{2, 1, 2}}, &Suggestion::edits);
    ASSERT_NE(change, found.list.end());
    EXPECT_EQ(change->difficulty, Difficulty::Line);
    EXPECT_EQ(change->numbersChanged, found.list[0].numbersChanged);
    EXPECT_EQ(EditsText(change->edits, puzzle), "row 2, column 1 to B");
}

// The author's picture is the one meant: its own hints, with no square changed, come first.
TEST(SuggestEdits, OffersTheGoalAsItIsWhenItsHintsAreNotThePuzzles) {
    const std::vector<std::string> frame = {"1111", "1..1", "1..1", "1111"};
    Puzzle slipped = PuzzleOf(frame, 1);
    slipped.rows[0].runs = {{1, 3}};
    const Suggestions found = SuggestEdits(slipped, PictureOf(frame), GoalSource::Given, Options());
    EXPECT_EQ(found.tried, found.edits);
    ASSERT_FALSE(found.list.empty());
    const Suggestion& best = found.list.front();
    EXPECT_TRUE(best.edits.empty());
    EXPECT_EQ(EditsText(best.edits, slipped), "the goal as it is");
    EXPECT_EQ(best.difficulty, Difficulty::Line);
    ASSERT_EQ(best.changes.size(), 1u);
    EXPECT_EQ(ChangeText(best.changes.front(), slipped), "row 1: 3 -> 4");
    EXPECT_EQ(ApplySuggestion(slipped, found, best).rows, PuzzleOf(frame, 1).rows);
}

// Whether the suggestion says what its puzzle is: solved again from nothing, with the edit made.
void ExpectHolds(const Puzzle& puzzle, const Suggestions& found, const Suggestion& suggestion) {
    SCOPED_TRACE(EditsText(suggestion.edits, puzzle));
    const Puzzle applied = ApplySuggestion(puzzle, found, suggestion);
    Picture edited = found.goal;
    for (const SquareEdit& edit : suggestion.edits) {
        edited[static_cast<size_t>((edit.row - 1) * puzzle.width + edit.column - 1)] = edit.value;
    }
    EXPECT_TRUE(SatisfiesHints(applied, edited));
    const SolveResult solved = Solve(applied);
    EXPECT_EQ(solved.verdict, suggestion.verdict);
    EXPECT_EQ(solved.difficulty, suggestion.difficulty);
    EXPECT_EQ(solved.openAfterLineLogic, suggestion.openAfterLine);
    size_t changed = 0;
    for (size_t c = 0; c < puzzle.columns.size(); ++c) {
        changed += puzzle.columns[c].shownRuns() != applied.columns[c].shownRuns();
    }
    for (size_t r = 0; r < puzzle.rows.size(); ++r) {
        changed += puzzle.rows[r].shownRuns() != applied.rows[r].shownRuns();
    }
    EXPECT_EQ(changed, suggestion.changes.size());
}

// Every suggestion, of ambiguous puzzles of one colour and of four, each edit of one square and of
// two: the shared start of line logic and the quick look for a second picture say what the whole
// solve says.

// A 12 x 12 picture of `colours` colours, `filled` of its squares in five filled, whose hints give
// others too.
Picture AmbiguousPicture(std::mt19937& random, int colours, unsigned filled) {
    for (;;) {
        Picture picture(144);
        for (uint8_t& square : picture) {
            const auto colour = 1 + random() % static_cast<unsigned>(colours);
            square = random() % 5 < filled ? static_cast<uint8_t>(colour) : 0;
        }
        if (Solve(PuzzleOfPicture(12, 12, colours, picture)).verdict == Verdict::Multiple) {
            return picture;
        }
    }
}

TEST(SuggestEdits, EverySuggestionHoldsWhenMadeAndSolvedAgain) {
    std::mt19937 random(7);
    int pairs = 0;
    // The loose one of one colour has so many pictures that pairs of squares are tried.
    for (const auto& [colours, filled] : {std::pair{1, 3u}, {4, 3u}, {1, 2u}, {4, 4u}}) {
        const Picture picture = AmbiguousPicture(random, colours, filled);
        Puzzle puzzle = PuzzleOfPicture(12, 12, colours, picture);
        puzzle.source = "cat.txt";
        const Suggestions found =
            SuggestEdits(puzzle, picture, GoalSource::Given, Options(colours == 1 ? 2 : 1));
        EXPECT_EQ(found.tried, found.edits);
        EXPECT_FALSE(found.list.empty());
        for (const Suggestion& suggestion : found.list) ExpectHolds(puzzle, found, suggestion);
        pairs += found.triedPairs;
    }
    EXPECT_GT(pairs, 0);
}

// Whether each square of the edit takes a colour a square beside it has in the goal, or is emptied.
bool LooksMended(const Suggestion& suggestion, const Picture& goal, int width) {
    const int height = static_cast<int>(goal.size()) / width;
    return std::ranges::all_of(suggestion.edits, [&](const SquareEdit& edit) {
        if (edit.value == 0) return true;
        for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int r = edit.row - 1 + dr;
            const int c = edit.column - 1 + dc;
            if (r >= 0 && r < height && c >= 0 && c < width &&
                goal[static_cast<size_t>(r * width + c)] == edit.value) {
                return true;
            }
        }
        return false;
    });
}

TEST(SuggestEdits, RanksAColourFromBesideBeforeAStrangeOneAmongEqualEdits) {
    std::mt19937 random(11);
    int mixedTies = 0;
    for (int k = 0; k < 3; ++k) {
        const Picture picture = AmbiguousPicture(random, 4, 3);
        Puzzle puzzle = PuzzleOfPicture(12, 12, 4, picture);
        puzzle.source = "cat.txt";
        const Suggestions found = SuggestEdits(puzzle, picture, GoalSource::Given, Options());
        for (size_t i = 1; i < found.list.size(); ++i) {
            const Suggestion& before = found.list[i - 1];
            const Suggestion& after = found.list[i];
            const bool tie = before.verdict == after.verdict &&
                             before.difficulty == after.difficulty &&
                             before.openAfterLine == after.openAfterLine &&
                             before.numbersChanged == after.numbersChanged;
            const bool beforeMended = LooksMended(before, picture, 12);
            const bool afterMended = LooksMended(after, picture, 12);
            if (!tie || beforeMended == afterMended) continue;
            ++mixedTies;
            EXPECT_TRUE(beforeMended)
                << EditsText(before.edits, puzzle) << " before " << EditsText(after.edits, puzzle);
        }
    }
    EXPECT_GT(mixedTies, 0);
}

TEST(SuggestEdits, SaysThereIsNoPictureToEdit) {
    Puzzle puzzle = PuzzleOf({"1.", ".."}, 1);
    puzzle.rows[1].runs = {{1, 1}};  // the columns' one square against the rows' two
    EXPECT_THROW(
        {
            try {
                SuggestEdits(puzzle, {}, GoalSource::Solved, Options());
            } catch (const Failure& failure) {
                EXPECT_STREQ(failure.what(),
                             "cat.txt: no picture: the hints contradict each other, so there is "
                             "no picture to edit; name a goal");
                throw;
            }
        },
        Failure);
    // With a goal, its edits are worked out: those of its own hints, where they differ.
    const Suggestions found =
        SuggestEdits(puzzle, PictureOf({"1.", ".."}), GoalSource::Given, Options());
    ASSERT_FALSE(found.list.empty());
    for (const Suggestion& suggestion : found.list) ExpectHolds(puzzle, found, suggestion);
}

// A goal whose run no hint holds is refused as every picture with one is, naming the line.
TEST(SuggestEdits, RefusesAGoalWithARunTooLongForAHint) {
    const Puzzle puzzle = PuzzleOf({std::string(255, '1') + "."}, 1);
    const Picture goal(256, 1);
    EXPECT_EQ(
        testing::FailureText([&] { SuggestEdits(puzzle, goal, GoalSource::Given, Options()); }),
        "cat.txt: the goal's row 1: a run of 256 squares; a puzzle file holds runs of at most "
        "255");
}

// A loose random 60 x 60 puzzle takes seconds to decide, far more than the millisecond given.
TEST(SuggestEdits, SaysHowLongTheSolveHadWhenItRanOutOfTime) {
    std::mt19937 random(3);
    std::vector<std::string> rows(60, std::string(60, '.'));
    for (std::string& row : rows) {
        for (char& square : row) square = random() % 2 == 0 ? '.' : '1';
    }
    SuggestOptions options = Options();
    options.timeLimit = std::chrono::milliseconds(1);
    try {
        SuggestEdits(PuzzleOf(rows, 1), {}, GoalSource::Solved, options);
        ADD_FAILURE() << "no Failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(),
                     "cat.txt: undecided after 0.001 s (give it more time), so there is no "
                     "picture to edit; name a goal");
    }
}

TEST(SuggestEdits, HasNothingForAPuzzleLineLogicSolves) {
    const Puzzle puzzle = PuzzleOf({"11", "1."}, 1);
    const Suggestions found = SuggestEdits(puzzle, {}, GoalSource::Solved, Options());
    EXPECT_EQ(found.original.difficulty, Difficulty::Line);
    EXPECT_TRUE(found.list.empty());
    EXPECT_EQ(found.edits, 0u);
}

TEST(FindOtherPicture, FindsASecondPictureShowsThereIsNoneOrGivesUp) {
    const Puzzle swapping = PuzzleOf(kSwapping, 1);
    const Picture known = PictureOf(kSwapping);
    const std::vector<Domain> lineLogic = ApplyLineLogic(swapping).domains;
    const OtherPicture other = FindOtherPicture(swapping, lineLogic, known, 100);
    ASSERT_EQ(other.found, OtherPicture::Found::Another);
    EXPECT_NE(other.picture, known);
    EXPECT_TRUE(SatisfiesHints(swapping, other.picture));
    EXPECT_EQ(FindOtherPicture(swapping, lineLogic, known, 0).found, OtherPicture::Found::GaveUp);
    // A guide that is the other picture is followed to it, one guess a square it leaves open.
    const Picture mirror = PictureOf({"..1.", "1..1", "..11", ".1.."});
    const OtherPicture guided = FindOtherPicture(swapping, lineLogic, known, 4, {}, mirror);
    ASSERT_EQ(guided.found, OtherPicture::Found::Another);
    EXPECT_EQ(guided.picture, mirror);

    // Any grid that holds every picture will do; from every value everywhere, every guess is
    // needed to show that the one picture is the only one.
    const std::vector<std::string> unique = {"..1.", "11.1", "..11", "1..."};
    const std::vector<Domain> open(16, DomainOf(0) | DomainOf(1));
    EXPECT_EQ(FindOtherPicture(PuzzleOf(unique, 1), open, PictureOf(unique), 1000).found,
              OtherPicture::Found::None);
}

}  // namespace
}  // namespace hintloom
