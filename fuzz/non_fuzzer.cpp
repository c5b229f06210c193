// Reads any bytes as a .non file. It refuses with a Failure, or every puzzle it gives has the
// shape a puzzle file needs, reaches a description with the same clues, and, written back as
// .non in either dialect where the format can say it, reads back to the same clues.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/non/non_reader.h"
#include "formats/non/non_writer.h"
#include "import_checks.h"

namespace {

using namespace hintloom;
using namespace hintloom::fuzzing;

void RequireWrittenBack(const Puzzle& puzzle, NonDialect dialect) {
    std::string text;
    try {
        text = NonText(puzzle, dialect);
    } catch (const Failure&) {
        return;  // an RGB component beyond 0..255, which only a puzzle file holds
    }
    std::vector<ImportedPuzzle> again = ReadNonFile(TextSource::FromText("back.non", text));
    Require(again.size() == 1, "one puzzle is written back as one");
    RequireSameClues(again[0].puzzle, puzzle, "the .non written back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<std::vector<ImportedPuzzle>> read =
        ReadOrRefused(data, size, "fuzz.non", ReadNonFile);
    if (!read) return 0;
    const std::vector<ImportedPuzzle>& puzzles = *read;
    for (const ImportedPuzzle& imported : puzzles) {
        RequireImportedShape(imported.puzzle);
        RequireDescribed(imported.puzzle);
        RequireWrittenBack(imported.puzzle, NonDialect::Extension);
        RequireWrittenBack(imported.puzzle, NonDialect::Nonny);
    }
    return 0;
}
