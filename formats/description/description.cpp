#include "formats/description/description.h"

namespace hintloom {

std::string ByteOrderMarkNote(const Description& description) {
    if (!description.startsWithByteOrderMark) return {};
    return "; the file starts with a UTF-8 byte-order mark, which hides the keyword on its first "
           "line: save it without the mark";
}

}  // namespace hintloom
