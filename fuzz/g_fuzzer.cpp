// Reads any bytes as a .g file. It refuses with a Failure, or the puzzle it gives has the shape a
// puzzle file needs, is written back as a .g file that reads as the same puzzle, and reaches a
// description with the same clues.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/windows1252.h"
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
    // A .g file is written in UTF-8, so bytes that are no UTF-8 come back as the characters
    // Windows-1252 gives them.
    auto shown = [](const Puzzle& read) {
        std::vector<std::string> texts = {ShownAsUtf8(read.title)};
        for (const std::string& note : read.notes) texts.push_back(ShownAsUtf8(note));
        return texts;
    };
    Require(shown(again) == shown(puzzle), "the same comment");
    RequireSameColours(again, puzzle, "the .g written back");
    RequireSameClues(again, puzzle, "the .g written back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<std::vector<ImportedPuzzle>> read =
        ReadOrRefused(data, size, "fuzz.g", ReadGFile);
    if (!read) return 0;
    const std::vector<ImportedPuzzle>& puzzles = *read;
    Require(puzzles.size() == 1, "one puzzle a file");
    RequireImportedShape(puzzles.front().puzzle);
    RequireWrittenBack(puzzles.front().puzzle);
    RequireDescribed(puzzles.front().puzzle);
    return 0;
}
