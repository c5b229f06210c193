#pragma once

#include <cstdint>
#include <string_view>

#include "base/byte_sink.h"

namespace hintloom {

// Signed integers as little-endian two's complement bytes, the one way every file Hintloom reads
// or writes stores them.

inline void PutInt16(ByteSink& sink, int16_t value) {
    auto bits = static_cast<uint16_t>(value);
    const char bytes[2] = {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
    sink.Write(bytes, sizeof bytes);
}

inline void PutInt32(ByteSink& sink, int32_t value) {
    auto bits = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                           static_cast<char>((bits >> 16) & 0xFF),
                           static_cast<char>((bits >> 24) & 0xFF)};
    sink.Write(bytes, sizeof bytes);
}

// The unsigned value of up to four little-endian bytes.
inline uint32_t LittleEndianBits(std::string_view bytes) {
    uint32_t value = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
        value = (value << 8) | static_cast<unsigned char>(*byte);
    }
    return value;
}

// Two bytes (or one, as the low byte) as a signed 16-bit integer.
inline int16_t Int16From(std::string_view bytes) {
    return static_cast<int16_t>(static_cast<uint16_t>(LittleEndianBits(bytes)));
}

inline int32_t Int32From(std::string_view bytes) {
    return static_cast<int32_t>(LittleEndianBits(bytes));
}

}  // namespace hintloom
