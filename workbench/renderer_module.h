#pragma once

#include <memory>

#include "render/module.h"

namespace hintloom {

// The renderer module, loaded and started (Qt's GUI off screen, on this thread); a Failure when it
// cannot be. Call it on the main thread, only when something is to be drawn.
std::unique_ptr<Renderer> LoadRenderer();

}  // namespace hintloom
