#include "formats/image/png_chunks.h"

#include <cstdint>

#include "base/crc32.h"
#include "formats/image/pixels.h"

namespace hintloom {

namespace {

constexpr size_t kSignatureBytes = 8;
constexpr uint32_t kLongestChunk = 0x7FFFFFFF;

uint32_t BigEndianAt(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t k = 0; k < 4; ++k) value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

// The bit depths each colour type allows: bit k set for a depth of 2^k.
unsigned DepthsOfColourType(unsigned char type) {
    switch (type) {
        case 0:
            return 0b11111;  // grey: 1, 2, 4, 8, 16
        case 3:
            return 0b01111;  // indexed: 1, 2, 4, 8
        case 2:              // RGB
        case 4:              // grey and alpha
        case 6:
            return 0b11000;  // RGBA: 8, 16
        default:
            return 0;
    }
}

bool IsPowerOfTwoIn(unsigned depth, unsigned allowed) {
    return depth != 0 && (depth & (depth - 1)) == 0 && (allowed & depth) != 0;
}

// The header's fields, past what a PNG reader needs to start: the size, a bit depth its colour type
// allows, and the one compression and filter method there is.
std::string WhyNotPngHeader(std::string_view header) {
    const std::string refused = "is a damaged PNG file: its header is not one PNG allows";
    if (header.size() != 13) return refused;
    uint32_t width = BigEndianAt(header, 0);
    uint32_t height = BigEndianAt(header, 4);
    if (width == 0 || height == 0) return WhyNotImageSize(width, height);
    auto byte = [&](size_t at) { return static_cast<unsigned char>(header[at]); };
    if (!IsPowerOfTwoIn(byte(8), DepthsOfColourType(byte(9)))) return refused;
    if (byte(10) != 0 || byte(11) != 0 || byte(12) > 1) return refused;
    return {};
}

}  // namespace

std::string WhyNotWholePng(std::string_view bytes) {
    const std::string cut = "is a PNG file cut short: ";
    size_t at = kSignatureBytes;
    for (bool first = true;; first = false) {
        if (bytes.size() < at + 12) return cut + "it ends before its end chunk";
        uint32_t length = BigEndianAt(bytes, at);
        std::string_view type = bytes.substr(at + 4, 4);
        if (length > kLongestChunk) return "is a damaged PNG file: a chunk's length is too large";
        if (bytes.size() - at - 12 < length) return cut + "it ends inside a chunk";
        if (first && type != "IHDR")
            return "is a damaged PNG file: it does not start with a header";
        if (Crc32(bytes.data() + at + 4, length + 4) != BigEndianAt(bytes, at + 8 + length)) {
            return "is a damaged PNG file: a chunk's checksum is wrong";
        }
        if (first) {
            if (std::string why = WhyNotPngHeader(bytes.substr(at + 8, length)); !why.empty())
                return why;
        }
        if (type == "IEND") return {};
        at += 12 + size_t{length};
    }
}

}  // namespace hintloom
