#pragma once

#include <string_view>
#include <vector>

#include "base/source.h"
#include "formats/common/imported.h"

namespace hintloom {

// Reads the XML format of the webpbn puzzle site and the tools that follow it: a <puzzleset> of
// <puzzle> elements, or one <puzzle> alone, each with <color name char>RGB</color> definitions,
// <clues type="columns"> and <clues type="rows"> of <line> elements of <count color>N</count>, and
// optionally <solution> pictures, each of which that is a goal or a solution is checked against the
// clues. <title> gives the title, <id> the number; <author>, <authorid>, <copyright>, <source>,
// <description> and <note> are kept as notes, of the puzzle set too; other elements are skipped. A
// Failure names the file, the line and the column, and what a puzzle file cannot hold (more than 9
// colours, a run beyond 255, more than 32767 lines, a triddler) is refused, never cut down.
std::vector<ImportedPuzzle> ReadXmlFile(const TextSource& source);

// Whether `text` starts as an XML document does, in UTF-8, UTF-16 or UTF-32 (after any byte-order
// mark and white space: a declaration, a comment, a document type or an element), which neither a
// description nor a .non file does.
bool LooksLikeXml(std::string_view text);

}  // namespace hintloom
