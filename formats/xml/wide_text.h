#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hintloom {

// XML may be written in UTF-16 or UTF-32, which a byte-order mark tells, or without one the zero
// bytes around its first character ('<' or white space).
enum class WideEncoding { Utf16Le, Utf16Be, Utf32Le, Utf32Be };

std::optional<WideEncoding> WideEncodingOf(std::string_view bytes);

// "UTF-16" or "UTF-32", for messages.
const char* NameOf(WideEncoding encoding);

struct WideDecoding {
    std::string utf8;   // the text, without its byte-order mark; up to the fault if there is one
    bool whole = true;  // false at a lone surrogate, a code beyond U+10FFFF or a cut-off character
};

WideDecoding Utf8Of(std::string_view bytes, WideEncoding encoding);

}  // namespace hintloom
