#pragma once

#include "base/source.h"
#include "formats/description/description.h"

namespace hintloom {

// Both hint passes, columns first. They share nothing they write, so a large description reads its
// rows beside its columns; a failure among the columns is still the one reported, as when they run
// in turn.
void ReadBothHintSections(const TextSource& source, Description& description);

// One hint line read alone against the puzzle's colours, as a section reads it: for an editor
// where hints are typed line by line. `index` (from 1) names the line in the failure, whose column
// (from 1) is where the run at fault begins in `text`.
HintLine ReadHintLine(std::string_view text, const Puzzle& puzzle, Axis axis, int index);

}  // namespace hintloom
