#pragma once

#include <string_view>

namespace hintloom {

// The web page's parts as their files hold them, embedded when the library is built.
extern const std::string_view kPageHtml;  // the markup, with {{NAME}} where the parts go
extern const std::string_view kPageCss;
extern const std::string_view kPageJs;

}  // namespace hintloom
