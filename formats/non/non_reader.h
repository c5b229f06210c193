#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/source.h"
#include "formats/common/imported.h"

namespace hintloom {

// Reads the plain-text .non format of many nonogram solvers: `width`, `height` (also as
// `width 10,height 10`, with a warning), `rows` and `columns` each followed by one line of lengths
// per row or column (`0` or a blank line for an empty one; a colour character may follow a
// length, as in `3b,1d`), `color CHAR #RRGGBB`, `title`, `goal` with the picture, and the notes
// `by`, `copyright`, `catalogue`, `license` and any other key, which are kept as notes. In Nonny's
// dialect colours have names, `color red FF0000 r`, and a name holds for the lengths after it
// until the next (`red 1 blue 2 1`, `red: 1, blue: 2, 1`); a line starts in the colour named
// `black`, and where none is, a length without a name before it is refused. `====` lines part the
// puzzles of one file. A Failure names the file, the line and what is wrong, and what a puzzle file
// cannot hold (more than 9 colours, a run beyond 255, a size beyond 1..32767) is refused, never cut
// down.
std::vector<ImportedPuzzle> ReadNonFile(const TextSource& source);

// What ReadNonFile reads, or the Failure it would throw, for a caller that only asks whether a
// file reads as .non.
struct NonFileRead {
    std::vector<ImportedPuzzle> puzzles;  // empty when refused
    std::optional<Failure> refusal;
};
NonFileRead TryReadNonFile(const TextSource& source);

}  // namespace hintloom
