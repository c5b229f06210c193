#include "formats/image/colour_names.h"

#include <cmath>
#include <numbers>

#include "formats/image/colour_merge.h"

namespace hintloom {

namespace {

constexpr double kGreyChroma = 12;

const char* GreyName(double lightness) {
    if (lightness < 20) return "BLACK";
    return lightness < 75 ? "GREY" : "SILVER";
}

}  // namespace

const char* BasicColourName(const std::array<int16_t, 3>& rgb) {
    Lab lab = LabOf(rgb);
    double chroma = std::hypot(lab.a, lab.b);
    if (chroma < kGreyChroma) return GreyName(lab.l);
    double hue = std::atan2(lab.b, lab.a) * 180 / std::numbers::pi;
    if (hue < 0) hue += 360;
    // The hue angles where sRGB's named colours fall: red near 40, orange 65, yellow 100, green
    // 136, cyan 196, blue 306, purple 328, pink (light red) near 355.
    if (hue >= 345 || hue < 15) return lab.l >= 60 ? "PINK" : "RED";
    if (hue < 50) return "RED";
    if (hue < 80) return lab.l < 55 || chroma < 30 ? "BROWN" : "ORANGE";
    if (hue < 115) return lab.l < 65 ? "OLIVE" : "YELLOW";
    if (hue < 175) return "GREEN";
    if (hue < 250) return "CYAN";
    return hue < 310 ? "BLUE" : "PURPLE";
}

}  // namespace hintloom
