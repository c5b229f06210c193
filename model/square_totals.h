#pragma once

#include <array>
#include <cstdint>

#include "model/puzzle.h"

namespace hintloom {

// Squares per colour, counted down the columns and across the rows. Index c is colour number c;
// index 0 is never used.
struct SquareTotals {
    std::array<int32_t, kMaxColours + 1> columns{};
    std::array<int32_t, kMaxColours + 1> rows{};
};

}  // namespace hintloom
