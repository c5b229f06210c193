#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "formats/description/description.h"
#include "formats/description/keywords.h"

namespace hintloom {

// A hint section as its pass reads it: the lines it fills, its squares per colour, and the colour
// codes a run may start with.

// Colours as bits, colour c at bit c.
using ColourSet = uint16_t;

// For each first byte of a run, the colours whose code may start it; the last entry is for an
// empty run. A run is held against these codes only, not against every code defined.
using CodeCandidates = std::array<ColourSet, 257>;
inline constexpr size_t kEmptyRun = 256;

// The code of colour number c.
inline const std::string& CodeOf(size_t c, const Puzzle& puzzle) {
    return puzzle.colours[c - 1].code;
}

struct Section {
    std::string_view keyword;      // the header, also how failures name the section
    std::string_view item;         // what one hint line describes
    std::vector<HintLine>& lines;  // one for each column (or row), which the section fills
    std::array<int32_t, kMaxColours + 1>& totals;
    SectionReading& reading;
    const Description& description;
    CodeCandidates codeCandidates;

    int lineCount() const { return static_cast<int>(lines.size()); }
    const std::string& code(size_t c) const { return CodeOf(c, description.puzzle); }
};

Section SectionFor(Axis axis, Description& description);

struct ColourCodeMatch {
    size_t colour;
    size_t length;  // characters of the run that the code takes up
};

// The first colour in definition order whose code starts the run; colour 1, taking nothing, when
// none does.
inline ColourCodeMatch MatchColourCode(std::string_view run, const Section& section) {
    size_t first = run.empty() ? kEmptyRun : static_cast<unsigned char>(run.front());
    for (ColourSet set = section.codeCandidates[first]; set != 0; set &= set - 1) {
        auto c = static_cast<size_t>(std::countr_zero(set));
        const std::string& code = section.code(c);
        // The first character has matched already.
        if (code.size() <= 1 || StartsWithKeyword(run, code)) return {c, code.size()};
    }
    return {1, 0};
}

}  // namespace hintloom
