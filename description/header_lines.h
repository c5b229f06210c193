#pragma once

#include "description/source.h"
#include "puzzlefile/workspace.h"

namespace hintloom {

// First pass: TITLE, NUMBER, WIDTH, HEIGHT and COLOUR/COLOR lines wherever they stand; every other
// line is ignored. A description without colours gets one: code "B", black.
void ReadHeaderLines(const DescriptionSource& description, ConversionWorkspace& workspace);

}  // namespace hintloom
