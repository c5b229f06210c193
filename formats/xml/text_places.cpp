#include "formats/xml/text_places.h"

#include <algorithm>

#include "base/text.h"

namespace hintloom {

TextPlaces::TextPlaces(std::string_view text)
    : text_(text), start_(text.size() - WithoutByteOrderMark(text).size()), offset_(start_) {}

TextPlace TextPlaces::At(size_t offset) {
    offset = std::clamp(offset, start_, text_.size());
    if (offset < offset_) {
        offset_ = start_;
        line_ = 1;
        column_ = 0;
    }
    for (; offset_ < offset; ++offset_) {
        char c = text_[offset_];
        bool crOfCrLf = c == '\r' && offset_ + 1 < text_.size() && text_[offset_ + 1] == '\n';
        if (c == '\n' || (c == '\r' && !crOfCrLf)) {
            ++line_;
            column_ = 0;
        } else if (!crOfCrLf && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++column_;
        }
    }
    return {line_, column_ + 1};
}

}  // namespace hintloom
