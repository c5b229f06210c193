#pragma once

#include <cstdint>
#include <string>

#include "base/crc32.h"

namespace hintloom::testing {

// A PNG chunk as a file holds it: its length, type, data and the checksum of type and data, for
// pictures made byte by byte.
inline std::string PngChunk(const std::string& type, const std::string& data) {
    std::string chunk;
    auto put = [&](uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>(value >> shift);
    };
    put(static_cast<uint32_t>(data.size()));
    chunk += type + data;
    put(Crc32(chunk.data() + 4, chunk.size() - 4));
    return chunk;
}

}  // namespace hintloom::testing
