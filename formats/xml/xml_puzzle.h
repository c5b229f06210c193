#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/common/imported.h"
#include "formats/xml/xml_file.h"

namespace hintloom {

// Reads one <puzzle> element: its texts, colours, clues and pictures. `setNotes` are what its
// puzzle set says about all its puzzles, the first of its notes.
ImportedPuzzle ReadXmlPuzzle(XmlFile& file, pugi::xml_node node,
                             const std::vector<std::string>& setNotes);

// The note an element about a puzzle, or a puzzle set, gives ("author: Jan"); nothing for the
// others and for an empty one.
std::optional<std::string> NoteOf(pugi::xml_node node);

}  // namespace hintloom
