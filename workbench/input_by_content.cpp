#include "workbench/input_by_content.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <sstream>

#include "base/line_reader.h"
#include "base/text.h"
#include "formats/common/colours.h"
#include "formats/non/non_reader.h"
#include "formats/tsq/decoder.h"
#include "workbench/formats.h"
#include "workbench/input_names.h"

namespace hintloom {

namespace {

constexpr size_t kSignatureBytes = 27;

// The first bytes of a file, or fewer when it cannot be read: reading it properly then reports why.
std::string FirstBytes(const std::string& path) {
    std::string bytes(kSignatureBytes, '\0');
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    ssize_t got = pread(fd, bytes.data(), bytes.size(), 0);
    close(fd);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return bytes;
}

// A puzzle file keeps no colour codes, so messages name its colours by their RGB.
void NameColoursByRgb(Puzzle& puzzle) {
    for (Colour& colour : puzzle.colours) colour.code = HexRgb(colour.rgb);
}

CheckedPuzzle FromPuzzle(Puzzle puzzle, PuzzleFileColours colours) {
    if (colours == PuzzleFileColours::NamedByRgb) NameColoursByRgb(puzzle);
    ConversionReport report{puzzle.source, {}, TotalsMismatches(CountSquares(puzzle), puzzle)};
    return {std::move(puzzle), std::move(report), {}};
}

std::vector<CheckedPuzzle> FromImported(std::vector<ImportedPuzzle> puzzles,
                                        const TextSource& source) {
    std::vector<CheckedPuzzle> checked;
    for (ImportedPuzzle& imported : puzzles) {
        ConversionReport report{source.name(), std::move(imported.warnings),
                                TotalsMismatches(CountSquares(imported.puzzle), imported.puzzle)};
        checked.push_back(
            {std::move(imported.puzzle), std::move(report), std::move(imported.goal)});
    }
    return checked;
}

// A sheet or verdict is of one puzzle; the front end says how to part a file of several.
CheckedPuzzle TheOne(std::vector<CheckedPuzzle> puzzles, const std::string& name,
                     const Remedies& remedies) {
    if (puzzles.size() != 1) {
        throw Failure(name, "holds " + std::to_string(puzzles.size()) + " puzzles" +
                                AfterSemicolon(remedies.readOneByOne));
    }
    return std::move(puzzles.front());
}

// A line only a .non file has: its goal, the ==== between puzzles, or a colour in its form, with
// no comma after the character (`color r #E63946`; a description writes `COLOUR R, 0xE63946`).
// Without one, a description that fails is a description with a fault, whose failure is shown.
bool HasNonOnlyLine(const TextSource& source) {
    LineReader reader(source, ByteOrderMark::Skipped);
    while (!reader.AtEnd()) {
        std::string line = AsciiLowerCase(Trim(reader.ReadLine()));
        bool colour = line.starts_with("color ") || line.starts_with("colour ");
        bool nonOnly = (colour && line.find(',') == std::string::npos) ||
                       line.starts_with("goal") || line.starts_with("====");
        if (nonOnly) {
            return true;
        }
    }
    return false;
}

std::optional<std::vector<ImportedPuzzle>> ReadUnmarked(const TextSource& source) {
    if (!HasNonOnlyLine(source)) return std::nullopt;
    NonFileRead read = TryReadNonFile(source);
    if (read.refusal) return std::nullopt;
    return std::move(read.puzzles);
}

}  // namespace

bool StartsAsPuzzleFile(const std::string& path) { return StartsLikePuzzleFile(FirstBytes(path)); }

CheckedPuzzle ReadByContent(const std::string& input, PuzzleFileColours colours,
                            const Remedies& remedies) {
    if (input != kStandardInput && StartsAsPuzzleFile(input)) {
        return FromPuzzle(ReadPuzzleFile(input), colours);
    }
    return ReadSourceByContent(OpenDescription(input), colours, remedies);
}

std::vector<CheckedPuzzle> ReadEveryPuzzleByContent(const std::string& input,
                                                    PuzzleFileColours colours) {
    if (input != kStandardInput && StartsAsPuzzleFile(input)) {
        return {FromPuzzle(ReadPuzzleFile(input), colours)};
    }
    return ReadEveryPuzzleOfSource(OpenDescription(input), colours);
}

CheckedPuzzle ReadSourceByContent(const TextSource& source, PuzzleFileColours colours,
                                  const Remedies& remedies) {
    return TheOne(ReadEveryPuzzleOfSource(source, colours), source.name(), remedies);
}

std::vector<CheckedPuzzle> ReadEveryPuzzleOfSource(const TextSource& source,
                                                   PuzzleFileColours colours) {
    std::string start = FirstBytes(source, kFormatSignBytes);
    if (StartsLikePuzzleFile(start)) {
        std::istringstream file(source.text());
        return {FromPuzzle(DecodePuzzleFile(file, source.name()), colours)};
    }
    if (const ImportFormat* marked = MarkedImportFormat(start)) {
        return FromImported(ReadImport(*marked, source, {}), source);
    }
    // The description's reader tells a fault only by throwing it; that failure stands unless the
    // file reads as a format without a mark.
    try {
        return {CheckDescription(source)};
    } catch (const Failure&) {
        std::optional<std::vector<ImportedPuzzle>> unmarked = ReadUnmarked(source);
        if (!unmarked) throw;
        return FromImported(std::move(*unmarked), source);
    }
}

std::vector<uint8_t> GoalOfUnmarkedSource(const TextSource& source) {
    std::optional<std::vector<ImportedPuzzle>> unmarked = ReadUnmarked(source);
    if (!unmarked || unmarked->size() != 1) return {};
    return std::move(unmarked->front().goal);
}

OtherFormat OtherFormatOf(const TextSource& source) {
    std::string start = FirstBytes(source, kFormatSignBytes);
    if (StartsLikePuzzleFile(start)) return {.puzzleFile = true};
    const ImportFormat* format = MarkedImportFormat(start);
    if (format == nullptr && ReadUnmarked(source)) format = &UnmarkedImportFormat();
    return {.imported = format};
}

}  // namespace hintloom
