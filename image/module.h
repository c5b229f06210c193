#pragma once

#include <string>

#include "formats/image/pixels.h"

namespace hintloom {

// Picture files read and written with Qt GUI's image readers, as a module of its own that a front
// end loads only when a picture is read or written, as it loads the renderer.

struct DecodedImage {
    Pixels pixels;
    std::string failure;  // when no pixels were read, the reason why
};

struct EncodedImage {
    std::string bytes;
    std::string failure;  // when nothing was written, the reason why
};

// Nothing is thrown out of the module. Any thread may call both at once.
class ImageCodec {
  public:
    virtual ~ImageCodec() = default;
    // The pixels of a picture file of any format Qt reads (PNG, GIF, BMP, JPEG among others); a
    // picture that WhyNotImageSize refuses is refused by its header, before it is decoded.
    virtual DecodedImage Decode(const std::string& bytes) const noexcept = 0;
    // A PNG file of `pixels`: indexed by their colour table, in its order, when every pixel is
    // one of its colours (at most 256), so that reading it back numbers the colours alike.
    virtual EncodedImage EncodePng(const Pixels& pixels) const noexcept = 0;
};

// The module's file, and its one entry point, which makes a ImageCodec; nullptr when it cannot.
inline constexpr const char* kImageModule = "hintloom-picture.so";
inline constexpr const char* kMakeImageCodecSymbol = "HintloomMakePictureCodec";
using MakeImageCodecFunction = ImageCodec* (*)();

}  // namespace hintloom
