#include "formats/image/whole_image.h"

#include <gtest/gtest.h>

#include <string>

namespace hintloom {
namespace {

const std::string kGifCut = "is a GIF file cut short: it ends before its first picture does";
const std::string kBmpCut = "is a BMP file cut short: it ends before its last row of pixels";
const std::string kJpegCut = "is a JPEG file cut short: it ends before its end marker";

// A 1 x 1 GIF with a global table of two colours, an extension before the picture, and a local
// table of two on the picture.
std::string Gif() {
    return std::string("GIF89a\1\0\1\0\x80\0\0", 13) + std::string(6, '\0') +
           std::string("\x21\xF9\4\1\0\0\0\0", 8) + std::string("\x2C\0\0\0\0\1\0\1\0\x80", 10) +
           std::string(6, '\0') + std::string("\2\2\x44\1\0", 5) + ";";
}

// A BMP of 3 x `height` pixels of 24 bits: rows of 12 bytes, after a 54-byte header.
std::string Bmp(int32_t height, uint32_t compression, size_t rows) {
    std::string bytes = std::string("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\3\0\0\0", 22);
    auto height32 = static_cast<uint32_t>(height);
    for (int k = 0; k < 4; ++k) bytes += static_cast<char>(height32 >> (8 * k) & 0xFF);
    bytes += std::string("\1\0\x18\0", 4);
    for (int k = 0; k < 4; ++k) bytes += static_cast<char>(compression >> (8 * k) & 0xFF);
    bytes.resize(54, '\0');
    return bytes + std::string(12 * rows, '\x7F');
}

// A JPEG of an APP0 segment that holds bytes like an end marker, fill bytes, then one scan.
std::string Jpeg(const std::string& scan) {
    return std::string("\xFF\xD8\xFF\xE0\0\6\xFF\xD9zz\xFF\xFF\xFF\xDA\0\3x", 17) + scan;
}

TEST(WhyNotWholeImage, FindsAPictureCutShort) {
    const std::string gif = Gif();
    const std::pair<std::string, std::string> cases[] = {
        {gif, ""},
        {gif.substr(0, gif.size() - 1), ""},  // no trailer, but the picture is whole
        {gif.substr(0, gif.size() - 2), kGifCut},
        {gif.substr(0, 40), kGifCut},
        {gif.substr(0, 16), kGifCut},
        {gif.substr(0, 12), kGifCut},
        {gif.substr(0, 19) + "?",
         "is a damaged GIF file: a block of an unknown kind stands before "
         "its first picture"},
        {Bmp(2, 0, 2), ""},
        {Bmp(2, 0, 1), kBmpCut},
        {Bmp(-2, 0, 2), ""},  // stored from the top row down
        {Bmp(-2, 3, 1), kBmpCut},
        {Bmp(2, 1, 0), ""},  // run-length coded rows, whose length no header gives
        {Bmp(2, 0, 2).substr(0, 30), kBmpCut},
        {Bmp(0x7FFFFFFF, 0, 1), kBmpCut},
        {Jpeg(std::string("\x12\xFF\0\x34\xFF\xD0\x56\xFF\xD9", 9)), ""},
        {Jpeg(std::string("\x12\xFF\0\x34\xFF\xD0\x56", 7)), kJpegCut},
        {Jpeg("").substr(0, 8), kJpegCut},
        {"BMX picture of a cat\n", ""},  // text, for the reader to refuse as no picture
    };
    for (const auto& [bytes, why] : cases) EXPECT_EQ(WhyNotWholeImage(bytes), why) << bytes;
}

// The GIF's screen and the BMP's header give the size that Qt's readers learn only in decoding.
TEST(WhyNotImageSizeInHeader, RefusesASizeNoPuzzleHas) {
    std::string gif = Gif();
    gif[7] = '\x9C';  // 39937 wide
    std::string emptyScreen = Gif();
    emptyScreen[6] = '\0';
    const std::pair<std::string, std::string> cases[] = {
        {Gif(), ""},
        {gif, "is a picture of 39937 x 1 pixels; a puzzle file holds at most 32767 squares a side"},
        {emptyScreen, ""},
        {Bmp(2, 0, 2), ""},
        {Bmp(-40000, 0, 0),
         "is a picture of 3 x 40000 pixels; a puzzle file holds at most 32767 squares a side"},
        {Bmp(3000000, 1, 0),
         "is a picture of 3 x 3000000 pixels; a puzzle file holds at most 32767 squares a side"},
    };
    for (const auto& [bytes, why] : cases) EXPECT_EQ(WhyNotImageSizeInHeader(bytes), why) << bytes;
}

}  // namespace
}  // namespace hintloom
