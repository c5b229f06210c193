#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/description/hint_section.h"

namespace hintloom {

// Why a run is no length of 0 to 255 squares, and what its author most likely meant: the message
// of a hint line that cannot be read. `lengthText` is what follows the colour code matched (all of
// the run when `codeTaken` is false), `colour` the colour it goes to.
std::string WhyRunUnreadable(std::string_view run, std::string_view lengthText, size_t colour,
                             bool codeTaken, const Section& section);

}  // namespace hintloom
