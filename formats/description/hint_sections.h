#pragma once

#include "base/source.h"
#include "formats/description/description.h"

namespace hintloom {

// One hint pass: every COLUMNS (or ROWS) header reads the next hint line for each column (or row)
// prepared by PrepareHintLines and counts its squares; a later section replaces an earlier one.
// A line after a section's last that reads as a hint line is warned of.
void ReadHintSections(const TextSource& source, Axis axis, Description& description);

// Both hint passes, columns first. They share nothing they write, so a large description reads its
// rows beside its columns; a failure among the columns is still the one reported, as when they run
// in turn.
void ReadBothHintSections(const TextSource& source, Description& description);

// One hint line read alone against the puzzle's colours, as a section reads it: for an editor
// where hints are typed line by line. `index` (from 1) names the line in the failure, whose column
// (from 1) is where the run at fault begins in `text`.
HintLine ReadHintLine(std::string_view text, const Puzzle& puzzle, Axis axis, int index);

}  // namespace hintloom
