#pragma once

#include <string_view>

#include "base/text.h"

namespace hintloom {

// The keywords that take a value after a space, and the section headers, which take none.
inline constexpr std::string_view kValueKeywords[] = {"TITLE",  "NUMBER", "WIDTH",
                                                      "HEIGHT", "COLOUR", "COLOR"};
inline constexpr std::string_view kSectionKeywords[] = {"COLUMNS", "ROWS"};

// The keyword of a line that is a header or keyword line (`ROWS 10`, `WIDTH 5`), or empty.
inline std::string_view KeywordLineStarting(std::string_view line) {
    for (std::string_view keyword : kSectionKeywords) {
        if (StartsWithKeyword(line, keyword)) return keyword;
    }
    for (std::string_view keyword : kValueKeywords) {
        if (StartsWithKeyword(line, keyword) && line.size() > keyword.size() &&
            line[keyword.size()] == ' ') {
            return keyword;
        }
    }
    return {};
}

}  // namespace hintloom
