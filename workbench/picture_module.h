#pragma once

#include "picture/module.h"

namespace hintloom {

// The picture module, loaded the first time a picture is read or written, from any thread, and
// kept; a Failure when it cannot be.
const PictureCodec& LoadedPictureCodec();

}  // namespace hintloom
