#pragma once

#include <string>
#include <string_view>

#include "model/puzzle.h"

namespace hintloom {

// How to call it: keep the bytes of the description a puzzle was read from, and when the puzzle
// is saved, write PatchedDescription(thoseBytes, puzzleAsItIsNow). Pass an empty text for a
// puzzle with no description behind it (a new one, or one read from another format): the whole
// description is written then, as DescriptionText writes it.
//
// Only the lines that say what changed are written anew: the hint lines whose runs differ, the
// title, number, width, height, credits (`By`, `Copyright`, `License`, `Source`, `Description`
// lines, or the `; author: ...` notes they came from) and the colour lines, added or removed as
// the colours are. Everything else stays byte for byte: line ends, keywords as written,
// separators, comments inside the sections, blank lines, unknown lines, their order; a new or
// changed line is written as its neighbours are. The notes (the comments at the top) that were
// edited, added or removed are the only comments written anew. When the original does not read as a
// description, or the patched text would not read back as `edited`, the whole description is
// written instead. A Failure, naming the puzzle's source, where the whole description cannot be
// written either (DescriptionText).
std::string PatchedDescription(std::string_view original, const Puzzle& edited);

}  // namespace hintloom
