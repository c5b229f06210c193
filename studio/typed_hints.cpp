/*
 * Reads the clue editor's lines into hint lines, and compares or solves hints for the views beside
 * it. Columns and rows go through the same reader, which gathers errors instead of stopping at the
 * first, so one pass can mark each bad line.
 */
#include "studio/typed_hints.h"

#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "formats/description/hint_sections.h"
#include "solver/solver.h"

namespace hintloom {

namespace {

// Appends to both lists. A line that fails adds an error and no hint, so positions in `lines`
// match the typed lines only while there are no errors.
void ReadSection(const std::vector<std::string>& typed, Axis axis, const Puzzle& puzzle,
                 std::vector<HintLine>& lines, std::vector<TypedHintError>& errors) {
    const bool columns = axis == Axis::Columns;
    const size_t wanted = static_cast<size_t>(columns ? puzzle.width : puzzle.height);
    const char* item = columns ? "column" : "row";
    // Blank lines past the last, as a pasted text's last line end leaves, are no lines.
    size_t given = typed.size();
    while (given > wanted && Trim(typed[given - 1]).empty()) --given;
    for (size_t k = 0; k < given && k < wanted; ++k) {
        try {
            // The reader numbers lines from 1, while the error below keeps the editor's count from
            // 0.
            lines.push_back(ReadHintLine(typed[k], puzzle, axis, static_cast<int>(k + 1)));
        } catch (const Failure& failure) {
            errors.push_back({axis, static_cast<int>(k), failure.column(), failure.reason()});
        }
    }
    if (given == wanted) return;
    const std::string count = std::to_string(wanted) + " " + item + "s";
    if (given > wanted) {
        errors.push_back(
            {axis, static_cast<int>(wanted), 1,
             "the puzzle has " + count + "; this line and those after it are too many"});
    } else {
        errors.push_back({axis, static_cast<int>(given), 1,
                          "the puzzle has " + count + "; " + std::to_string(wanted - given) +
                              " more lines are wanted"});
    }
}

}  // namespace

TypedHints ReadTypedHints(const std::vector<std::string>& columns,
                          const std::vector<std::string>& rows, const Puzzle& puzzle) {
    TypedHints hints;
    ReadSection(columns, Axis::Columns, puzzle, hints.columns, hints.errors);
    ReadSection(rows, Axis::Rows, puzzle, hints.rows, hints.errors);
    return hints;
}

bool SameRuns(const std::vector<HintLine>& a, const std::vector<HintLine>& b) {
    // Lists of different lengths compare unequal, so hints for a puzzle of another size never
    // match.
    return std::ranges::equal(
        a, b, [](const HintLine& x, const HintLine& y) { return x.shownRuns() == y.shownRuns(); });
}

std::vector<uint8_t> DecidedSquares(const Puzzle& puzzle, std::chrono::milliseconds timeLimit) {
    std::vector<uint8_t> squares(
        static_cast<size_t>(puzzle.width) * static_cast<size_t>(puzzle.height), 0);
    SolveOptions options;
    options.timeLimit = timeLimit;
    LineLogicGrid lines = ApplyLineLogic(puzzle, options);
    // Where line logic ran into a contradiction, what it had decided by then is no part of any
    // picture.
    if (lines.verdict == Verdict::None) return squares;
    // A square that is not decided keeps its 0 and looks the same as an empty one. Stopping at the
    // shorter of the two lists keeps both indexes in range.
    for (size_t k = 0; k < lines.domains.size() && k < squares.size(); ++k) {
        if (IsDecided(lines.domains[k])) squares[k] = ValueOf(lines.domains[k]);
    }
    return squares;
}

}  // namespace hintloom
