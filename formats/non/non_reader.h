#pragma once

#include <string>
#include <vector>

#include "base/source.h"
#include "formats/common/imported.h"

namespace hintloom {

// Reads the plain-text .non format of many nonogram solvers: `width`, `height`, `rows` and
// `columns` each followed by one line of lengths per row or column (`0` or a blank line for an
// empty one; a colour character may follow a length, as in `3b,1d`), `color CHAR #RRGGBB`,
// `title`, `goal` with the picture, and the notes `by`, `copyright`, `catalogue`, `license` and any
// other key, which are kept as notes. `====` lines part the puzzles of one file. A Failure names
// the file, the line and what is wrong, and what a puzzle file cannot hold (more than 9 colours,
// a run beyond 255, a size beyond 1..32767) is refused, never cut down.
std::vector<ImportedPuzzle> ReadNonFile(const TextSource& source);

}  // namespace hintloom
