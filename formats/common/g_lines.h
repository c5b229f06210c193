#pragma once

#include <string_view>

namespace hintloom {

// What a line of a .g file starts by its first character, outside the hint sections: ':' marks
// the rows, the columns and the end; '#' with 'd' (or 'D') begins the colour table and with 't'
// (or 'T') declares a triddler; anything else is comment text. Other formats' writers keep their
// notes from starting so, lest the file be taken for a .g file.
enum class GLineKind { Text, SectionMark, ColourTable, Triddler };

inline GLineKind KindOf(std::string_view line) {
    if (line.starts_with(':')) return GLineKind::SectionMark;
    if (line.size() < 2 || line.front() != '#') return GLineKind::Text;
    if (line[1] == 'd' || line[1] == 'D') return GLineKind::ColourTable;
    if (line[1] == 't' || line[1] == 'T') return GLineKind::Triddler;
    return GLineKind::Text;
}

}  // namespace hintloom
