// Reads any bytes as an XML puzzle file. It refuses with a Failure, or every puzzle it gives has
// the shape a puzzle file needs, reaches a description with the same clues, and, written as XML
// again where its texts allow, reads back to the same clues and colours.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/xml/xml_reader.h"
#include "formats/xml/xml_writer.h"
#include "import_checks.h"

namespace {

using namespace hintloom;
using namespace hintloom::fuzzing;

void RequirePlacedInTheFile(const Failure& failure) {
    Require(failure.file() == "fuzz.xml", "a failure names the file");
    Require(failure.line() >= 0 && failure.column() >= 0, "a failure's place is in the file");
}

void RequireXmlRoundTrip(const Puzzle& puzzle) {
    std::string xml;
    try {
        xml = XmlText(puzzle);
    } catch (const Failure& failure) {
        // Control characters and the non-characters U+FFFE and U+FFFF come in as character
        // references, and XML cannot write them out.
        Require(failure.reason().ends_with("which an XML puzzle file does not keep"),
                std::string("an imported puzzle is written as XML: ") + failure.what());
        return;
    }
    std::vector<ImportedPuzzle> again = ReadXmlFile(TextSource::FromText("again.xml", xml));
    Require(again.size() == 1, "the XML written holds one puzzle");
    RequireSameClues(again[0].puzzle, puzzle, "the XML written");
    RequireSameColours(again[0].puzzle, puzzle, "the XML written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<std::vector<ImportedPuzzle>> read =
        ReadOrRefused(data, size, "fuzz.xml", ReadXmlFile, RequirePlacedInTheFile);
    if (!read) return 0;
    const std::vector<ImportedPuzzle>& puzzles = *read;
    for (const ImportedPuzzle& imported : puzzles) {
        const Puzzle& puzzle = imported.puzzle;
        RequireImportedShape(puzzle);
        RequireDescribed(puzzle);
        RequireXmlRoundTrip(puzzle);
    }
    return 0;
}
