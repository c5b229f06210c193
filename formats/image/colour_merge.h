#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hintloom {

// A colour of a picture and how many of its squares show it.
struct CountedColour {
    std::array<int16_t, 3> rgb{};
    size_t squares = 0;
};

// A colour in CIELAB, where distance goes with how unlike colours look.
struct Lab {
    double l = 0;
    double a = 0;
    double b = 0;
};

// An sRGB colour in CIELAB under the D65 white point.
Lab LabOf(const std::array<int16_t, 3>& rgb);

// Merges `colours` (distinct; earlier ones win ties) down to at most `most`: for each colour, the
// index of the one it became, its own where it is kept. The two colours whose merge costs least
// are merged again and again, the cost being Ward's: the squared CIELAB distance between them
// weighted by n1 n2 / (n1 + n2) for their square counts, so that a few stray squares give way
// before a colour that covers much of the picture. Merged colours keep the RGB of the most common
// of them, so every colour kept is one the picture shows. Past 256 colours (a photograph) they
// are first grouped by the leading bits of their components, which bounds the time.
std::vector<size_t> MergeColours(const std::vector<CountedColour>& colours, size_t most);

}  // namespace hintloom
