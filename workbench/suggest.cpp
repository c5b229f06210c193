#include "workbench/suggest.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "base/failure.h"
#include "formats/common/clues.h"
#include "solver/other_picture.h"
#include "workbench/check_puzzle.h"
#include "workbench/edit_ranking.h"
#include "workbench/known_pictures.h"
#include "workbench/parallel_tries.h"

namespace hintloom {

namespace {

using Clock = std::chrono::steady_clock;

// The best single edits whose pairs are tried at depth 2, in the time left.
constexpr size_t kPairSeeds = 48;

// Guesses in the quick look for a second picture of an edited puzzle before the whole solve, beyond
// one for each open square: a loose puzzle shows one in a dive that seldom turns back. At most
// kMostQuickGuesses, which bounds how deep the look goes, and the stack it takes.
constexpr uint64_t kSpareGuesses = 64;
constexpr uint64_t kMostQuickGuesses = 4096;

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

// An author mending a picture keeps its shapes: a square set to a colour a neighbour has looks
// like a slip mended, one set to a colour none has like a speck.
int StrangeColours(const std::vector<SquareEdit>& edits, const Picture& goal, int width) {
    const int height = static_cast<int>(goal.size()) / width;
    const auto valueAt = [&](int row, int column) {
        if (row < 1 || row > height || column < 1 || column > width) return -1;
        return int{goal[static_cast<size_t>((row - 1) * width + column - 1)]};
    };
    int strange = 0;
    for (const SquareEdit& edit : edits) {
        if (edit.value == 0) continue;
        const bool beside = valueAt(edit.row - 1, edit.column) == edit.value ||
                            valueAt(edit.row + 1, edit.column) == edit.value ||
                            valueAt(edit.row, edit.column - 1) == edit.value ||
                            valueAt(edit.row, edit.column + 1) == edit.value;
        strange += beside ? 0 : 1;
    }
    return strange;
}

int64_t OpenSquares(const LineLogicGrid& grid) {
    return std::count_if(grid.domains.begin(), grid.domains.end(),
                         [](Domain domain) { return !IsDecided(domain); });
}

// A start of line logic that several edits share, worked out when the first of them needs it.
struct SharedStart {
    std::function<LineLogicStart()> make;  // none: each edit starts afresh
    std::optional<LineLogicStart> made;

    const LineLogicStart& Get() {
        if (!made) made = make();
        return *made;
    }
};

// The edits being tried, what they have found and when they must stop.
class EditSearch {
  public:
    // With `seeds`, the best single edits are kept apart too, as many, for pairs to be made of.
    EditSearch(const EditedPicture& edited, Clock::time_point end, std::function<bool()> abort,
               size_t keep, size_t seeds)
        : edited_(edited), end_(end), abort_(std::move(abort)), best_(keep), seeds_(seeds) {}

    KnownPictures& known() { return known_; }

    // Works the edit out as far as it could still rank among the best; false once the time is up.
    bool Try(const std::vector<SquareEdit>& edits, size_t order, SharedStart& start) {
        if (OutOfTime()) return false;
        Suggestion suggestion;
        suggestion.edits = edits;
        const std::optional<Puzzle> made = edited_.PuzzleWith(edits);
        if (!made) return true;
        const Puzzle& puzzle = *made;
        suggestion.changes = edited_.ChangesWith(puzzle);
        for (const HintChange& change : suggestion.changes) {
            suggestion.numbersChanged += NumbersChanged(change);
        }
        const int strange = StrangeColours(edits, edited_.goal(), puzzle.width);
        if (!Wanted({EditVerdict::ByLineLogic, 0, suggestion.numbersChanged, strange, order},
                    edits)) {
            return true;
        }
        const Picture picture = edited_.PictureWith(edits);
        const size_t othersGive =
            known_.SquaresOthersGive(puzzle, picture, edits, LinesOf(edits, puzzle));
        const auto least = static_cast<int64_t>(othersGive);
        if (othersGive > 0 &&
            !Wanted({EditVerdict::Several, least, suggestion.numbersChanged, strange, order},
                    edits)) {
            return true;
        }
        const LineLogicGrid lines = LineLogic(puzzle, start);
        if (OutOfTime()) return false;
        suggestion.openAfterLine = OpenSquares(lines);
        EditRank rank{EditVerdict::Unique, suggestion.openAfterLine, suggestion.numbersChanged,
                      strange, order};
        if (othersGive > 0) {
            suggestion.verdict = Verdict::Multiple;
        } else if (suggestion.openAfterLine == 0) {
            suggestion.verdict = Verdict::Unique;
            suggestion.difficulty = Difficulty::Line;
        } else if (!Wanted(rank, edits)) {
            return true;
        } else if (!Decided(puzzle, picture, lines.domains, edits, suggestion)) {
            return false;
        }
        rank.verdict = RankOf(suggestion);
        if (seeds_.kept() > 0 && edits.size() == 1) seeds_.Offer(rank, edits);
        best_.Offer(rank, std::move(suggestion));
        return true;
    }

    // Whether an edit gives one picture, of those tried so far.
    bool AnyUnique() const {
        const std::optional<EditRank> best = best_.Best();
        return best && best->verdict <= EditVerdict::Unique;
    }

    std::vector<std::vector<SquareEdit>> TakeSeeds() {
        std::vector<std::vector<SquareEdit>> seeds;
        for (auto& [rank, edits] : seeds_.Take()) seeds.push_back(std::move(edits));
        return seeds;
    }

    std::vector<std::pair<EditRank, Suggestion>> Take() { return best_.Take(); }

  private:
    bool Wanted(const EditRank& least, const std::vector<SquareEdit>& edits) const {
        return best_.CouldEnter(least) ||
               (seeds_.kept() > 0 && edits.size() == 1 && seeds_.CouldEnter(least));
    }

    LineLogicGrid LineLogic(const Puzzle& puzzle, SharedStart& start) const {
        if (!start.make) return ApplyLineLogic(puzzle, SolveOptions{Left(), Stop()});
        return ApplyLineLogic(puzzle, start.Get(), SolveOptions{Left(), Stop()});
    }

  public:
    // Line logic over the goal's hints, but the lines `leftOut`, from `from` with `changed`
    // queued; a start for edits of those lines, with them to narrow first.
    LineLogicStart Narrowed(std::vector<Domain> from, std::vector<size_t> changed,
                            std::vector<size_t> leftOut) const {
        LineLogicStart start{std::move(from), std::move(changed), std::move(leftOut)};
        start.domains = ApplyLineLogic(edited_.base(), start, SolveOptions{Left(), Stop()}).domains;
        start.changed = std::move(start.leftOut);
        start.leftOut.clear();
        return start;
    }

  private:
    static EditVerdict RankOf(const Suggestion& suggestion) {
        if (suggestion.verdict == Verdict::Unique) {
            return suggestion.difficulty == Difficulty::Line ? EditVerdict::ByLineLogic
                                                             : EditVerdict::Unique;
        }
        return suggestion.verdict == Verdict::Multiple ? EditVerdict::Several
                                                       : EditVerdict::Undecided;
    }

    // The verdict, by a quick look for a second picture first, and else by the whole solve, which
    // also tells how hard the one picture is; false when the time ran out.
    bool Decided(const Puzzle& puzzle, const Picture& picture, std::vector<Domain> lineLogic,
                 const std::vector<SquareEdit>& edits, Suggestion& suggestion) {
        const uint64_t guesses = std::min(
            static_cast<uint64_t>(suggestion.openAfterLine) + kSpareGuesses, kMostQuickGuesses);
        OtherPicture other = FindOtherPicture(puzzle, std::move(lineLogic), picture, guesses,
                                              {Left(), Stop()}, known_.Guide(edits, puzzle.width));
        if (other.found == OtherPicture::Found::Another) {
            known_.Add(std::move(other.picture), LinesOf(edits, puzzle));
            suggestion.verdict = Verdict::Multiple;
            return !OutOfTime();
        }
        SolveResult solved = Solve(puzzle, SolveOptions{Left(), Stop()});
        if (solved.outOfMemory) throw std::bad_alloc();  // not a verdict to rank among the others
        if (OutOfTime()) return false;
        suggestion.verdict = solved.verdict;
        suggestion.difficulty = solved.difficulty;
        for (Picture& found : solved.pictures) {
            if (found != picture) known_.Add(std::move(found), LinesOf(edits, puzzle));
        }
        return true;
    }

    bool OutOfTime() const { return Clock::now() >= end_ || (abort_ && abort_()); }
    std::chrono::milliseconds Left() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now());
    }
    std::function<bool()> Stop() const {
        return [this] { return OutOfTime(); };
    }

    const EditedPicture& edited_;
    Clock::time_point end_;
    std::function<bool()> abort_;
    EditRanking<Suggestion> best_;
    EditRanking<std::vector<SquareEdit>> seeds_;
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

// Tries each of `edits` from `start`, in order from `order`, until the time is up.
size_t TryEach(EditSearch& search, const std::vector<std::vector<SquareEdit>>& edits, size_t order,
               SharedStart& start, std::atomic<bool>& stopped) {
    size_t done = 0;
    for (; done < edits.size() && !stopped; ++done) {
        if (!search.Try(edits[done], order + done, start)) {
            stopped = true;
            break;
        }
    }
    return done;
}

// Blocks of this many squares a side share the line logic of the goal's hints without their rows
// and columns, from which that without one square's row and column goes on: each a sound start
// for what it leaves out, however those lines change, and narrowed already elsewhere.
constexpr size_t kBlockSide = 4;

// Every single edit, by blocks of squares. A square's edits, when more than one (a colour
// puzzle's), go on from the line logic without its row and column; a single edit from its
// block's.
size_t TrySingles(EditSearch& search, const EditedPicture& edited, unsigned jobs) {
    const Puzzle& puzzle = edited.puzzle();
    const auto width = static_cast<size_t>(puzzle.width);
    const auto height = static_cast<size_t>(puzzle.height);
    const size_t across = (width + kBlockSide - 1) / kBlockSide;
    const size_t down = (height + kBlockSide - 1) / kBlockSide;
    const size_t values = puzzle.colours.size();
    const auto every = static_cast<Domain>((1u << (values + 1)) - 1);
    std::vector<size_t> allLines(height + width);
    for (size_t line = 0; line < allLines.size(); ++line) allLines[line] = line;
    return TryInParallel(across * down, jobs, [&](size_t block, std::atomic<bool>& stopped) {
        const size_t top = block / across * kBlockSide;
        const size_t left = block % across * kBlockSide;
        const size_t bottom = std::min(top + kBlockSide, height);
        const size_t right = std::min(left + kBlockSide, width);
        std::vector<size_t> blockLines;
        for (size_t r = top; r < bottom; ++r) blockLines.push_back(r);
        for (size_t c = left; c < right; ++c) blockLines.push_back(height + c);
        SharedStart shared{.make =
                               [&] {
                                   return search.Narrowed(
                                       std::vector<Domain>(width * height, every), allLines,
                                       blockLines);
                               },
                           .made = std::nullopt};
        size_t done = 0;
        for (size_t r = top; r < bottom; ++r) {
            for (size_t c = left; c < right; ++c) {
                const size_t square = r * width + c;
                const std::vector<std::vector<SquareEdit>> edits = EditsOfSquare(edited, square);
                SharedStart own{
                    .make =
                        [&] {
                            std::vector<size_t> others;
                            for (const size_t line : blockLines) {
                                if (line != r && line != height + c) others.push_back(line);
                            }
                            return search.Narrowed(shared.Get().domains, others, {r, height + c});
                        },
                    .made = std::nullopt};
                done += TryEach(search, edits, 1 + square * values, edits.size() > 1 ? own : shared,
                                stopped);
            }
        }
        return done;
    });
}

// Every pair of the best single edits at two squares, each after the singles in order.
void TryPairs(EditSearch& search, unsigned jobs, Suggestions& result) {
    const std::vector<std::vector<SquareEdit>> seeds = search.TakeSeeds();
    const auto pairsWith = [&](size_t i) {
        std::vector<std::vector<SquareEdit>> pairs;
        const SquareEdit& first = seeds[i].front();
        for (size_t j = i + 1; j < seeds.size(); ++j) {
            const SquareEdit& second = seeds[j].front();
            if (second.row == first.row && second.column == first.column) continue;
            pairs.push_back({first, second});
        }
        return pairs;
    };
    size_t pairs = 0;
    for (size_t i = 0; i < seeds.size(); ++i) pairs += pairsWith(i).size();
    const size_t singles = result.edits;
    result.edits += pairs;
    result.triedPairs = true;
    result.tried += TryInParallel(seeds.size(), jobs, [&](size_t i, std::atomic<bool>& stopped) {
        SharedStart afresh;
        return TryEach(search, pairsWith(i), singles + i * seeds.size(), afresh, stopped);
    });
}

}  // namespace

Picture PictureToEdit(const Puzzle& puzzle, const SolveResult& solved,
                      const SuggestOptions& options) {
    if (!solved.pictures.empty()) return solved.pictures.front();
    const std::string nothing =
        ", so there is no picture to edit" + AfterSemicolon(options.remedies.nameAGoal);
    if (solved.verdict == Verdict::None) {
        throw Failure(puzzle.source, "no picture: the hints contradict each other" + nothing);
    }
    throw Failure(puzzle.source,
                  UndecidedWhy(solved, options.timeLimit, options.remedies) + nothing);
}

Suggestions SuggestEdits(const Puzzle& puzzle, Picture goal, GoalSource source,
                         const SuggestOptions& options) {
    const Clock::time_point end = Clock::now() + options.timeLimit;
    Suggestions result;
    result.original =
        options.solved
            ? *options.solved
            : SolvedOrNone(CheckPuzzle(CheckedHints(puzzle), {.timeLimit = options.timeLimit,
                                                              .abort = options.abort,
                                                              .findAmbiguous = false,
                                                              .findContradiction = false}));
    if (result.original.verdict == Verdict::TooLarge) {
        throw Failure(puzzle.source,
                      "the puzzle is too large to solve, so its edits cannot be "
                      "worked out");
    }
    result.goalSource = source;
    if (goal.empty()) goal = PictureToEdit(puzzle, result.original, options);
    RequireFits(puzzle, goal);
    result.goal = goal;
    const bool ownPicture = SatisfiesHints(puzzle, goal);
    if (ownPicture && result.original.verdict == Verdict::Unique &&
        result.original.difficulty == Difficulty::Line) {
        return result;
    }
    const EditedPicture edited(puzzle, std::move(goal));
    EditSearch search(edited, end, options.abort, options.most,
                      options.depth >= 2 ? kPairSeeds : 0);
    if (ownPicture) {
        for (const Picture& picture : result.original.pictures) {
            if (picture != edited.goal()) search.known().Add(picture, {});
        }
    }
    const size_t squares = edited.goal().size();
    const size_t values = puzzle.colours.size();
    result.edits = squares * values;
    if (!ownPicture) {
        // The goal as it is, its hints in place of the puzzle's: where the author's picture is
        // the one meant, no square needs to change.
        SharedStart afresh;
        result.edits += 1;
        if (search.Try({}, 0, afresh)) ++result.tried;
    }
    result.tried += TrySingles(search, edited, options.jobs);
    if (options.depth >= 2 && result.tried == result.edits && !search.AnyUnique()) {
        TryPairs(search, options.jobs, result);
    }
    for (auto& [rank, suggestion] : search.Take()) result.list.push_back(std::move(suggestion));
    return result;
}

Puzzle ApplySuggestion(const Puzzle& puzzle, const Suggestions& suggestions,
                       const Suggestion& suggestion) {
    // Every suggestion was made of a puzzle that could be.
    Puzzle edited = *EditedPicture(puzzle, suggestions.goal).PuzzleWith(suggestion.edits);
    WriteEmptyLinesAsZero(edited);
    return edited;
}

}  // namespace hintloom
