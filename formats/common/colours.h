#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/puzzle.h"

namespace hintloom {

// The RGB a colour gets when its file names it without one, by its place in the colour table:
// black first, then colours far apart from each other.
std::array<int16_t, 3> StandInRgb(size_t index);

// A description's code for a colour a file names `name`: the name upper-cased, as a description
// reads codes. The description writer codes the colours A to I where such codes would clash.
std::string CodeForName(std::string_view name);

// A Failure, naming the puzzle's source and the line that defined the colour, when colour
// `number` has a component outside 0..255: a puzzle file holds such a colour, but `format` ("an
// XML puzzle file") cannot.
void RequireByteComponents(const Colour& colour, size_t number, const Puzzle& puzzle,
                           const std::string& format);

// The value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char c);

// The RGB of "#RRGGBB", in hexadecimal digits of either case; nothing for any other text.
std::optional<std::array<int16_t, 3>> ReadHexRgb(std::string_view text);

// "#RRGGBB" in upper case, each component taken as the byte a puzzle file packs.
std::string HexRgb(const std::array<int16_t, 3>& rgb);

// The first of `candidates` that `taken` does not hold, for a colour's character or code; '\0'
// when every one is taken.
char FreeCharacter(std::string_view taken, std::string_view candidates);

}  // namespace hintloom
