#include "formats/image/whole_image.h"

#include <cstdint>
#include <optional>

#include "formats/image/pixels.h"
#include "formats/image/png_chunks.h"

namespace hintloom {

namespace {

uint32_t LittleEndianAt(std::string_view bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t k = count; k-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

unsigned char ByteAt(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// Past a run of GIF sub-blocks from `at`, their ending empty block included; npos when cut.
size_t PastGifSubBlocks(std::string_view bytes, size_t at) {
    while (at < bytes.size()) {
        size_t length = ByteAt(bytes, at);
        at += 1 + length;
        if (length == 0) return at;
    }
    return std::string_view::npos;
}

// Past a colour table of the size a GIF's flags byte gives, where its top bit says there is one.
size_t PastGifColourTable(unsigned char flags, size_t at) {
    return (flags & 0x80) != 0 ? at + 3 * (size_t{2} << (flags & 7)) : at;
}

std::string WhyNotWholeGif(std::string_view bytes) {
    const std::string cut = "is a GIF file cut short: it ends before its first picture does";
    constexpr size_t kScreenEnd = 13;
    if (bytes.size() < kScreenEnd) return cut;
    size_t at = PastGifColourTable(ByteAt(bytes, 10), kScreenEnd);
    while (at < bytes.size()) {
        unsigned char block = ByteAt(bytes, at);
        if (block == 0x3B) return {};  // no picture at all, which the reader says
        if (block == 0x21) {
            at = PastGifSubBlocks(bytes, at + 2);
        } else if (block == 0x2C) {
            constexpr size_t kDescriptor = 10;
            if (at + kDescriptor > bytes.size()) return cut;
            at = PastGifColourTable(ByteAt(bytes, at + 9), at + kDescriptor) + 1;
            return PastGifSubBlocks(bytes, at) > bytes.size() ? cut : "";
        } else {
            return "is a damaged GIF file: a block of an unknown kind stands before its first "
                   "picture";
        }
    }
    return cut;
}

struct BmpHeader {
    int64_t width;  // negative in a damaged file
    uint64_t height;
    uint64_t bitsPerPixel;
    uint32_t compression;
    uint64_t pixelsAt;
};

// The header of a BMP file, with its two layouts (the old 12-byte one and the later ones); nothing
// when the file ends inside it.
std::optional<BmpHeader> ReadBmpHeader(std::string_view bytes) {
    constexpr size_t kCoreHeaderEnd = 26;
    constexpr size_t kInfoHeaderEnd = 34;
    if (bytes.size() < kCoreHeaderEnd) return std::nullopt;
    uint64_t pixelsAt = LittleEndianAt(bytes, 10, 4);
    if (LittleEndianAt(bytes, 14, 4) == 12) {
        return BmpHeader{int64_t{LittleEndianAt(bytes, 18, 2)}, LittleEndianAt(bytes, 20, 2),
                         LittleEndianAt(bytes, 24, 2), 0, pixelsAt};
    }
    if (bytes.size() < kInfoHeaderEnd) return std::nullopt;
    // A negative height is a picture stored from the top row down.
    uint32_t height = LittleEndianAt(bytes, 22, 4);
    return BmpHeader{int64_t{static_cast<int32_t>(LittleEndianAt(bytes, 18, 4))},
                     height < 0x80000000u ? height : 0x100000000u - height,
                     LittleEndianAt(bytes, 28, 2), LittleEndianAt(bytes, 30, 4), pixelsAt};
}

std::string WhyNotWholeBmp(std::string_view bytes) {
    const std::string cut = "is a BMP file cut short: it ends before its last row of pixels";
    std::optional<BmpHeader> header = ReadBmpHeader(bytes);
    if (!header) return cut;
    // Run-length coded rows have no fixed length; every other kind of BMP stores each row whole.
    uint32_t compression = header->compression;
    if (compression == 1 || compression == 2 || compression == 4 || compression == 5) return {};
    if (header->width < 0) return {};  // WhyNotImageSizeInHeader says what is wrong
    uint64_t rowBytes = (static_cast<uint64_t>(header->width) * header->bitsPerPixel + 31) / 32 * 4;
    if (header->pixelsAt > bytes.size()) return cut;
    return rowBytes != 0 && header->height > (bytes.size() - header->pixelsAt) / rowBytes ? cut
                                                                                          : "";
}

// The JPEG marker segments are walked to the first scan, whose data no marker but a restart
// interrupts (a 0xFF byte in it is followed by 0), so the first 0xFF 0xD9 after it is the end.
std::string WhyNotWholeJpeg(std::string_view bytes) {
    const std::string cut = "is a JPEG file cut short: it ends before its end marker";
    size_t at = 2;
    while (at + 4 <= bytes.size() && ByteAt(bytes, at) == 0xFF) {
        unsigned char marker = ByteAt(bytes, at + 1);
        if (marker == 0xFF) {  // a fill byte before a marker
            ++at;
            continue;
        }
        size_t length = uint32_t{ByteAt(bytes, at + 2)} << 8 | ByteAt(bytes, at + 3);
        at += 2 + length;
        if (marker == 0xDA) {
            return at <= bytes.size() && bytes.find("\xFF\xD9", at) != std::string_view::npos ? ""
                                                                                              : cut;
        }
    }
    return cut;
}

}  // namespace

std::string WhyNotImageSizeInHeader(std::string_view bytes) {
    if ((bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) && bytes.size() >= 10) {
        uint32_t width = LittleEndianAt(bytes, 6, 2);
        uint32_t height = LittleEndianAt(bytes, 8, 2);
        // A screen of no size is taken as the size of the first picture on it.
        return width == 0 || height == 0 ? "" : WhyNotImageSize(width, height);
    }
    if (StartsAsBmp(bytes)) {
        std::optional<BmpHeader> header = ReadBmpHeader(bytes);
        if (header && header->width < 0) {
            return "is a damaged BMP file: its header gives a width of " +
                   std::to_string(header->width) + " pixels";
        }
        if (header) {
            return WhyNotImageSize(header->width, static_cast<int64_t>(header->height));
        }
    }
    return {};
}

std::string WhyNotWholeImage(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) return WhyNotWholePng(bytes);
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return WhyNotWholeGif(bytes);
    if (StartsAsBmp(bytes)) return WhyNotWholeBmp(bytes);
    if (bytes.starts_with("\xFF\xD8\xFF")) return WhyNotWholeJpeg(bytes);
    return {};
}

}  // namespace hintloom
