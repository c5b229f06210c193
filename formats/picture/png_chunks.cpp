#include "formats/picture/png_chunks.h"

#include <cstdint>

#include "base/crc32.h"

namespace hintloom {

namespace {

constexpr size_t kSignatureBytes = 8;
constexpr uint32_t kLongestChunk = 0x7FFFFFFF;

uint32_t BigEndianAt(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t k = 0; k < 4; ++k) value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
    return value;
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
        if (type == "IEND") return {};
        at += 12 + size_t{length};
    }
}

}  // namespace hintloom
