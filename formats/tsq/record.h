#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/puzzle.h"

namespace hintloom {

inline constexpr std::string_view kPuzzleFileHeader = "Tessarine Puzzlefile 0.91";

// Width x Height cells, column index fastest (cell (c, r) is element r * Width + c). Hintloom gives
// the cells no meaning beyond one value that every cell holds, so the grid keeps that value and its
// size instead of up to a gigabyte of identical bytes.
struct CellGrid {
    size_t count = 0;
    uint8_t value = 0;
};

// The one record a puzzle file holds, field by field in file order (docs/tsq-format.md lays out the
// bytes). Its fields carry the names of the file's layout. It is a view of a Puzzle: the texts and
// the hint lines stay where the puzzle holds them.
struct PuzzleFileRecord {
    std::string_view Header = kPuzzleFileHeader;
    std::string_view Title;
    std::string_view Number;
    int16_t Width = 0;
    int16_t Height = 0;
    int16_t ColourCount = 0;
    std::array<int32_t, 7> Colours{};  // packed 0x00RRGGBB; index 0 is always 0
    std::span<const HintLine> ColumnHints;
    std::span<const HintLine> RowHints;
    int16_t StatusFlag = 0;
    CellGrid Cells;
    int32_t StatusValue = 0;
    std::array<int32_t, 4> ExtraColours{};  // colours 7..9 at indices 1..3; index 0 is always 0
};

}  // namespace hintloom
