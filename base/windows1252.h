#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hintloom {

// Whether `text` is UTF-8 with at least one character beyond ASCII. Single-byte Windows-1252 text
// with accented letters is almost never valid UTF-8, so this tells the two apart.
bool HoldsUtf8BeyondAscii(std::string_view text);

// `text`, read as UTF-8, in Windows-1252 bytes.
struct Windows1252Text {
    std::string bytes;       // when every character has a byte
    std::string unmappable;  // else the first character that has none, or is not UTF-8, as written
    bool notUtf8 = false;    // that character is no UTF-8 at all
};
Windows1252Text Utf8ToWindows1252(std::string_view text);

// One UTF-8 character of a text: its code point and its size in bytes, 0 where the bytes are no
// UTF-8 (only the shortest form, no surrogates, at most U+10FFFF).
struct Utf8Character {
    char32_t code = 0;
    size_t size = 0;
};
Utf8Character DecodeUtf8At(std::string_view text, size_t at);

// Appends the UTF-8 bytes of the character `code`.
void AppendUtf8(std::string& text, uint32_t code);

// `text`, read as Windows-1252 bytes, in UTF-8. The five bytes that Windows-1252 leaves undefined
// become the control characters of the same number, as in ISO-8859-1.
std::string Windows1252ToUtf8(std::string_view text);

// The characters that a title's or number's bytes show, as UTF-8: UTF-8 text as it stands, any
// other bytes read as the Windows-1252 a puzzle file holds.
std::string ShownAsUtf8(std::string_view text);

}  // namespace hintloom
