#pragma once

#include <functional>
#include <string>
#include <vector>

#include "studio/grid_marks.h"
#include "studio/latest_job.h"
#include "studio/verdict.h"
#include "workbench/hint_mends.h"
#include "workbench/suggest.h"

namespace hintloom {

// The edits of a drawing's picture that Studio suggests, as the window shows them.
struct SuggestReport {
    Puzzle puzzle;  // the puzzle they were worked out for
    Suggestions suggestions;
    std::optional<HintMends> mends;  // for hints that give no picture, the edits of the hints
    std::string failure;             // why nothing could be suggested, or empty
};

using SuggestFunction = std::function<Suggestions(const Puzzle&, const Picture&, const AbortHook&)>;

// The edits of `picture`, the puzzle's own, the best kStrongestSuggestion of them: of a single
// square, or of two when no single one gives one picture.
Suggestions SuggestSquares(const Puzzle& puzzle, const Picture& picture, const AbortHook& abort);

// `suggest` run, its Failure kept as the report's failure.
SuggestReport SuggestReportOf(const SuggestFunction& suggest, Puzzle puzzle, const Picture& picture,
                              const AbortHook& abort);

// For hints that lead rather than a picture: when they give no picture, the edits of the hint lines
// that mend them, of one line or two, those of `known` tried first (the lines that contradict
// each other, found already); else the edits of their first picture, as `suggest` lists them.
SuggestReport SuggestForHints(Puzzle puzzle, const AbortHook& abort,
                              const std::optional<Contradiction>& known = {});

// The lines `verdict` found to contradict each other, when it was of `hints` as they are: none
// once they have been edited since.
std::optional<Contradiction> ContradictionOf(const std::optional<VerdictReport>& verdict,
                                             const Puzzle& hints);

// One line for the list of hint mends: the lines changed, old and new, and what they make; and
// with each line's change below it.
std::string MendSummary(const HintMend& mend, const Puzzle& puzzle);
std::string MendDetail(const HintMend& mend, const Puzzle& puzzle);

// Each square's strength, width * height: the best rank of the suggestions that edit it, the first
// kStrongestSuggestion, and 0 for the others and the squares none edit.
std::vector<uint8_t> SuggestionStrengths(const std::vector<Suggestion>& list, int width,
                                         int height);

// What a suggestion achieves, a line each: the edit, the puzzle it makes, the squares line logic
// leaves open, and each hint line it changes, old -> new.
std::string SuggestionDetail(const Suggestion& suggestion, const Puzzle& puzzle);

// One line for the list of suggestions: the edit and what it makes.
std::string SuggestionSummary(const Suggestion& suggestion, const Puzzle& puzzle);

// What the window says of the suggestions as a whole: what to do with them, or why there are
// none, and how many edits the time left untried.
std::string SuggestionsHeadline(const SuggestReport& report);

}  // namespace hintloom
