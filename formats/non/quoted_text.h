#pragma once

#include <string>
#include <string_view>

namespace hintloom {

// A quoted value of a .non file, such as a title, holds its quote marks and ampersands as HTML
// escapes, so that readers that stop at the next '"' read it whole.
std::string EscapedQuotedText(std::string_view utf8);

// The text of a quoted value: `&quot;`, `&amp;`, `&lt;`, `&gt;`, `&apos;` and `&#NN;` or
// `&#xHH;` become their characters, as UTF-8; anything else after '&' stays as written.
std::string UnescapedQuotedText(std::string_view text);

}  // namespace hintloom
