#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hintloom {

inline constexpr std::string_view kPuzzleFileHeader = "Tessarine Puzzlefile 0.91";

// The one record a puzzle file holds, field by field in file order (see encoder.h for the bytes).
// Texts are single-byte strings exactly as read; hint texts are pairs (colour 1..9, length 0..255).
struct PuzzleFileRecord {
    std::string Header{kPuzzleFileHeader};
    std::string Title;
    std::string Number;
    int16_t Width = 0;
    int16_t Height = 0;
    int16_t ColourCount = 0;
    std::array<int32_t, 7> Colours{};  // packed 0x00RRGGBB; index 0 is always 0
    std::vector<std::string> ColumnHints;
    std::vector<std::string> RowHints;
    int16_t StatusFlag = 0;
    std::vector<uint8_t> Cells;  // column index varies fastest: cell (c, r) is r * Width + c
    int32_t StatusValue = 0;
    std::array<int32_t, 4> ExtraColours{};  // colours 7..9 at indices 1..3; index 0 is always 0
};

}  // namespace hintloom
