/*
 * Checks colours and converts them between RGB numbers, hexadecimal text, codes and marking
 * characters. HexRgb and ReadHexRgb undo each other for components in 0..255, the range that
 * RequireByteComponents checks.
 */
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
    // Past the nine entries the table starts again, so index 9 gives black like index 0.
    return kStandIns[index % kStandIns.size()];
}

std::string CodeForName(std::string_view name) { return AsciiUpperCase(name); }

void RequireByteComponents(const Colour& colour, size_t number, const Puzzle& puzzle,
                           const std::string& format) {
    static constexpr const char* kComponents[] = {"red", "green", "blue"};
    for (size_t k = 0; k < 3; ++k) {
        // The first component out of range, in the order red, green, blue, is the one reported.
        if (colour.rgb[k] >= 0 && colour.rgb[k] <= 255) continue;
        std::string which = colour.code.empty() ? "" : " " + Quoted(colour.code);
        throw Failure(puzzle.source, colour.sourceLine,
                      "colour " + std::to_string(number) + which + ": the " + kComponents[k] +
                          " component " + std::to_string(colour.rgb[k]) +
                          " is outside 0..255, which " + format + " cannot hold");
    }
}

int HexDigitValue(char c) {
    if (IsAsciiDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::array<int16_t, 3>> ReadHexRgb(std::string_view text) {
    // The length is settled first, which keeps front() and the digit positions 1 to 6 within the
    // text.
    if (text.size() != 7 || text.front() != '#') return std::nullopt;
    std::array<int16_t, 3> rgb{};
    for (size_t k = 0; k < 3; ++k) {
        int high = HexDigitValue(text[1 + 2 * k]);
        int low = HexDigitValue(text[2 + 2 * k]);
        if (high < 0 || low < 0) return std::nullopt;
        // The digits E6 give 16 * 14 + 6 = 230.
        rgb[k] = static_cast<int16_t>(16 * high + low);
    }
    return rgb;
}

std::string HexRgb(const std::array<int16_t, 3>& rgb) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string hex = "#";
    for (int16_t component : rgb) {
        // The masks take the low eight bits: 230 gives E and 6, but 300 would give 2C, so the
        // range has to be checked beforehand.
        hex += kHexDigits[(component >> 4) & 0xF];
        hex += kHexDigits[component & 0xF];
    }
    return hex;
}

char FreeCharacter(std::string_view taken, std::string_view candidates) {
    for (char c : candidates) {
        if (taken.find(c) == std::string_view::npos) return c;
    }
    return '\0';
}

}  // namespace hintloom
