#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/source.h"
#include "formats/common/imported.h"

namespace hintloom {

// A plain character picture, as authors draw one in a text editor, in UTF-8: one line per row, one
// character per square, `.`, a space or the white square ⬜ an empty square, any other printable
// character but `=` a colour (a variation selector U+FE0F after one is none). A legend line,
// `r = #E63946 red`, gives a character's RGB and, if any, its name; the coloured squares
// ⬛🟥🟧🟨🟩🟦🟪🟫 without one have their own colour and name, any other character a
// colour of its own; `title = Heart` and `number = 7` give the texts. Rows shorter than the longest
// are empty at their end; lines of blanks alone before and after the picture are no rows, while a
// row of '.' is one. The clues are the picture's runs. A Failure names the file and line of what a
// puzzle file cannot hold.
std::vector<ImportedPuzzle> ReadCharGridFile(const TextSource& source);

// `picture`, row by row (0 empty, else the colour number), as a character picture with a legend
// line for every colour.
std::string CharGridText(const Puzzle& puzzle, const std::vector<uint8_t>& picture);

}  // namespace hintloom
