#pragma once

#include "image/module.h"

namespace hintloom {

// The picture module, loaded the first time a picture is read or written, from any thread, and
// kept; a Failure when it cannot be.
const ImageCodec& LoadedImageCodec();

}  // namespace hintloom
