#include "formats/common/colours.h"

#include "base/failure.h"
#include "base/text.h"

namespace hintloom {

std::array<int16_t, 3> StandInRgb(size_t index) {
    static constexpr std::array<std::array<int16_t, 3>, kMaxColours> kStandIns = {
        {{0, 0, 0},
         {230, 57, 70},
         {46, 139, 87},
         {29, 78, 137},
         {255, 214, 10},
         {139, 90, 43},
         {128, 0, 128},
         {255, 140, 0},
         {128, 128, 128}}};
    return kStandIns[index % kStandIns.size()];
}

std::string CodeOf(std::string_view name) { return AsciiUpperCase(name); }

void RequireByteComponents(const Colour& colour, size_t number, const Puzzle& puzzle,
                           const std::string& format) {
    static constexpr const char* kComponents[] = {"red", "green", "blue"};
    for (size_t k = 0; k < 3; ++k) {
        if (colour.rgb[k] >= 0 && colour.rgb[k] <= 255) continue;
        std::string which = colour.code.empty() ? "" : " '" + colour.code + "'";
        throw Failure(puzzle.source, colour.sourceLine,
                      "colour " + std::to_string(number) + which + ": the " + kComponents[k] +
                          " component " + std::to_string(colour.rgb[k]) +
                          " is outside 0..255, which " + format + " cannot hold");
    }
}

}  // namespace hintloom
