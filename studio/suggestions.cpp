#include "studio/suggestions.h"

#include <QThread>
#include <algorithm>
#include <new>

#include "base/failure.h"
#include "workbench/suggest_report.h"

namespace hintloom {

Suggestions SuggestSquares(const Puzzle& puzzle, const Picture& picture, const AbortHook& abort) {
    SuggestOptions options;
    options.most = kStrongestSuggestion;
    options.jobs = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
    options.abort = abort;
    return SuggestEdits(puzzle, picture, GoalSource::Given, options);
}

SuggestReport SuggestReportOf(const SuggestFunction& suggest, Puzzle puzzle, const Picture& picture,
                              const AbortHook& abort) {
    SuggestReport report;
    try {
        report.suggestions = suggest(puzzle, picture, abort);
    } catch (const Failure& failure) {
        report.failure = failure.what();
    } catch (const std::bad_alloc&) {
        report.failure = puzzle.source + ": not enough memory to suggest edits";
    }
    report.puzzle = std::move(puzzle);
    return report;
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
    const Suggestions& found = report.suggestions;
    const std::string cut = found.tried < found.edits
                                ? " (" + std::to_string(found.tried) + " of " +
                                      std::to_string(found.edits) + " edits tried in time)"
                                : "";
    if (!found.list.empty()) return "click a tinted square, or choose an edit above" + cut;
    const SolveResult& original = found.original;
    if (original.verdict == Verdict::Unique && original.difficulty == Difficulty::Line)
        return "one picture, solvable line by line already: nothing to suggest";
    return "no edit of a single square helps" + cut;
}

}  // namespace hintloom
