#pragma once

#include <array>
#include <cstdint>

namespace hintloom {

// The basic colour word a person would call `rgb` ("RED", "BROWN", "GREY"), by its lightness,
// chroma and hue in CIELAB.
const char* BasicColourName(const std::array<int16_t, 3>& rgb);

}  // namespace hintloom
