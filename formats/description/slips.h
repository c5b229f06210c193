#pragma once

#include <optional>
#include <string_view>

#include "formats/description/description.h"

namespace hintloom {

// For a trimmed line that no keyword matched: the keyword it looks meant as, when it is one or two
// edits from one (`WIDHT 2`, `COLORS 2`, `ROW`), glued to its value (`WIDTH15`, `WIDTH:15`), parted
// from it by a tab, or standing alone without a value. Other words are the author's notes.
std::optional<KeywordSlip> FindKeywordSlip(std::string_view line, int lineNumber);

// Whether a number as written has a fraction (`1.5`), which the number rule rounds.
bool HasFraction(std::string_view number);

}  // namespace hintloom
