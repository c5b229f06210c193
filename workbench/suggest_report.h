#pragma once

#include <string>

#include "conversion/write_it.h"
#include "solver/contradiction.h"
#include "workbench/suggest.h"

namespace hintloom {

// A hint line as a description writes it: its runs parted by commas, each with its colour's code
// unless the puzzle has one colour (a space after a code that is an RGB, "#C0392B 3"); "0" when
// it has none.
std::string HintText(const HintLine& line, const Puzzle& puzzle);

// "row 4, column 7 to B", "row 4, column 7 empty"; a pair joined by "and".
std::string EditsText(const std::vector<SquareEdit>& edits, const Puzzle& puzzle);

// "row 4: 1, 2 -> 3": a hint line as the puzzle has it and as the edit makes it.
std::string ChangeText(const HintChange& change, const Puzzle& puzzle);

// What a puzzle is after an edit: "one picture, solvable line by line", "one picture; line logic
// alone leaves 12 squares open (needs probing)"; `several` words two pictures or more.
std::string VerdictAfterEdit(Verdict verdict, std::optional<Difficulty> difficulty, int64_t open,
                             const std::string& several);

// Where the goal came from, as JSON names it: "given", "imported" or "solved".
const char* GoalSourceName(GoalSource source);

// The name of a colour in messages: its code, or A, B, C... for a puzzle file's colours, as a
// description written of it codes them.
std::string CodeOf(uint8_t value, const Puzzle& puzzle);

// What the edited puzzle is: "one picture, solvable line by line", "at least two pictures; line
// logic leaves 12 squares open".
std::string AchievedText(const Suggestion& suggestion);

// "16 tried", "900 of 3600 tried before the time ran out; raise --time-limit" with the front end's
// remedy; `pairs` names what pairs were made of, when some were tried.
std::string TriedText(size_t tried, size_t edits, const char* pairs, const Remedies& remedies);

// An entry of a listing: "2. HEADING", then the hint lines changed, each at its file and line,
// under the heading past its number.
std::string NumberedEntry(size_t number, const std::string& heading,
                          const std::vector<HintChange>& changes, const Puzzle& puzzle);

// The input's warnings and verdict as check prints them, above a listing.
std::string VerdictLines(const std::string& input, const CheckedPuzzle& checked,
                         const SolveResult& solved, double timeLimit, const Remedies& remedies,
                         const std::optional<Contradiction>& contradiction = std::nullopt);

// What suggest prints for an input: its warnings and verdict as check prints them, then each
// suggestion numbered, with the hint lines it changes, each at its file and line.
std::string SuggestionsText(const std::string& input, const CheckedPuzzle& checked,
                            const Suggestions& suggestions, double timeLimit,
                            const Remedies& remedies);

// The same as one line of JSON: "input", "verdict", "goal", "edits", "tried" and "suggestions",
// each with "row", "column", "value" (its colour's code, null for empty), "squares" (every square
// of the edit so), "verdict", "difficulty", "open_after_line", "numbers_changed" and "changes"
// (each "axis", "index", "line", "old" and "new").
std::string SuggestionsJson(const std::string& input, const CheckedPuzzle& checked,
                            const Suggestions& suggestions);

// The JSON line of an input that could not be worked on.
std::string SuggestionsErrorJson(const std::string& input, const std::string& error);

}  // namespace hintloom
