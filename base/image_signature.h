#pragma once

#include <string_view>

namespace hintloom {

// The first bytes of the picture files Hintloom reads. A picture has no lines, so a stream that
// starts as one is read to its end rather than stopped at a long line as a text is.

inline constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

// Whether `bytes` start as a BMP file does.
bool StartsAsBmp(std::string_view bytes);

// Whether `bytes` start as a PNG, GIF, BMP or JPEG file does.
bool StartsAsImage(std::string_view bytes);

}  // namespace hintloom
