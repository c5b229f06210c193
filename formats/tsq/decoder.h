#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

#include "model/puzzle.h"

namespace hintloom {

// Whether `bytes`, the start of a file, begin as every puzzle file does: the length and the text
// of the header. A description never does, so this tells the two apart by content.
bool StartsLikePuzzleFile(std::string_view bytes);

// Reads a whole puzzle file back into a Puzzle. Every field is held against the layout, so a file
// that is not a puzzle file, or is cut short, or goes on after its last field, is a Failure naming
// the field and its byte offset. A puzzle file keeps no colour codes, so the colours have empty
// ones. The cells, the two status fields and the colour slots beyond the colour count belong to
// the game, not to the puzzle, and are passed over.
Puzzle DecodePuzzleFile(std::istream& puzzle, const std::string& name);

// Opens the puzzle file (only a regular file: see PuzzleFileInput) and decodes it.
Puzzle ReadPuzzleFile(const std::filesystem::path& path);

}  // namespace hintloom
