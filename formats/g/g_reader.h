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
// a comment); `0` is the background and `1` the colour of lengths without a character. Then lines
// starting with ':' begin the rows, begin the columns and end the puzzle; what follows is not
// read, so a file holds one puzzle. A hint line lists lengths parted by spaces, tabs or commas,
// each with its colour character after it (`3m`), and a blank line is an empty row or column.
// A Failure names the file, the line and what is wrong; what a puzzle file cannot hold (more
// than 9 colours, a run beyond 255, more than 32767 rows or columns, triangles, triddlers) is
// refused, never cut down. A colour word it does not know gets a colour of its own and a warning.
std::vector<ImportedPuzzle> ReadGFile(const TextSource& source);

// Whether `text` starts as a .g file rather than a .non file or a description: the first line
// that starts with ':', '#d' or '#t' comes before any line that starts with one of their
// keywords or with ';'.
bool LooksLikeG(std::string_view text);

}  // namespace hintloom
