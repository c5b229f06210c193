#include "formats/tsq/encoder.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "base/little_endian.h"

namespace hintloom {

namespace {

void PutText(ByteSink& sink, std::string_view text) {
    if (text.size() > kMaxTextBytes) {
        throw std::length_error("a text of " + std::to_string(text.size()) +
                                " bytes does not fit a puzzle file");
    }
    PutInt16(sink, static_cast<int16_t>(text.size()));
    sink.Write(text.data(), text.size());
}

// A hint text is the line's runs as they are held: a (colour, length) byte pair each.
std::string_view HintText(const HintLine& line) {
    return {reinterpret_cast<const char*>(line.runs.data()), 2 * line.runs.size()};
}

// Number of dimensions, then for each its element count and a lower bound of 0.
void PutDescriptor(ByteSink& sink, std::initializer_list<size_t> counts) {
    PutInt16(sink, static_cast<int16_t>(counts.size()));
    for (size_t count : counts) {
        PutInt32(sink, static_cast<int32_t>(count));
        PutInt32(sink, 0);
    }
}

void PutHintTexts(ByteSink& sink, std::span<const HintLine> lines) {
    PutDescriptor(sink, {lines.size()});
    for (const HintLine& line : lines) PutText(sink, HintText(line));
}

// In blocks large enough to go to the file without another copy.
void PutCells(ByteSink& sink, const CellGrid& cells) {
    constexpr size_t kBlock = size_t{1} << 20;
    const std::vector<char> block(std::min(cells.count, kBlock), static_cast<char>(cells.value));
    for (size_t left = cells.count; left > 0;) {
        size_t size = std::min(left, block.size());
        sink.Write(block.data(), size);
        left -= size;
    }
}

uint64_t HintTextsSize(std::span<const HintLine> lines) {
    uint64_t size = 0;
    for (const HintLine& line : lines) size += 2 + HintText(line).size();
    return size;
}

}  // namespace

void EncodeRecord(const PuzzleFileRecord& record, ByteSink& sink) {
    PutText(sink, record.Header);
    PutText(sink, record.Title);
    PutText(sink, record.Number);
    PutInt16(sink, record.Width);
    PutInt16(sink, record.Height);
    PutInt16(sink, record.ColourCount);
    for (int32_t colour : record.Colours) PutInt32(sink, colour);
    PutHintTexts(sink, record.ColumnHints);
    PutHintTexts(sink, record.RowHints);
    PutInt16(sink, record.StatusFlag);
    PutDescriptor(sink, {static_cast<size_t>(record.Width), static_cast<size_t>(record.Height)});
    PutCells(sink, record.Cells);
    PutInt32(sink, record.StatusValue);
    for (int32_t colour : record.ExtraColours) PutInt32(sink, colour);
}

uint64_t EncodedSize(const PuzzleFileRecord& record) {
    return 2 + record.Header.size() + 2 + record.Title.size() + 2 + record.Number.size() + 6 +
           4 * record.Colours.size() + 10 + HintTextsSize(record.ColumnHints) + 10 +
           HintTextsSize(record.RowHints) + 2 + 18 + record.Cells.count + 4 +
           4 * record.ExtraColours.size();
}

}  // namespace hintloom
