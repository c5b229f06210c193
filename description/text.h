#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hintloom {

// Removes leading and trailing spaces (code 32) only; tabs are part of the text.
std::string_view Trim(std::string_view text);

// Upper-cases one byte by the Windows-1252 rules these files are written in, whatever the locale.
char UpperCaseChar(char c);
std::string UpperCase(std::string_view text);

// True when the first keyword.size() characters of `text`, upper-cased, equal `keyword`.
bool StartsWithKeyword(std::string_view text, std::string_view keyword);

// The parts of `text` before and after its first comma; without a comma, all of it and nothing.
struct CommaSplit {
    std::string_view head;
    std::string_view tail;
};
CommaSplit SplitAtFirstComma(std::string_view text);

// Spaces around, an optional sign, digits and an optional fraction ("7", "+7", "-2.5", "3.", ".5"),
// rounded half to even on the exact decimal value; empty when the text is anything else or the
// rounded value lies outside -32768..32767.
std::optional<int16_t> ToInt16(std::string_view text);

// Why ToInt16 refused `text`, for a failure message: "'x' is not a number" and the like.
std::string WhyNotInt16(std::string_view text);

// Whether `text` is a number ToInt16 can read, whatever its size.
bool IsDecimalNumber(std::string_view text);

}  // namespace hintloom
