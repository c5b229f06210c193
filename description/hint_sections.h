#pragma once

#include "description/source.h"
#include "puzzlefile/workspace.h"

namespace hintloom {

// One hint pass: every COLUMNS (or ROWS) header reads the next Width (or Height) hint lines into
// the record's hint texts and adds each run to SquareTotals on that axis. Needs the completed
// record.
void ReadHintSections(const DescriptionSource& description, Axis axis,
                      ConversionWorkspace& workspace);

}  // namespace hintloom
