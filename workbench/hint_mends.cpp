#include "workbench/hint_mends.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <span>
#include <tuple>

#include "conversion/totals_check.h"
#include "solver/contradiction.h"
#include "solver/fit_check.h"
#include "workbench/edit_ranking.h"
#include "workbench/parallel_tries.h"

namespace hintloom {

namespace {

using Clock = std::chrono::steady_clock;
// Per colour number, as SquareTotals counts them.
using ColourCounts = std::array<int32_t, kMaxColours + 1>;

// Orders that keep the edits of one line, and the pairs after all singles, apart.
constexpr size_t kOrdersPerLine = size_t{1} << 24;
constexpr size_t kPairsFrom = size_t{1} << 40;

// The part of the time the search for contradicting lines, which orders the search, may take.
constexpr int kEvidenceShare = 4;
constexpr std::chrono::milliseconds kMostEvidenceTime{500};

// A hint line as one edit makes it. Lines are numbered as the solver numbers them: rows from 0,
// then columns.
struct LineEdit {
    size_t line = 0;
    HintLine after;
    // What it adds to the totals: to the columns' for a column, taken from the rows' for a row, so
    // that the edits of a mend add up to what the totals lack.
    ColourCounts shift{};
};

ColourCounts CountsOf(const std::vector<Run>& runs) {
    ColourCounts counts{};
    // As CountSquares counts them: a colour past the ninth with the ninth.
    for (const Run& run : runs) counts[std::min<size_t>(run.colour, kMaxColours)] += run.length;
    return counts;
}

struct RunsOrder {
    bool operator()(const std::vector<Run>& a, const std::vector<Run>& b) const {
        const auto key = [](const Run& run) { return std::pair{run.colour, run.length}; };
        return std::ranges::lexicographical_compare(a, b, std::less<>{}, key, key);
    }
};

// The lengths of a run of `colour` added that could change a line's squares by `change`.
std::pair<int, int> AddedLengths(int colour, int longest,
                                 const std::optional<ColourCounts>& change) {
    if (!change) return {1, longest};
    ColourCounts only{};
    const int32_t length = (*change)[static_cast<size_t>(colour)];
    only[static_cast<size_t>(colour)] = length;
    if (only != *change || length < 1 || length > longest) return {1, 0};
    return {length, length};
}

// Every line the one slip can make of `runs`, that fits in `size` squares, other than itself;
// given a `change`, only those whose squares of each colour differ from the line's by it.
std::vector<std::vector<Run>> SlipsOf(const std::vector<Run>& runs, int size, int colours,
                                      const std::optional<ColourCounts>& change) {
    const ColourCounts before = CountsOf(runs);
    const auto changedBy = [&](const std::vector<Run>& line) {
        if (!change) return true;
        const ColourCounts after = CountsOf(line);
        for (size_t c = 0; c <= kMaxColours; ++c) {
            if (after[c] - before[c] != (*change)[c]) return false;
        }
        return true;
    };
    std::set<std::vector<Run>, RunsOrder> made;
    const auto offer = [&](std::vector<Run> line) {
        if (line != runs && SquaresNeeded(line) <= size && changedBy(line)) {
            made.insert(std::move(line));
        }
    };
    for (size_t i = 0; i < runs.size(); ++i) {
        std::vector<Run> line = runs;
        if (runs[i].length < kLongestRun) {
            ++line[i].length;
            offer(line);
            line[i].length = runs[i].length;
        }
        if (runs[i].length > 1) {
            --line[i].length;
            offer(line);
            for (uint8_t part = 1; part < runs[i].length; ++part) {
                std::vector<Run> split = runs;
                split[i].length = part;
                split.insert(split.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                             Run{runs[i].colour, static_cast<uint8_t>(runs[i].length - part)});
                offer(split);
            }
        }
        std::vector<Run> removed = runs;
        removed.erase(removed.begin() + static_cast<std::ptrdiff_t>(i));
        offer(removed);
        for (int colour = 1; colour <= colours; ++colour) {
            if (colour == runs[i].colour) continue;
            std::vector<Run> recoloured = runs;
            recoloured[i].colour = static_cast<uint8_t>(colour);
            offer(recoloured);
        }
        if (i + 1 < runs.size() && runs[i].colour == runs[i + 1].colour &&
            runs[i].length + runs[i + 1].length <= kLongestRun) {
            std::vector<Run> joined = runs;
            joined[i].length = static_cast<uint8_t>(runs[i].length + runs[i + 1].length);
            joined.erase(joined.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            offer(joined);
        }
    }
    for (size_t gap = 0; gap <= runs.size(); ++gap) {
        for (int colour = 1; colour <= colours; ++colour) {
            // A run added changes its own colour alone, by its length: one length at most to
            // try, where on a long line of many runs every length would be a line to make.
            const auto [shortest, longest] =
                AddedLengths(colour, std::min(size, kLongestRun), change);
            for (int length = shortest; length <= longest; ++length) {
                std::vector<Run> added = runs;
                added.insert(added.begin() + static_cast<std::ptrdiff_t>(gap),
                             Run{static_cast<uint8_t>(colour), static_cast<uint8_t>(length)});
                if (SquaresNeeded(added) > size) break;
                offer(std::move(added));
            }
        }
    }
    return {made.begin(), made.end()};
}

// What ranks first: one picture by line logic, one picture, several; fewer lines changed, fewer
// numbers, fewer runs added or removed (a length mistyped is the likelier slip), fewer squares
// left open; then the order the edits were tried in.
using MendRank = std::tuple<int, size_t, int, size_t, int64_t, size_t>;

int VerdictRank(const HintMend& mend) {
    if (mend.verdict == Verdict::Unique) return mend.difficulty == Difficulty::Line ? 0 : 1;
    return mend.verdict == Verdict::Multiple ? 2 : 3;
}

// A puzzle's hint line, numbered as the solver numbers them; const or not as the puzzle is.
template <typename P>
auto& LineOf(P& puzzle, size_t line) {
    const auto height = static_cast<size_t>(puzzle.height);
    return line < height ? puzzle.rows[line] : puzzle.columns[line - height];
}

class MendSearch {
  public:
    MendSearch(const Puzzle& puzzle, Clock::time_point end, std::function<bool()> abort,
               size_t most)
        : puzzle_(puzzle), end_(end), abort_(std::move(abort)), best_(most) {
        const SquareTotals totals = CountSquares(puzzle);
        for (size_t c = 1; c <= kMaxColours; ++c) need_[c] = totals.rows[c] - totals.columns[c];
        const auto lines = static_cast<size_t>(puzzle.height) + static_cast<size_t>(puzzle.width);
        for (size_t line = 0; line < lines; ++line) edits_.push_back(EditsMade(line, false));
    }

    // Singles need only the edits that give the totals what they lack, which on a large puzzle
    // are few and quick to make; pairs need every edit of every line. False, with the edits as
    // they were, when the time runs out before they are made.
    bool MakeEveryEdit() {
        std::vector<std::vector<LineEdit>> every;
        for (size_t line = 0; line < edits_.size(); ++line) {
            if (OutOfTime()) return false;
            every.push_back(EditsMade(line, true));
        }
        edits_ = std::move(every);
        return true;
    }

    const ColourCounts& need() const { return need_; }
    const std::vector<LineEdit>& EditsOf(size_t line) const { return edits_[line]; }
    size_t LineCount() const { return edits_.size(); }

    // The edits of `line` that alone give the totals what they lack.
    std::vector<const LineEdit*> Singles(size_t line) const {
        std::vector<const LineEdit*> singles;
        for (const LineEdit& edit : edits_[line]) {
            if (edit.shift == need_) singles.push_back(&edit);
        }
        return singles;
    }

    // Line logic over every line but `leftOut`; nothing when it finds no picture, or the time ran
    // out.
    std::optional<LineLogicGrid> Without(std::vector<size_t> leftOut) const {
        if (OutOfTime()) return std::nullopt;
        std::vector<size_t> all;
        for (size_t line = 0; line < LineCount(); ++line) all.push_back(line);
        // Their hints, which may not fit, are emptied: a line left out is never narrowed, and a
        // colour it alone has no picture can show.
        Puzzle others = puzzle_;
        for (size_t line : leftOut) LineOf(others, line).runs.clear();
        LineLogicStart start{{}, std::move(all), std::move(leftOut)};
        LineLogicGrid grid = ApplyLineLogic(others, start, Options());
        if (grid.verdict == Verdict::None || OutOfTime()) return std::nullopt;
        return grid;
    }

    // False once the time is up.
    bool Try(std::span<const LineEdit* const> edits, const LineLogicGrid& start, size_t order) {
        if (OutOfTime()) return false;
        Puzzle edited = puzzle_;
        std::vector<size_t> changed;
        for (const LineEdit* edit : edits) {
            LineOf(edited, edit->line) = edit->after;
            changed.push_back(edit->line);
        }
        const LineLogicGrid lines =
            ApplyLineLogic(edited, LineLogicStart{start.domains, changed, {}}, Options());
        if (OutOfTime()) return false;
        if (lines.verdict == Verdict::None) return true;
        HintMend mend;
        mend.openAfterLine = std::count_if(lines.domains.begin(), lines.domains.end(),
                                           [](Domain domain) { return !IsDecided(domain); });
        if (mend.openAfterLine == 0) {
            mend.verdict = Verdict::Unique;
            mend.difficulty = Difficulty::Line;
        } else {
            const SolveResult solved = Solve(edited, Options());
            if (solved.outOfMemory) throw std::bad_alloc();  // not a verdict to rank
            if (OutOfTime()) return false;
            if (solved.verdict == Verdict::None) return true;
            mend.verdict = solved.verdict;
            mend.difficulty = solved.difficulty;
        }
        for (const LineEdit* edit : edits) mend.changes.push_back(ChangeOf(*edit));
        std::ranges::sort(mend.changes, {}, [](const HintChange& change) {
            return std::pair{change.axis == Axis::Rows, change.index};
        });
        Keep(std::move(mend), order);
        return true;
    }

    bool AnyUnique() const { return anyUnique_; }

    std::vector<HintMend> Best() {
        std::vector<HintMend> best;
        for (auto& [rank, mend] : best_.Take()) best.push_back(std::move(mend));
        return best;
    }

    bool OutOfTime() const { return Clock::now() >= end_ || (abort_ && abort_()); }

  private:
    const HintLine& Hints(size_t line) const { return LineOf(puzzle_, line); }

    std::vector<LineEdit> EditsMade(size_t line, bool every) const {
        const auto height = static_cast<size_t>(puzzle_.height);
        const HintLine& hints = Hints(line);
        const int size = line < height ? puzzle_.width : puzzle_.height;
        const ColourCounts before = CountsOf(hints.shownRuns());
        std::optional<ColourCounts> change;
        if (!every) {
            change.emplace();
            for (size_t c = 1; c <= kMaxColours; ++c)
                (*change)[c] = line < height ? -need_[c] : need_[c];
        }
        const auto colours = static_cast<int>(puzzle_.colours.size());
        std::vector<LineEdit> edits;
        for (std::vector<Run>& runs : SlipsOf(hints.shownRuns(), size, colours, change)) {
            LineEdit edit{line, HintLine{std::move(runs), hints.sourceLine}, {}};
            const ColourCounts after = CountsOf(edit.after.runs);
            for (size_t c = 1; c <= kMaxColours; ++c) {
                edit.shift[c] = line < height ? before[c] - after[c] : after[c] - before[c];
            }
            edits.push_back(std::move(edit));
        }
        return edits;
    }

    HintChange ChangeOf(const LineEdit& edit) const {
        const auto height = static_cast<size_t>(puzzle_.height);
        const bool row = edit.line < height;
        return HintChange{row ? Axis::Rows : Axis::Columns,
                          static_cast<int>(row ? edit.line : edit.line - height) + 1,
                          Hints(edit.line), edit.after};
    }

    void Keep(HintMend mend, size_t order) {
        int numbers = 0;
        size_t runs = 0;
        for (const HintChange& change : mend.changes) {
            numbers += NumbersChanged(change);
            const size_t before = change.before.shownRuns().size();
            const size_t after = change.after.runs.size();
            runs += before > after ? before - after : after - before;
        }
        MendRank rank{
            VerdictRank(mend), mend.changes.size(), numbers, runs, mend.openAfterLine, order};
        if (mend.verdict == Verdict::Unique) anyUnique_ = true;
        best_.Offer(rank, std::move(mend));
    }

    SolveOptions Options() const {
        return SolveOptions{
            std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now()),
            [this] { return OutOfTime(); }};
    }

    const Puzzle& puzzle_;
    Clock::time_point end_;
    std::function<bool()> abort_;
    ColourCounts need_{};
    std::vector<std::vector<LineEdit>> edits_;  // by line
    EditRanking<HintMend, MendRank> best_;
    std::atomic<bool> anyUnique_ = false;
};

// The lines the evidence points at first, a smallest set of lines that contradict each other
// (which with totals that differ still names the slipped line more often than not); then the
// rest, in order. The edits of lines tried first rank first among equals.
std::vector<size_t> LinesInTurn(const Puzzle& puzzle, size_t count, HintMends& result,
                                std::chrono::milliseconds left, const Contradiction* known) {
    std::vector<size_t> lines;
    result.contradiction =
        known ? *known
              : FindContradiction(puzzle, {std::min(left / kEvidenceShare, kMostEvidenceTime)});
    if (result.contradiction) {
        for (const PuzzleLine& line : result.contradiction->lines) {
            lines.push_back(line.axis == Axis::Rows
                                ? static_cast<size_t>(line.index - 1)
                                : static_cast<size_t>(puzzle.height + line.index - 1));
        }
    }
    for (size_t line = 0; line < count; ++line) {
        if (std::ranges::find(lines, line) == lines.end()) lines.push_back(line);
    }
    return lines;
}

size_t TrySingles(MendSearch& search, const std::vector<size_t>& lines, unsigned jobs) {
    return TryInParallel(lines.size(), jobs, [&](size_t k, std::atomic<bool>& stopped) {
        const std::vector<const LineEdit*> singles = search.Singles(lines[k]);
        if (singles.empty()) return size_t{0};
        const std::optional<LineLogicGrid> start = search.Without({lines[k]});
        size_t tried = 0;
        for (size_t e = 0; e < singles.size() && !stopped; ++e) {
            if (start && !search.Try(std::span(&singles[e], 1), *start, k * kOrdersPerLine + e)) {
                stopped = true;
                break;
            }
            if (!search.OutOfTime()) ++tried;
        }
        return tried;
    });
}

// Pairs of edits of two lines that together give the totals what they lack, the first line
// taken in turn as the evidence orders them.
void TryPairs(MendSearch& search, const std::vector<size_t>& lines, unsigned jobs,
              HintMends& result) {
    std::vector<std::map<ColourCounts, std::vector<const LineEdit*>>> byShift(search.LineCount());
    for (size_t line = 0; line < search.LineCount(); ++line) {
        for (const LineEdit& edit : search.EditsOf(line))
            byShift[line][edit.shift].push_back(&edit);
    }
    // Each pair is made as it is tried, never held with the others: on a large puzzle there are
    // millions. Those left once the time is up are only counted.
    const auto eachPairOf = [&](size_t k, const auto& visit) {
        for (size_t j = k + 1; j < lines.size(); ++j) {
            for (const LineEdit& first : search.EditsOf(lines[k])) {
                ColourCounts rest{};
                for (size_t c = 0; c <= kMaxColours; ++c)
                    rest[c] = search.need()[c] - first.shift[c];
                const auto second = byShift[lines[j]].find(rest);
                if (second == byShift[lines[j]].end()) continue;
                for (const LineEdit* edit : second->second) visit(std::array{&first, edit});
            }
        }
    };
    std::atomic<size_t> edits = 0;
    const size_t tried =
        TryInParallel(lines.size(), jobs, [&](size_t k, std::atomic<bool>& stopped) {
            // The start without the two lines, for the pairs of one other line, which come
            // together.
            std::optional<LineLogicGrid> start;
            size_t startOther = search.LineCount();
            size_t p = 0;
            size_t done = 0;
            eachPairOf(k, [&](const std::array<const LineEdit*, 2>& pair) {
                const size_t order = kPairsFrom + k * kOrdersPerLine + p++;
                if (stopped) return;
                const size_t other = pair[1]->line;
                if (other != startOther) {
                    start = search.Without({lines[k], other});
                    startOther = other;
                }
                if (start && !search.Try(pair, *start, order)) {
                    stopped = true;
                } else if (!search.OutOfTime()) {
                    ++done;
                }
            });
            edits += p;
            return done;
        });
    result.edits += edits;
    result.tried += tried;
    result.triedPairs = true;
}

}  // namespace

HintMends MendHints(const Puzzle& puzzle, SolveResult original, const SuggestOptions& options) {
    const Clock::time_point end = Clock::now() + options.timeLimit;
    HintMends result;
    result.original = std::move(original);
    MendSearch search(puzzle, end, options.abort, options.most);
    for (int c = 1; c <= static_cast<int>(puzzle.colours.size()); ++c) {
        const int32_t off = -search.need()[static_cast<size_t>(c)];
        if (off != 0) result.totalsOff.emplace_back(c, off);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    const std::vector<size_t> lines =
        LinesInTurn(puzzle, search.LineCount(), result, left, options.contradiction);
    for (size_t line : lines) result.edits += search.Singles(line).size();
    result.tried = TrySingles(search, lines, options.jobs);
    if (options.depth >= 2 && result.tried == result.edits && !search.AnyUnique() &&
        search.MakeEveryEdit()) {
        TryPairs(search, lines, options.jobs, result);
    }
    result.list = search.Best();
    return result;
}

Puzzle ApplyHintMend(const Puzzle& puzzle, const HintMend& mend) {
    Puzzle edited = puzzle;
    for (const HintChange& change : mend.changes) {
        std::vector<HintLine>& lines = change.axis == Axis::Rows ? edited.rows : edited.columns;
        HintLine& line = lines[static_cast<size_t>(change.index - 1)];
        line.runs = change.after.runs.empty() ? std::vector<Run>{Run{1, 0}} : change.after.runs;
    }
    return edited;
}

}  // namespace hintloom
