#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hintloom {

inline constexpr std::string_view kPuzzleFileHeader = "Tessarine Puzzlefile 0.91";

// Width x Height cells, column index fastest (cell (c, r) is element r * Width + c). Hintloom gives
// the cells no meaning beyond one value that every cell holds, so the grid keeps that value and its
// size instead of up to a gigabyte of identical bytes.
struct CellGrid {
    size_t Count = 0;
    uint8_t Value = 0;
};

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
    CellGrid Cells;
    int32_t StatusValue = 0;
    std::array<int32_t, 4> ExtraColours{};  // colours 7..9 at indices 1..3; index 0 is always 0
};

}  // namespace hintloom
