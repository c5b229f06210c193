#include "workbench/input_by_content.h"

#include <fcntl.h>
#include <unistd.h>

#include <sstream>

#include "formats/common/colours.h"
#include "formats/tsq/decoder.h"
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
    return {std::move(puzzle), std::move(report)};
}

}  // namespace

bool StartsAsPuzzleFile(const std::string& path) { return StartsLikePuzzleFile(FirstBytes(path)); }

CheckedPuzzle ReadByContent(const std::string& input, PuzzleFileColours colours) {
    if (input == kStandardInput) {
        DescriptionSource source = DescriptionSource::FromStandardInput();
        if (!StartsLikePuzzleFile(source.text())) return CheckIt(source);
        std::istringstream file(source.text());
        return FromPuzzle(DecodePuzzleFile(file, source.name()), colours);
    }
    if (StartsAsPuzzleFile(input)) {
        return FromPuzzle(ReadPuzzleFile(input), colours);
    }
    return CheckIt(DescriptionSource::FromPath(input));
}

}  // namespace hintloom
