#include "puzzlefile/encoder.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace hintloom {

namespace {

void PutInt16(ByteSink& sink, int16_t value) {
    auto bits = static_cast<uint16_t>(value);
    const char bytes[2] = {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
    sink.Write(bytes, sizeof bytes);
}

void PutInt32(ByteSink& sink, int32_t value) {
    auto bits = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                           static_cast<char>((bits >> 16) & 0xFF),
                           static_cast<char>((bits >> 24) & 0xFF)};
    sink.Write(bytes, sizeof bytes);
}

void PutText(ByteSink& sink, const std::string& text) {
    if (text.size() > kMaxTextBytes) {
        throw std::length_error("a text of " + std::to_string(text.size()) +
                                " bytes does not fit a puzzle file");
    }
    PutInt16(sink, static_cast<int16_t>(text.size()));
    sink.Write(text.data(), text.size());
}

// Number of dimensions, then for each its element count and a lower bound of 0.
void PutDescriptor(ByteSink& sink, std::initializer_list<size_t> counts) {
    PutInt16(sink, static_cast<int16_t>(counts.size()));
    for (size_t count : counts) {
        PutInt32(sink, static_cast<int32_t>(count));
        PutInt32(sink, 0);
    }
}

void PutTexts(ByteSink& sink, const std::vector<std::string>& texts) {
    PutDescriptor(sink, {texts.size()});
    for (const std::string& text : texts) PutText(sink, text);
}

// In blocks large enough to go to the file without another copy.
void PutCells(ByteSink& sink, const CellGrid& cells) {
    constexpr size_t kBlock = size_t{1} << 20;
    const std::vector<char> block(std::min(cells.Count, kBlock), static_cast<char>(cells.Value));
    for (size_t left = cells.Count; left > 0;) {
        size_t size = std::min(left, block.size());
        sink.Write(block.data(), size);
        left -= size;
    }
}

uint64_t TextsSize(const std::vector<std::string>& texts) {
    uint64_t size = 0;
    for (const std::string& text : texts) size += 2 + text.size();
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
    PutTexts(sink, record.ColumnHints);
    PutTexts(sink, record.RowHints);
    PutInt16(sink, record.StatusFlag);
    PutDescriptor(sink, {static_cast<size_t>(record.Width), static_cast<size_t>(record.Height)});
    PutCells(sink, record.Cells);
    PutInt32(sink, record.StatusValue);
    for (int32_t colour : record.ExtraColours) PutInt32(sink, colour);
}

uint64_t EncodedSize(const PuzzleFileRecord& record) {
    return 2 + record.Header.size() + 2 + record.Title.size() + 2 + record.Number.size() + 6 +
           4 * record.Colours.size() + 10 + TextsSize(record.ColumnHints) + 10 +
           TextsSize(record.RowHints) + 2 + 18 + record.Cells.Count + 4 +
           4 * record.ExtraColours.size();
}

}  // namespace hintloom
