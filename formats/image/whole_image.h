#pragma once

#include <string>
#include <string_view>

#include "base/image_signature.h"

namespace hintloom {

// Why the size that the header of the GIF or BMP file `bytes` gives is refused (see
// WhyNotImageSize; a BMP's negative width is named as such), or empty; for other formats, and a
// header cut short, empty too. Qt's readers of these formats learn the size only as they decode,
// which a forged size makes costly.
std::string WhyNotImageSizeInHeader(std::string_view bytes);

// Why the picture file `bytes` is not whole, or empty when it is or when its format is not one
// checked here. Qt's readers hand over a picture cut short as if it were whole, its missing rows
// left as they were in memory (BMP) or filled in (GIF, JPEG), so a cut is found here first:
// - PNG: as WhyNotWholePng finds it;
// - GIF: its first picture's data ends before the file does (the frame that is read);
// - BMP: its pixels, unless they are run-length coded, reach the end of the last row;
// - JPEG: an end marker follows its first scan.
std::string WhyNotWholeImage(std::string_view bytes);

}  // namespace hintloom
