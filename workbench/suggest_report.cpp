/*
 * Turns the results of a suggestion run into what the user reads, either as numbered text or as a
 * single line of JSON. SuggestionsText builds the text from the top down: the verdict lines, a
 * heading that counts the edits, then an entry per suggestion with the hint lines it changes.
 * SuggestionsJson walks the same list into an ordered JSON object, so keys come out in the order
 * they are written here. Both forms name colours through CodeOf and hint lines through HintText,
 * so a change to either shows in both. Nothing is kept between calls; the puzzle passed along must
 * be the one whose colours the values index.
 */
#include "workbench/suggest_report.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/windows1252.h"
#include "workbench/change_json.h"
#include "workbench/check_report.h"
#include "workbench/messages.h"

namespace hintloom {

namespace {

using Json = nlohmann::ordered_json;

// Words the new state of a square so that it reads on after "row 4, column 7". With a single
// colour there is no choice to name, so a set square is just "filled"; with several, value 2
// without a code of its own gives "to B".
std::string ValueText(uint8_t value, const Puzzle& puzzle) {
    if (value == 0) return "empty";
    if (puzzle.colours.size() == 1) return "filled";
    return "to " + CodeOf(value, puzzle);
}

std::string LineName(const HintChange& change) {
    return std::string(change.axis == Axis::Rows ? "row " : "column ") +
           std::to_string(change.index);
}

// How each source of the goal is named in JSON and in the text, as what the edits were made in.
struct GoalWords {
    GoalSource source;
    const char* name;
    const char* text;
};
constexpr GoalWords kGoalWords[] = {{GoalSource::Given, "given", "the goal given"},
                                    {GoalSource::Imported, "imported", "the file's goal"},
                                    {GoalSource::Solved, "solved", "the picture"}};

const GoalWords& WordsOf(GoalSource source) {
    // The result of the search is dereferenced without a test for the end, so a new GoalSource
    // needs its own row in kGoalWords before it can be passed here.
    return *std::ranges::find(kGoalWords, source, &GoalWords::source);
}

std::string GoalText(const Suggestions& suggestions) {
    // With several solutions the solved goal is only one of them, and "the picture" would wrongly
    // suggest that there is no other.
    const bool found = suggestions.goalSource == GoalSource::Solved &&
                       suggestions.original.verdict == Verdict::Multiple;
    return found ? "the first picture found" : WordsOf(suggestions.goalSource).text;
}

std::string CountText(const Suggestions& suggestions, const Remedies& remedies) {
    // A null third argument leaves out the clause about pairs, so squares are mentioned only when
    // pairs were really tried.
    return TriedText(suggestions.tried, suggestions.edits,
                     suggestions.triedPairs ? "squares" : nullptr, remedies);
}

std::string HeadLine(const std::string& input, const Suggestions& suggestions,
                     const Remedies& remedies) {
    // An empty list still gets a heading, with the count of edits tried, so that the reader can
    // tell a full search without result from one cut short.
    if (suggestions.list.empty()) {
        return input + ": no edit of " + GoalText(suggestions) + " to suggest (" +
               CountText(suggestions, remedies) + ")\n";
    }
    const size_t count = suggestions.list.size();
    return input + ": " + std::to_string(count) + (count == 1 ? " edit of " : " edits of ") +
           GoalText(suggestions) + ", best first (" + CountText(suggestions, remedies) + "):\n";
}

std::string SuggestionText(size_t number, const Suggestion& suggestion, const Puzzle& puzzle) {
    return NumberedEntry(number,
                         EditsText(suggestion.edits, puzzle) + ": " + AchievedText(suggestion),
                         suggestion.changes, puzzle);
}

Json ValueJson(uint8_t value, const Puzzle& puzzle) {
    // Zero has to be caught before CodeOf, which indexes the colours by value - 1.
    if (value == 0) return nullptr;
    return ShownAsUtf8(CodeOf(value, puzzle));
}

Json SquaresJson(const std::vector<SquareEdit>& edits, const Puzzle& puzzle) {
    Json squares = Json::array();
    for (const SquareEdit& edit : edits) {
        squares.push_back(
            {{"row", edit.row}, {"column", edit.column}, {"value", ValueJson(edit.value, puzzle)}});
    }
    return squares;
}

}  // namespace

Json ChangesJson(const std::vector<HintChange>& changes, const Puzzle& puzzle) {
    Json json = Json::array();
    for (const HintChange& change : changes) {
        // A line number of zero or less stands for no line in the source, and becomes null rather
        // than a number that points nowhere.
        const int line = change.before.sourceLine;
        json.push_back({{"axis", change.axis == Axis::Rows ? "row" : "column"},
                        {"index", change.index},
                        {"line", line > 0 ? Json(line) : Json(nullptr)},
                        {"old", ShownAsUtf8(HintText(change.before, puzzle))},
                        {"new", ShownAsUtf8(HintText(change.after, puzzle))}});
    }
    return json;
}

std::string Dumped(const Json& json) { return JsonText(json) + "\n"; }

Json SuggestionJson(const Suggestion& suggestion, const Puzzle& puzzle) {
    // The goal taken as it is has no square to name.
    const bool none = suggestion.edits.empty();
    // Calling front() on an empty vector is undefined, so a default square stands in; its values
    // are not written, as each use below tests `none` again.
    const SquareEdit first = none ? SquareEdit{} : suggestion.edits.front();
    // The three top-level keys repeat the first square only. For a pair, the second square is
    // found in "squares" alone.
    return {{"row", none ? Json(nullptr) : Json(first.row)},
            {"column", none ? Json(nullptr) : Json(first.column)},
            {"value", none ? Json(nullptr) : ValueJson(first.value, puzzle)},
            {"squares", SquaresJson(suggestion.edits, puzzle)},
            {"verdict", NameOf(suggestion.verdict)},
            {"difficulty",
             suggestion.difficulty ? Json(NameOf(*suggestion.difficulty)) : Json(nullptr)},
            {"open_after_line", suggestion.openAfterLine},
            {"numbers_changed", suggestion.numbersChanged},
            {"changes", ChangesJson(suggestion.changes, puzzle)}};
}

std::string TriedText(size_t tried, size_t edits, const char* pairs, const Remedies& remedies) {
    // Fewer tried than there were edits means the search stopped early. This form gives both
    // numbers and the remedy, and leaves `pairs` unmentioned even when it is set.
    if (tried < edits) {
        return std::to_string(tried) + " of " + std::to_string(edits) +
               " tried before the time ran out" + AfterSemicolon(remedies.moreTime);
    }
    return std::to_string(tried) + " tried" +
           (pairs ? std::string(", pairs of ") + pairs + " among them" : "");
}

std::string NumberedEntry(size_t number, const std::string& heading,
                          const std::vector<HintChange>& changes, const Puzzle& puzzle) {
    // The indent is measured from this prefix: "9. " gives three spaces and "10. " four.
    const std::string numbered = std::to_string(number) + ". ";
    // The hint lines start under the heading, past its number however many digits it has.
    const std::string indent(numbered.size(), ' ');
    std::string text = numbered + heading + "\n";
    for (const HintChange& change : changes) {
        text += indent +
                LocatedLine(puzzle.source, change.before.sourceLine, ChangeText(change, puzzle)) +
                "\n";
    }
    return text;
}

std::string VerdictLines(const std::string& input, const CheckedPuzzle& checked,
                         const SolveResult& solved, double timeLimit, const Remedies& remedies,
                         const std::optional<Contradiction>& contradiction) {
    CheckOutcome outcome;
    outcome.input = input;
    outcome.checked = checked;
    // The problems are derived from `checked` here, so callers need not pass them separately.
    outcome.problems = ProblemsOf(checked);
    outcome.solved = solved;
    outcome.contradiction = contradiction;
    outcome.timeLimit = timeLimit;
    outcome.remedies = remedies;
    return OutcomeText(outcome, false);
}

const char* GoalSourceName(GoalSource source) { return WordsOf(source).name; }

std::string CodeOf(uint8_t value, const Puzzle& puzzle) {
    // Colour values count from 1, since 0 is the empty square. The caller must rule out 0 and
    // values beyond the colours, as the index is not checked. A colour with an empty code gets a
    // letter by position: value 1 is A, value 3 is C.
    const std::string& code = puzzle.colours[value - 1].code;
    return code.empty() ? std::string(1, static_cast<char>('A' + value - 1)) : code;
}

std::string HintText(const HintLine& line, const Puzzle& puzzle) {
    std::string text;
    for (const Run& run : line.shownRuns()) {
        // The separator goes before each run but the first, told by the text still being empty.
        // Runs of 2 in B and 3 in #C0392B become "B2, #C0392B 3"; in a puzzle of one colour they
        // are "2, 3".
        if (!text.empty()) text += ", ";
        if (puzzle.colours.size() > 1) {
            const std::string code = CodeOf(run.colour, puzzle);
            // A colour named by its RGB, as check names a puzzle file's, would run into the length.
            text += code + (code.starts_with('#') ? " " : "");
        }
        text += std::to_string(run.length);
    }
    return text.empty() ? "0" : text;
}

std::string EditsText(const std::vector<SquareEdit>& edits, const Puzzle& puzzle) {
    if (edits.empty()) return "the goal as it is";
    std::string text;
    for (const SquareEdit& edit : edits) {
        if (!text.empty()) text += " and ";
        text += "row " + std::to_string(edit.row) + ", column " + std::to_string(edit.column) +
                " " + ValueText(edit.value, puzzle);
    }
    return text;
}

std::string ChangeText(const HintChange& change, const Puzzle& puzzle) {
    return LineName(change) + ": " + HintText(change.before, puzzle) + " -> " +
           HintText(change.after, puzzle);
}

std::string VerdictAfterEdit(Verdict verdict, std::optional<Difficulty> difficulty,
                             int64_t openSquares, const std::string& several) {
    const std::string open = std::to_string(openSquares);
    switch (verdict) {
        case Verdict::Unique:
            // The difficulty is optional, and an empty one equals no value. A unique verdict
            // without a difficulty therefore falls through to the second wording and reads as
            // needing search.
            if (difficulty == Difficulty::Line) return "one picture, solvable line by line";
            return "one picture; line logic alone leaves " + open + " squares open (needs " +
                   (difficulty == Difficulty::Probing ? "probing" : "search") + ")";
        case Verdict::Multiple:
            return several + "; line logic leaves " + open + " squares open";
        // Any verdict other than Unique or Multiple is worded as undecided below.
        default:
            break;
    }
    return "undecided; line logic leaves " + open + " squares open";
}

std::string AchievedText(const Suggestion& suggestion) {
    // "still" fits here because the text tells what an edit achieved; VerdictAfterEdit leaves this
    // wording to its caller.
    return VerdictAfterEdit(suggestion.verdict, suggestion.difficulty, suggestion.openAfterLine,
                            "still at least two pictures");
}

std::string SuggestionsText(const std::string& input, const CheckedPuzzle& checked,
                            const Suggestions& suggestions, double timeLimit,
                            const Remedies& remedies) {
    std::string text = VerdictLines(input, checked, suggestions.original, timeLimit, remedies);
    // Both tests are needed. An empty list with no edits to try leaves the verdict to say it all,
    // while an empty list with edits counted means that none helped or time ran out, which
    // HeadLine has to report.
    const bool solvedAlready = suggestions.list.empty() && suggestions.edits == 0;
    if (solvedAlready) return text;
    text += HeadLine(input, suggestions, remedies);
    for (size_t i = 0; i < suggestions.list.size(); ++i) {
        text += SuggestionText(i + 1, suggestions.list[i], checked.puzzle);
    }
    return text;
}

std::string SuggestionsJson(const std::string& input, const CheckedPuzzle& checked,
                            const Suggestions& suggestions) {
    Json list = Json::array();
    for (const Suggestion& suggestion : suggestions.list) {
        list.push_back(SuggestionJson(suggestion, checked.puzzle));
    }
    // "error" is null here and filled in SuggestionsErrorJson, which writes the same keys in the
    // same order, so a reader can handle either line with one layout and tell them apart by that
    // key.
    return Dumped({{"input", input},
                   {"verdict", NameOf(suggestions.original.verdict)},
                   {"goal", GoalSourceName(suggestions.goalSource)},
                   {"edits", suggestions.edits},
                   {"tried", suggestions.tried},
                   {"suggestions", std::move(list)},
                   {"error", nullptr}});
}

// The counts are zero and the list is an empty array rather than null, so code that loops over
// "suggestions" works on a failed input too.
std::string SuggestionsErrorJson(const std::string& input, const std::string& error) {
    return Dumped({{"input", input},
                   {"verdict", "error"},
                   {"goal", nullptr},
                   {"edits", 0},
                   {"tried", 0},
                   {"suggestions", Json::array()},
                   {"error", ShownAsUtf8(error)}});
}

}  // namespace hintloom
