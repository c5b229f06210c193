#include "base/image_signature.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace hintloom {
namespace {

TEST(StartsAsImage, TellsPicturesByTheirFirstBytes) {
    const std::pair<std::string, bool> cases[] = {
        {std::string(kPngSignature) + "rest", true},
        {"GIF89a\x04\x00", true},
        {"GIF87a", true},
        {std::string("BM\x36\x00\x00\x00\x00\x00\x00\x00", 10), true},
        {"\xFF\xD8\xFF\xE0", true},
        {"BMX picture of a cat\n", false},  // text that starts as a BMP does
        {"TITLE Heart\n", false},
        {"\x89PNG\r\n", false},
        {"", false},
    };
    for (const auto& [bytes, picture] : cases) EXPECT_EQ(StartsAsImage(bytes), picture) << bytes;
}

}  // namespace
}  // namespace hintloom
