#pragma once

#include <string>

#include "model/puzzle.h"

namespace hintloom {

// The puzzle as a .g file that ReadGFile, pbnsolve and nonogrid read back to the same size,
// colours and runs: the title on the first line (empty when there is none) and the notes after it
// as comment, a colour table (`0` white, then each colour as #RRGGBB with a name of its own), the
// rows and the columns, and nothing after the last column. A black-and-white puzzle's table is
// `white` and `black` alone and its lengths bare; in colour every length has its colour's letter:
// its code where that is one letter, else a free one. Runs of length 0 are not written, nor is the
// number, which the format has no place for. A Failure, naming the puzzle's source, for what a
// .g file cannot say: a colour component outside 0..255, or a title or note with a line end or
// starting as a mark (':', '#d' or '#t').
std::string GText(const Puzzle& puzzle);

}  // namespace hintloom
