#include "studio/suggestions.h"

#include <QThread>
#include <algorithm>
#include <new>

#include "base/failure.h"
#include "studio/job_report.h"
#include "studio/typed_hints.h"
#include "workbench/hint_mend_report.h"
#include "workbench/suggest_report.h"

namespace hintloom {

namespace {

SuggestOptions StudioSuggestOptions(const AbortHook& abort) {
    SuggestOptions options;
    options.most = kStrongestSuggestion;
    options.depth = 2;
    options.jobs = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
    options.abort = abort;
    return options;
}

}  // namespace

Suggestions SuggestSquares(const Puzzle& puzzle, const Picture& picture, const AbortHook& abort) {
    return SuggestEdits(puzzle, picture, GoalSource::Given, StudioSuggestOptions(abort));
}

SuggestReport SuggestForHints(Puzzle puzzle, const AbortHook& abort,
                              const std::optional<Contradiction>& known) {
    return ReportOn<SuggestReport>(
        std::move(puzzle), "suggest edits", [&](SuggestReport& report, const Puzzle& hints) {
            SuggestOptions options = StudioSuggestOptions(abort);
            options.contradiction = known ? &*known : nullptr;
            SolveResult solved = Solve(hints, {options.timeLimit, options.abort});
            if (solved.verdict == Verdict::None) {
                report.mends = MendHints(hints, std::move(solved), options);
            } else {
                report.suggestions = SuggestEdits(hints, {}, GoalSource::Solved, options);
            }
        });
}

std::optional<Contradiction> ContradictionOf(const std::optional<VerdictReport>& verdict,
                                             const Puzzle& hints) {
    if (!verdict || !verdict->contradiction) return std::nullopt;
    const FoundContradiction& found = *verdict->contradiction;
    if (!SameRuns(found.columns, hints.columns) || !SameRuns(found.rows, hints.rows)) {
        return std::nullopt;
    }
    return found.lines;
}

std::string MendSummary(const HintMend& mend, const Puzzle& puzzle) {
    return MendText(mend, puzzle) + ": " + MendAchievedText(mend);
}

std::string MendDetail(const HintMend& mend, const Puzzle& puzzle) {
    std::string text = MendSummary(mend, puzzle) + "\n";
    for (const HintChange& change : mend.changes) text += ChangeText(change, puzzle) + "\n";
    return text;
}

SuggestReport SuggestReportOf(const SuggestFunction& suggest, Puzzle puzzle, const Picture& picture,
                              const AbortHook& abort) {
    return ReportOn<SuggestReport>(std::move(puzzle), "suggest edits",
                                   [&](SuggestReport& report, const Puzzle& hints) {
                                       report.suggestions = suggest(hints, picture, abort);
                                   });
}

std::vector<uint8_t> SuggestionStrengths(const std::vector<Suggestion>& list, int width,
                                         int height) {
    std::vector<uint8_t> strengths(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t rank = 0; rank < list.size() && rank < kStrongestSuggestion; ++rank) {
        auto strength = static_cast<uint8_t>(kStrongestSuggestion - rank);
        for (const SquareEdit& edit : list[rank].edits) {
            size_t k = static_cast<size_t>(edit.row - 1) * static_cast<size_t>(width) +
                       static_cast<size_t>(edit.column - 1);
            strengths[k] = std::max(strengths[k], strength);
        }
    }
    return strengths;
}

std::string SuggestionSummary(const Suggestion& suggestion, const Puzzle& puzzle) {
    return EditsText(suggestion.edits, puzzle) + ": " + AchievedText(suggestion);
}

std::string SuggestionDetail(const Suggestion& suggestion, const Puzzle& puzzle) {
    std::string text = SuggestionSummary(suggestion, puzzle) + "\n";
    text += "line logic leaves " + std::to_string(suggestion.openAfterLine) + " squares open\n";
    for (const HintChange& change : suggestion.changes) text += ChangeText(change, puzzle) + "\n";
    return text;
}

std::string SuggestionsHeadline(const SuggestReport& report) {
    if (!report.failure.empty()) return report.failure;
    if (report.mends) {
        if (!report.mends->list.empty()) return "the hints give no picture; choose a mend above";
        return "the hints give no picture, and no edit of one hint line or two gives one";
    }
    const Suggestions& found = report.suggestions;
    const std::string cut = found.tried < found.edits
                                ? " (" + std::to_string(found.tried) + " of " +
                                      std::to_string(found.edits) + " edits tried in time)"
                                : "";
    if (!found.list.empty()) return "click a tinted square, or choose an edit above" + cut;
    const SolveResult& original = found.original;
    if (original.verdict == Verdict::Unique && original.difficulty == Difficulty::Line)
        return "one picture, solvable line by line already: nothing to suggest";
    return std::string(found.triedPairs ? "no edit of one square or two helps"
                                        : "no edit of a single square helps") +
           cut;
}

}  // namespace hintloom
