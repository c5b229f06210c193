#include "formats/tsq/puzzle_record.h"

#include <string>

#include "base/failure.h"
#include "formats/tsq/encoder.h"

namespace hintloom {

namespace {

constexpr uint8_t kUnsolvedCell = 255;

// red, green and blue shifted in as 0x00RRGGBB; components beyond 0..255 spill over, as they
// always have, but a result beyond 32 bits is refused.
int32_t PackColour(const Colour& colour, const Puzzle& puzzle) {
    int32_t packed = 0;
    for (int16_t component : colour.rgb) {
        if (__builtin_mul_overflow(packed, 256, &packed) ||
            __builtin_add_overflow(packed, component, &packed)) {
            const auto& rgb = colour.rgb;
            throw Failure(puzzle.source, colour.sourceLine,
                          "colour " + Quoted(colour.code) + " with components " +
                              std::to_string(rgb[0]) + ", " + std::to_string(rgb[1]) + ", " +
                              std::to_string(rgb[2]) + " does not fit in a 32-bit colour");
        }
    }
    return packed;
}

// Colour numbers 1..9; a number beyond the puzzle's colours packs to 0.
std::array<int32_t, kMaxColours + 1> PackedColours(const Puzzle& puzzle) {
    std::array<int32_t, kMaxColours + 1> packed{};
    for (size_t c = 1; c <= puzzle.colours.size(); ++c) {
        packed[c] = PackColour(puzzle.colours[c - 1], puzzle);
    }
    return packed;
}

void RequireFits(size_t bytes, const std::string& what, int sourceLine, const Puzzle& puzzle) {
    if (bytes <= kMaxTextBytes) return;
    throw Failure(puzzle.source, sourceLine,
                  what + " takes " + std::to_string(bytes) + " bytes; at most " +
                      std::to_string(kMaxTextBytes) + " fit in a puzzle file");
}

void RequireHintsFit(const std::vector<HintLine>& lines, const char* item, const Puzzle& puzzle) {
    for (size_t k = 0; k < lines.size(); ++k) {
        size_t runs = lines[k].runs.size();
        RequireFits(2 * runs,
                    std::string("the hint text of ") + item + " " + std::to_string(k + 1) + " (" +
                        std::to_string(runs) + " runs)",
                    lines[k].sourceLine, puzzle);
    }
}

}  // namespace

PuzzleFileRecord CompleteRecord(const Puzzle& puzzle) {
    std::array<int32_t, kMaxColours + 1> packed = PackedColours(puzzle);
    PuzzleFileRecord record;
    record.Title = puzzle.title;
    record.Number = puzzle.number;
    record.Width = puzzle.width;
    record.Height = puzzle.height;
    record.ColourCount = static_cast<int16_t>(puzzle.colours.size());
    for (size_t i = 1; i <= 6; ++i) record.Colours[i] = packed[i];
    for (size_t i = 7; i <= 9; ++i) record.ExtraColours[i - 6] = packed[i];
    record.ColumnHints = puzzle.columns;
    record.RowHints = puzzle.rows;
    record.StatusFlag = -1;
    record.Cells = {static_cast<size_t>(puzzle.width) * static_cast<size_t>(puzzle.height),
                    kUnsolvedCell};
    record.StatusValue = 0;
    return record;
}

void RequireColoursFit(const Puzzle& puzzle) { PackedColours(puzzle); }

void RequireTextsFit(const Puzzle& puzzle) {
    RequireFits(puzzle.title.size(), "the title", puzzle.sourceLines.title, puzzle);
    RequireFits(puzzle.number.size(), "the number", puzzle.sourceLines.number, puzzle);
    RequireHintsFit(puzzle.columns, "column", puzzle);
    RequireHintsFit(puzzle.rows, "row", puzzle);
}

std::string EncodedPuzzleFile(const Puzzle& puzzle) {
    StringSink sink;
    EncodeRecord(CompleteRecord(puzzle), sink);
    return sink.bytes;
}

}  // namespace hintloom
