#include "workbench/render_grids.h"

#include <algorithm>
#include <chrono>

#include "base/failure.h"
#include "workbench/ambiguity.h"
#include "workbench/check_puzzle.h"

namespace hintloom {

namespace {

std::string Size(const Puzzle& puzzle) {
    return std::to_string(puzzle.width) + " x " + std::to_string(puzzle.height);
}

// The lines that contradict each other, marked, and a caption that counts them.
void MarkContradiction(Sheet& sheet, const std::optional<Contradiction>& found) {
    sheet.caption = "line logic meets a contradiction";
    if (!found) return;
    sheet.markedLines = MarkedLines(*found);
    sheet.caption +=
        ": the " + std::to_string(found->lines.size()) + " marked lines contradict each other";
    if (!found->minimal) sheet.caption += ", though fewer of them may";
}

}  // namespace

std::vector<uint8_t> OutlinedSquares(const Puzzle& puzzle, const AmbiguousSquares& ambiguous) {
    if (ambiguous.squares.empty()) return {};
    std::vector<uint8_t> outlined(static_cast<size_t>(puzzle.width) *
                                  static_cast<size_t>(puzzle.height));
    for (const Square& square : ambiguous.squares) {
        outlined[static_cast<size_t>(square.row - 1) * static_cast<size_t>(puzzle.width) +
                 static_cast<size_t>(square.column - 1)] = 1;
    }
    return outlined;
}

std::vector<SheetLine> MarkedLines(const Contradiction& contradiction) {
    std::vector<SheetLine> lines;
    for (const PuzzleLine& line : contradiction.lines) lines.push_back({line.axis, line.index - 1});
    return lines;
}

void FillWithSolution(const std::string& input, Sheet& sheet, std::chrono::milliseconds timeLimit,
                      const Remedies& remedies) {
    const Puzzle& puzzle = sheet.puzzle;
    CheckOutcome found =
        CheckPuzzle(CheckedHints(puzzle), {.timeLimit = timeLimit, .findContradiction = false});
    SolveResult solved = SolvedOrNone(found);
    const std::string nothing = ", so there is no solution to draw";
    switch (solved.verdict) {
        case Verdict::Unique:
            break;
        case Verdict::Multiple:
            sheet.caption = "one of at least two pictures; they first differ at row " +
                            std::to_string(solved.firstDifference->row) + ", column " +
                            std::to_string(solved.firstDifference->column) + "; " +
                            AmbiguousCount(*found.ambiguous) + " outlined";
            sheet.outlined = OutlinedSquares(puzzle, *found.ambiguous);
            break;
        case Verdict::None:
            throw Failure(input, "no picture: the hints contradict each other" + nothing);
        case Verdict::Undecided:
            throw Failure(input, UndecidedWhy(solved, timeLimit, remedies) + nothing);
        case Verdict::TooLarge:
            throw Failure(input, "a " + Size(puzzle) + " puzzle is too large to solve" + nothing);
    }
    sheet.content = GridContent::Picture;
    sheet.squares = std::move(solved.pictures.front());
}

void FillWithLineLogic(const std::string& input, Sheet& sheet, std::chrono::milliseconds timeLimit,
                       const Remedies& remedies) {
    const Puzzle& puzzle = sheet.puzzle;
    // One limit for line logic and the search for the lines that contradict each other after it.
    const CheckOutcome found = CheckPuzzle(
        CheckedHints(puzzle), {.timeLimit = timeLimit, .solve = false, .lineLogic = true});
    const LineLogicGrid& grid = *found.lineLogic;
    const std::string nothing = ", so there is no grid to draw";
    if (grid.outOfTime) {
        throw Failure(input, "line logic did not end within " + SecondsText(timeLimit) +
                                 InBrackets(remedies.moreTime) + nothing);
    }
    if (grid.verdict == Verdict::None && grid.domains.empty()) {
        throw Failure(input, "line logic finds that the hints contradict each other" + nothing);
    }
    if (grid.verdict == Verdict::TooLarge) {
        throw Failure(input, "a " + Size(puzzle) + " puzzle is too large for line logic" + nothing);
    }
    sheet.content = GridContent::LineLogic;
    sheet.squares.reserve(grid.domains.size());
    for (Domain domain : grid.domains) {
        sheet.squares.push_back(IsDecided(domain) ? ValueOf(domain) : kOpenSquare);
    }
    if (grid.verdict == Verdict::None) return MarkContradiction(sheet, found.contradiction);
    size_t open = static_cast<size_t>(std::ranges::count(sheet.squares, kOpenSquare));
    sheet.caption = "line logic leaves " + std::to_string(open) + " of " +
                    std::to_string(sheet.squares.size()) + " squares open";
}

}  // namespace hintloom
