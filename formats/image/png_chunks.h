#pragma once

#include <string>
#include <string_view>

#include "base/image_signature.h"

namespace hintloom {

// Why the PNG file `bytes`, taken to start with kPngSignature, is not whole, or empty when it is:
// every chunk there in full with its checksum right, from the header to the end chunk. Checked
// before the file is decoded, since the decoder's own complaints go to standard error unasked and
// name no file.
std::string WhyNotWholePng(std::string_view bytes);

}  // namespace hintloom
