#pragma once

#include <bit>
#include <cstdint>

namespace hintloom {

// The values a square can still take: bit 0 empty, bit c colour c (1..9).
using Domain = uint16_t;

inline constexpr Domain DomainOf(int value) { return static_cast<Domain>(1u << value); }

// Not std::has_single_bit, which without a popcount instruction in the target is a library call
// and in the hottest loops.
inline constexpr bool IsDecided(Domain domain) {
    return domain != 0 && (domain & (domain - 1)) == 0;
}

// The value of a decided square.
inline constexpr uint8_t ValueOf(Domain domain) {
    return static_cast<uint8_t>(std::countr_zero(domain));
}

}  // namespace hintloom
