#pragma once

#include <string_view>
#include <vector>

#include "base/source.h"
#include "formats/common/imported.h"

namespace hintloom {

// Reads the text format of Mirek and Petr Olšák's nonogram solver (files ending in .g). All
// before the first line that starts with ':' or '#d' is comment: its first line becomes the
// title and the others notes. A colour table may follow `#d`, one colour a line, `m:%  blue
// name` (the character the clues use, the one the solver prints, an X11 colour name or #RRGGBB,
// a comment); `0` is the background and `1` the colour of lengths without a character, and a
// table of `1` alone in black is a black-and-white puzzle's. Then lines starting with ':' begin
// the rows, begin the columns and may end the puzzle, else the file's end does; what follows the
// end is not read, so a file holds one puzzle. A hint line lists lengths parted by spaces, tabs or
// commas, each with its colour character after it (`3m`), and a blank line is an empty row or
// column. A Failure names the file, the line and what is wrong; what a puzzle file cannot hold
// (more than 9 colours, a run beyond 255, more than 32767 rows or columns, triangles, triddlers) is
// refused, never cut down. A colour word it does not know gets a colour of its own and a warning.
std::vector<ImportedPuzzle> ReadGFile(const TextSource& source);

// Whether `text` is a .g file rather than a .non file or a description, told by what only a .g
// file holds: a line that starts with ':', a triddler's '#t', or '#d' with a colour table line or
// a ':' after it. Comment lines, which may read as anything, never decide it.
bool LooksLikeG(std::string_view text);

}  // namespace hintloom
