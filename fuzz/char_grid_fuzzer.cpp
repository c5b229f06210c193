// Reads any bytes as a character picture. It refuses with a Failure, or the puzzle has the shape a
// puzzle file needs, reaches a description with the same clues, and, since its clues come from one
// picture, its rows and columns show as many squares of each colour.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/char_grid/char_grid.h"
#include "import_checks.h"

namespace {

using namespace hintloom;
using namespace hintloom::fuzzing;

std::array<size_t, kMaxColours + 1> SquaresOfEachColour(const std::vector<HintLine>& lines) {
    std::array<size_t, kMaxColours + 1> squares{};
    for (const HintLine& line : lines) {
        for (Run run : line.runs) squares[run.colour] += run.length;
    }
    return squares;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<std::vector<ImportedPuzzle>> read =
        ReadOrRefused(data, size, "fuzz.grid", ReadCharGridFile);
    if (!read) return 0;
    const std::vector<ImportedPuzzle>& puzzles = *read;
    Require(puzzles.size() == 1, "a picture is one puzzle");
    const Puzzle& puzzle = puzzles[0].puzzle;
    RequireImportedShape(puzzle);
    RequireDescribed(puzzle);
    Require(SquaresOfEachColour(puzzle.rows) == SquaresOfEachColour(puzzle.columns),
            "rows and columns of one picture show the same squares");
    return 0;
}
