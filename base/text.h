#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hintloom {

// Trim, UpperCaseChar and StartsWithKeyword run for every run of every hint line, so they are
// defined here, where the compiler can inline them.

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Removes leading and trailing spaces (code 32) only; tabs are part of the text.
inline std::string_view Trim(std::string_view text) {
    size_t first = 0;
    size_t end = text.size();
    while (first < end && text[first] == ' ') ++first;
    if (first == end) return {};
    while (text[end - 1] == ' ') --end;
    return {text.data() + first, end - first};
}

namespace detail {

constexpr std::array<unsigned char, 256> MakeUpperCaseTable() {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<size_t>(c)] = static_cast<unsigned char>(c);
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        table[static_cast<size_t>(c)] = static_cast<unsigned char>(c - 0x20);
    }
    for (int c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7) {
            table[static_cast<size_t>(c)] = static_cast<unsigned char>(c - 0x20);
        }
    }
    table[0x9A] = 0x8A;
    table[0x9C] = 0x8C;
    table[0x9E] = 0x8E;
    table[0xFF] = 0x9F;
    return table;
}

inline constexpr std::array<unsigned char, 256> kUpperCase = MakeUpperCaseTable();

}  // namespace detail

// Upper-cases one byte by the Windows-1252 rules these files are written in, whatever the locale.
inline char UpperCaseChar(char c) {
    return static_cast<char>(detail::kUpperCase[static_cast<unsigned char>(c)]);
}
std::string UpperCase(std::string_view text);

// ASCII letters only, for the keys and names of other formats, which no locale or code page may
// change.
inline char AsciiLowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string AsciiLowerCase(std::string_view text);

// `text` with &, <, > and " as the character references XML and HTML read back as them.
std::string EscapedMarkup(std::string_view text);
std::string AsciiUpperCase(std::string_view text);

// `text` without the spaces and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// `text` without the UTF-8 byte-order mark it may start with.
inline std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with(kUtf8ByteOrderMark) ? text.substr(kUtf8ByteOrderMark.size()) : text;
}

// True when the first keyword.size() characters of `text`, upper-cased, equal `keyword`.
inline bool StartsWithKeyword(std::string_view text, std::string_view keyword) {
    if (text.size() < keyword.size()) return false;
    for (size_t i = 0; i < keyword.size(); ++i) {
        if (UpperCaseChar(text[i]) != keyword[i]) return false;
    }
    return true;
}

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

// A whole number in digits alone, of any length; empty for anything else, and INT_MAX for one
// beyond it, so that a bound refuses it as too large rather than as no number.
std::optional<int> ReadDigits(std::string_view text);

}  // namespace hintloom
