#pragma once

#include "base/source.h"
#include "formats/description/description.h"

namespace hintloom {

// First pass: TITLE, NUMBER, WIDTH, HEIGHT and COLOUR/COLOR lines wherever they stand; every other
// line is ignored. A description without colours gets one: code "B", black.
void ReadHeaderLines(const TextSource& source, Description& description);

// After the first pass: a Failure unless the puzzle has at least one column and one row; then one
// empty hint line for each, which the hint sections fill.
void PrepareHintLines(Description& description);

}  // namespace hintloom
