#pragma once

#include <cstdint>
#include <string>

namespace hintloom::testing {

// Builders for the bytes of a puzzle file, written out independently of the encoder so that the
// tests hold it to the layout rather than to itself.

inline std::string Int16(int64_t value) {
    auto bits = static_cast<uint16_t>(value);
    return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

inline std::string Int32(int64_t value) {
    auto bits = static_cast<uint32_t>(value);
    return Int16(bits & 0xFFFF) + Int16(bits >> 16);
}

// A text: its 16-bit byte count, then its bytes.
inline std::string Text(const std::string& text) {
    return Int16(static_cast<int64_t>(text.size())) + text;
}

}  // namespace hintloom::testing
