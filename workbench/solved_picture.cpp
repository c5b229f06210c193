#include "workbench/solved_picture.h"

#include "base/failure.h"
#include "formats/char_grid/char_grid.h"
#include "formats/html/html_page.h"
#include "solver/solver.h"
#include "workbench/check_report.h"

namespace hintloom {

std::vector<uint8_t> UniquePicture(const Puzzle& puzzle) {
    SolveResult solved = Solve(puzzle);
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
            if (solved.searchOutgrewBudget) throw Failure(puzzle.source, kOutgrewBudget + nothing);
            throw Failure(puzzle.source, "the solver ran out of time" + nothing);
        case Verdict::TooLarge:
            break;
    }
    throw Failure(puzzle.source, "the puzzle is too large to solve" + nothing);
}

std::string CharGridOfSolution(const Puzzle& puzzle) {
    return CharGridText(puzzle, UniquePicture(puzzle));
}

std::string HtmlPageOfSolution(const Puzzle& puzzle) {
    UniquePicture(puzzle);
    return HtmlPage(puzzle);
}

}  // namespace hintloom
