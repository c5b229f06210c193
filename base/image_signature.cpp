#include "base/image_signature.h"

namespace hintloom {

bool StartsAsBmp(std::string_view bytes) {
    // A BMP file's two reserved fields are zero, which no text has.
    return bytes.starts_with("BM") && bytes.size() >= 10 &&
           bytes.substr(6, 4) == std::string_view("\0\0\0\0", 4);
}

bool StartsAsImage(std::string_view bytes) {
    static constexpr std::string_view kJpeg = "\xFF\xD8\xFF";
    return bytes.starts_with(kPngSignature) || bytes.starts_with(kJpeg) ||
           bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a") || StartsAsBmp(bytes);
}

}  // namespace hintloom
