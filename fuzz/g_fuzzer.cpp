// Reads any bytes as a .g file. It refuses with a Failure, or the puzzle it gives has the shape a
// puzzle file needs, is written back as a .g file that reads as the same puzzle, and reaches a
// description with the same clues.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/g/g_reader.h"
#include "formats/g/g_writer.h"
#include "import_checks.h"

namespace {

using namespace hintloom;
using namespace hintloom::fuzzing;

void RequireWrittenBack(const Puzzle& puzzle) {
    Puzzle again;
    try {
        again = ReadGFile(TextSource::FromText("fuzz.g", GText(puzzle))).front().puzzle;
    } catch (const Failure& failure) {
        Require(false, std::string("an imported puzzle is written back: ") + failure.what());
    }
    Require(again.title == puzzle.title && again.notes == puzzle.notes, "the same comment");
    RequireSameColours(again, puzzle, "the .g written back");
    RequireSameClues(again, puzzle, "the .g written back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TextSource source =
        TextSource::FromText("fuzz.g", std::string(reinterpret_cast<const char*>(data), size));
    std::vector<ImportedPuzzle> puzzles;
    try {
        puzzles = ReadGFile(source);
    } catch (const Failure& failure) {
        RequireReason(failure.reason());
        return 0;
    }
    Require(puzzles.size() == 1, "one puzzle a file");
    RequireImportedShape(puzzles.front().puzzle);
    RequireWrittenBack(puzzles.front().puzzle);
    RequireDescribed(puzzles.front().puzzle);
    return 0;
}
