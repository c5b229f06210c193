#include "formats/tsq/decoder.h"

#include <initializer_list>

#include "base/failure.h"
#include "formats/tsq/reader.h"
#include "formats/tsq/record.h"

namespace hintloom {

namespace {

[[noreturn]] void Refuse(const PuzzleFileReader& reader, const std::string& subject, uint64_t at,
                         const std::string& problem) {
    throw Failure(reader.name(), subject + " at byte " + std::to_string(at) + " " + problem);
}

// The parts of a packed 0x00RRGGBB colour; what spilled past 0..255 when it was packed comes back
// in range, and packs again to the same value.
Colour UnpackColour(int32_t packed) {
    Colour colour;
    colour.rgb = {static_cast<int16_t>(packed >> 16), static_cast<int16_t>((packed >> 8) & 0xFF),
                  static_cast<int16_t>(packed & 0xFF)};
    return colour;
}

// The count and a lower bound of 0 for each dimension, as the encoder writes them.
void RequireDescriptor(PuzzleFileReader& reader, std::initializer_list<int32_t> counts,
                       const std::string& list) {
    uint64_t at = reader.offset();
    bool matches = reader.GetInteger(list + " dimensions") == static_cast<int16_t>(counts.size());
    for (int32_t count : counts) {
        matches = reader.GetLong(list + " count") == count && matches;
        matches = reader.GetLong(list + " lower bound") == 0 && matches;
    }
    if (!matches)
        Refuse(reader, "the " + list + " descriptor", at, "does not match the puzzle's size");
}

std::vector<HintLine> ReadHintTexts(PuzzleFileReader& reader, int16_t count, const char* item,
                                    size_t colourCount) {
    std::vector<HintLine> lines(static_cast<size_t>(count));
    for (size_t k = 0; k < lines.size(); ++k) {
        std::string name = std::string(item) + " " + std::to_string(k + 1) + " hint";
        uint64_t at = reader.offset();
        std::string text = reader.GetString(name);
        if (text.size() % 2 != 0) Refuse(reader, "the " + name + " text", at, "has an odd length");
        for (size_t i = 0; i < text.size(); i += 2) {
            auto colour = static_cast<uint8_t>(text[i]);
            if (colour < 1 || colour > colourCount) {
                Refuse(reader, "the " + name + " text", at,
                       "has a run of colour " + std::to_string(colour) +
                           ", but the puzzle has colours 1 to " + std::to_string(colourCount));
            }
            lines[k].runs.push_back({colour, static_cast<uint8_t>(text[i + 1])});
        }
    }
    return lines;
}

int16_t RequireInRange(PuzzleFileReader& reader, const char* field, int16_t least, int16_t most) {
    uint64_t at = reader.offset();
    int16_t value = reader.GetInteger(field);
    if (value < least || value > most) {
        Refuse(reader, std::string("the ") + field + " field", at,
               "is " + std::to_string(value) + "; it must be " + std::to_string(least) + " to " +
                   std::to_string(most));
    }
    return value;
}

}  // namespace

bool StartsLikePuzzleFile(std::string_view bytes) {
    return bytes.size() >= 2 + kPuzzleFileHeader.size() &&
           bytes.substr(0, 2) == std::string_view("\x19\x00", 2) &&
           bytes.substr(2, kPuzzleFileHeader.size()) == kPuzzleFileHeader;
}

Puzzle DecodePuzzleFile(std::istream& input, const std::string& name) {
    PuzzleFileReader reader(input, name);
    std::string header = reader.GetString("Header");
    if (header != kPuzzleFileHeader) {
        throw Failure(name, "is not a puzzle file: it does not begin with '" +
                                std::string(kPuzzleFileHeader) + "'");
    }
    Puzzle puzzle;
    puzzle.source = name;
    puzzle.title = reader.GetString("Title");
    puzzle.number = reader.GetString("Number");
    puzzle.width = RequireInRange(reader, "Width", 1, INT16_MAX);
    puzzle.height = RequireInRange(reader, "Height", 1, INT16_MAX);
    auto colourCount = static_cast<size_t>(RequireInRange(reader, "ColourCount", 1, kMaxColours));
    std::array<int32_t, kMaxColours + 1> packed{};
    for (size_t i = 0; i <= 6; ++i)
        packed[i] = reader.GetLong("Colours[" + std::to_string(i) + "]");
    RequireDescriptor(reader, {puzzle.width}, "ColumnHints");
    puzzle.columns = ReadHintTexts(reader, puzzle.width, "column", colourCount);
    RequireDescriptor(reader, {puzzle.height}, "RowHints");
    puzzle.rows = ReadHintTexts(reader, puzzle.height, "row", colourCount);
    reader.GetInteger("StatusFlag");
    RequireDescriptor(reader, {puzzle.width, puzzle.height}, "Cells");
    reader.Skip(static_cast<uint64_t>(puzzle.width) * static_cast<uint64_t>(puzzle.height),
                "the cells");
    reader.GetLong("StatusValue");
    reader.GetLong("ExtraColours[0]");
    for (size_t i = 7; i <= 9; ++i) {
        packed[i] = reader.GetLong("ExtraColours[" + std::to_string(i - 6) + "]");
    }
    if (!reader.AtEnd()) {
        throw Failure(name,
                      "goes on after its last field, from byte " + std::to_string(reader.offset()));
    }
    for (size_t c = 1; c <= colourCount; ++c) puzzle.colours.push_back(UnpackColour(packed[c]));
    return puzzle;
}

Puzzle ReadPuzzleFile(const std::filesystem::path& path) {
    PuzzleFileInput file(path);
    return DecodePuzzleFile(file.stream(), path.string());
}

}  // namespace hintloom
