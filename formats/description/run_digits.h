#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace hintloom {

// The digits of a run's length as nearly every author writes them, read four bytes at a time.

// Bytes readable past the end of a line held for decoding: LeadingDigits reads four at a time.
inline constexpr size_t kLinePadding = 4;

struct Digits {
    int value;
    size_t count;
};

// The leading decimal digits, at most four, of the four bytes at `at`, found in one go rather than
// byte by byte: each byte of `values` is its byte's digit value when it is a digit.
inline Digits LeadingDigits(const char* at) {
    auto byte = [at](int k) { return static_cast<uint32_t>(static_cast<unsigned char>(at[k])); };
    uint32_t word = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    uint32_t values = word ^ 0x30303030u;
    uint32_t notDigit = (((values & 0x7F7F7F7Fu) + 0x76767676u) | values) & 0x80808080u;
    auto count = static_cast<size_t>(std::countr_zero(notDigit) / 8);
    if (count == 0) return {0, 0};
    // The digits move to the top bytes, units last, and everything after them falls off.
    uint32_t kept = values << (8 * (4 - count));
    uint32_t pairs = (kept & 0x000F000Fu) * 10 + ((kept >> 8) & 0x000F000Fu);
    return {static_cast<int>((pairs & 0xFFFFu) * 100 + (pairs >> 16)), count};
}

}  // namespace hintloom
