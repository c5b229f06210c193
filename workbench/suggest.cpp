#include "workbench/suggest.h"

#include <algorithm>
#include <atomic>

#include "base/failure.h"
#include "formats/common/clues.h"
#include "workbench/check_report.h"
#include "workbench/edit_ranking.h"
#include "workbench/known_pictures.h"
#include "workbench/ordered_jobs.h"

namespace hintloom {

namespace {

using Clock = std::chrono::steady_clock;

// Squares a pair is made of at depth 2: the best single edits' squares and where the puzzle's two
// pictures differ. Their pairs take the time left.
constexpr size_t kPairSquares = 48;

// The puzzle's picture to edit, or a Failure saying why there is none.
Picture PictureToEdit(const Puzzle& puzzle, const SolveResult& solved) {
    const std::string nothing = ", so there is no picture to edit; --goal names one";
    switch (solved.verdict) {
        case Verdict::Unique:
        case Verdict::Multiple:
            return solved.pictures.front();
        case Verdict::None:
            throw Failure(puzzle.source, "no picture: the hints contradict each other" + nothing);
        case Verdict::Undecided:
            if (solved.searchOutgrewBudget) throw Failure(puzzle.source, kOutgrewBudget + nothing);
            throw Failure(puzzle.source, "the solver ran out of time" + nothing);
        case Verdict::TooLarge:
            break;
    }
    throw Failure(puzzle.source, "the puzzle is too large to solve" + nothing);
}

void RequireFits(const Puzzle& puzzle, const Picture& goal) {
    const auto squares = static_cast<size_t>(puzzle.width) * static_cast<size_t>(puzzle.height);
    if (goal.size() != squares) {
        throw Failure(puzzle.source, "the goal has " + std::to_string(goal.size()) +
                                         " squares, but the puzzle " + std::to_string(squares));
    }
    const size_t colours = puzzle.colours.size();
    for (const uint8_t value : goal) {
        if (value > colours) {
            throw Failure(puzzle.source, "the goal has colour " + std::to_string(value) +
                                             ", but the puzzle " + std::to_string(colours) +
                                             " colours");
        }
    }
}

// The rows (0..) and columns (from the height on) that edits touch.
std::vector<size_t> LinesOf(const std::vector<SquareEdit>& edits, const Puzzle& puzzle) {
    std::vector<size_t> lines;
    for (const SquareEdit& edit : edits) {
        lines.push_back(static_cast<size_t>(edit.row - 1));
        lines.push_back(static_cast<size_t>(puzzle.height) + static_cast<size_t>(edit.column - 1));
    }
    return lines;
}

int64_t OpenSquares(const LineLogicGrid& grid) {
    return std::count_if(grid.domains.begin(), grid.domains.end(),
                         [](Domain domain) { return !IsDecided(domain); });
}

// The edits being tried, what they have found and when they must stop.
class EditSearch {
  public:
    EditSearch(const EditedPicture& edited, Clock::time_point end, size_t keep)
        : edited_(edited), end_(end), best_(keep) {}

    KnownPictures& known() { return known_; }

    // Works the edit out as far as it could still rank among the best; false once the time is up.
    bool Try(const std::vector<SquareEdit>& edits, size_t order) {
        if (OutOfTime()) return false;
        Suggestion suggestion;
        suggestion.edits = edits;
        const Puzzle puzzle = edited_.PuzzleWith(edits);
        suggestion.changes = edited_.ChangesWith(puzzle);
        for (const HintChange& change : suggestion.changes) {
            suggestion.numbersChanged += NumbersChanged(change);
        }
        EditRank rank{0, 0, suggestion.numbersChanged, order};
        if (!best_.CouldEnter(rank)) return true;
        const LineLogicGrid lines = ApplyLineLogic(puzzle, SolveOptions{Left(), Stop()});
        if (OutOfTime()) return false;
        suggestion.openAfterLine = OpenSquares(lines);
        if (suggestion.openAfterLine == 0) {
            suggestion.verdict = Verdict::Unique;
            suggestion.difficulty = Difficulty::Line;
            best_.Offer(rank, std::move(suggestion));
            return true;
        }
        rank = {1, suggestion.openAfterLine, suggestion.numbersChanged, order};
        if (!best_.CouldEnter(rank)) return true;
        const Picture picture = edited_.PictureWith(edits);
        if (known_.AnotherSolves(puzzle, picture, LinesOf(edits, puzzle))) {
            suggestion.verdict = Verdict::Multiple;
        } else if (!Solved(puzzle, picture, edits, suggestion)) {
            return false;
        }
        rank.verdict = RankOf(suggestion.verdict);
        best_.Offer(rank, std::move(suggestion));
        return true;
    }

    std::vector<std::pair<EditRank, Suggestion>> Take() { return best_.Take(); }

  private:
    static int RankOf(Verdict verdict) {
        return verdict == Verdict::Unique ? 1 : verdict == Verdict::Multiple ? 2 : 3;
    }

    // The verdict by the whole solve; false when the time ran out during it.
    bool Solved(const Puzzle& puzzle, const Picture& picture, const std::vector<SquareEdit>& edits,
                Suggestion& suggestion) {
        SolveResult solved = Solve(puzzle, SolveOptions{Left(), Stop()});
        if (OutOfTime()) return false;
        suggestion.verdict = solved.verdict;
        suggestion.difficulty = solved.difficulty;
        for (Picture& found : solved.pictures) {
            if (found != picture) known_.Add(std::move(found), LinesOf(edits, puzzle));
        }
        return true;
    }

    bool OutOfTime() const { return Clock::now() >= end_; }
    std::chrono::milliseconds Left() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now());
    }
    std::function<bool()> Stop() const {
        return [end = end_] { return Clock::now() >= end; };
    }

    const EditedPicture& edited_;
    Clock::time_point end_;
    EditRanking<Suggestion> best_;
    KnownPictures known_;
};

// Every other value of a square, as single edits.
std::vector<std::vector<SquareEdit>> EditsOfSquare(const EditedPicture& edited, size_t square) {
    const auto width = static_cast<size_t>(edited.puzzle().width);
    const auto row = static_cast<int>(square / width) + 1;
    const auto column = static_cast<int>(square % width) + 1;
    std::vector<std::vector<SquareEdit>> edits;
    for (size_t value = 0; value <= edited.puzzle().colours.size(); ++value) {
        if (value == edited.goal()[square]) continue;
        edits.push_back({{row, column, static_cast<uint8_t>(value)}});
    }
    return edits;
}

// Tries group 0 .. count - 1 of edits, `jobs` groups at once; returns how many edits were tried.
size_t TryGroups(size_t count, unsigned jobs, EditSearch& search,
                 const std::function<std::vector<std::vector<SquareEdit>>(size_t)>& group,
                 size_t firstOrder, const std::function<size_t(size_t)>& orderOf) {
    std::atomic<bool> stopped = false;
    size_t tried = 0;
    RunOrderedJobs<size_t>(
        count, jobs, count,
        [&](size_t i) {
            size_t done = 0;
            const std::vector<std::vector<SquareEdit>> edits = group(i);
            for (size_t e = 0; e < edits.size() && !stopped; ++e, ++done) {
                if (!search.Try(edits[e], firstOrder + orderOf(i) + e)) {
                    stopped = true;
                    break;
                }
            }
            return done;
        },
        [&](size_t& done) { tried += done; });
    return tried;
}

}  // namespace

Suggestions SuggestEdits(const Puzzle& puzzle, Picture goal, GoalSource source,
                         const SuggestOptions& options) {
    const Clock::time_point end = Clock::now() + options.timeLimit;
    Suggestions result;
    result.original = Solve(puzzle, SolveOptions{options.timeLimit});
    result.goalSource = source;
    if (goal.empty()) goal = PictureToEdit(puzzle, result.original);
    RequireFits(puzzle, goal);
    result.goal = goal;
    const bool ownPicture = SatisfiesHints(puzzle, goal);
    if (ownPicture && result.original.verdict == Verdict::Unique &&
        result.original.difficulty == Difficulty::Line) {
        return result;
    }
    const EditedPicture edited(puzzle, std::move(goal));
    EditSearch search(edited, end, options.most);
    if (ownPicture) {
        for (const Picture& picture : result.original.pictures) {
            if (picture != edited.goal()) search.known().Add(picture, {});
        }
    }
    const size_t squares = edited.goal().size();
    const size_t values = puzzle.colours.size();
    result.edits = squares * values;
    result.tried = TryGroups(
        squares, options.jobs, search, [&](size_t square) { return EditsOfSquare(edited, square); },
        0, [&](size_t square) { return square * values; });
    for (auto& [rank, suggestion] : search.Take()) result.list.push_back(std::move(suggestion));
    return result;
}

Puzzle ApplySuggestion(const Puzzle& puzzle, const Suggestions& suggestions,
                       const Suggestion& suggestion) {
    Puzzle edited = EditedPicture(puzzle, suggestions.goal).PuzzleWith(suggestion.edits);
    WriteEmptyLinesAsZero(edited);
    return edited;
}

}  // namespace hintloom
