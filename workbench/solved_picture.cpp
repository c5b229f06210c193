#include "workbench/solved_picture.h"

#include "base/failure.h"
#include "formats/char_grid/char_grid.h"
#include "formats/html/html_page.h"
#include "solver/solver.h"
#include "workbench/check_report.h"

namespace hintloom {

std::vector<uint8_t> UniquePicture(const Puzzle& puzzle, std::chrono::milliseconds timeLimit,
                                   const Remedies& remedies) {
    SolveResult solved = Solve(puzzle, {timeLimit});
    const std::string nothing = ", so there is no one picture to write";
    switch (solved.verdict) {
        case Verdict::Unique:
            return std::move(solved.pictures.front());
        case Verdict::Multiple:
            throw Failure(puzzle.source,
                          "the hints give at least two pictures, first differing at row " +
                              std::to_string(solved.firstDifference->row) + ", column " +
                              std::to_string(solved.firstDifference->column) + nothing);
        case Verdict::None:
            throw Failure(puzzle.source, "no picture: the hints contradict each other" + nothing);
        case Verdict::Undecided:
            throw Failure(puzzle.source, UndecidedWhy(solved, timeLimit, remedies) + nothing);
        case Verdict::TooLarge:
            break;
    }
    throw Failure(puzzle.source, "the puzzle is too large to solve" + nothing);
}

std::string CharGridOfSolution(const Puzzle& puzzle, std::chrono::milliseconds timeLimit,
                               const Remedies& remedies) {
    return CharGridText(puzzle, UniquePicture(puzzle, timeLimit, remedies));
}

std::string HtmlPageOfSolution(const Puzzle& puzzle, std::chrono::milliseconds timeLimit,
                               const Remedies& remedies) {
    UniquePicture(puzzle, timeLimit, remedies);
    return HtmlPage(puzzle);
}

}  // namespace hintloom
