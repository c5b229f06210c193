#include "formats/non/quoted_text.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "base/windows1252.h"

namespace hintloom {

namespace {

constexpr std::pair<std::string_view, char> kNamedEscapes[] = {
    {"quot", '"'}, {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}};

// A control character is left escaped: a title or an author is one line of printable text.
bool IsPrintableCharacter(uint32_t code) {
    bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    return !control && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// The character an escape's name stands for, as UTF-8; nothing for a name of no character.
std::optional<std::string> CharacterNamed(std::string_view name) {
    for (auto [escape, character] : kNamedEscapes) {
        if (name == escape) return std::string(1, character);
    }
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    bool hex = name[1] == 'x' || name[1] == 'X';
    std::string_view digits = name.substr(hex ? 2 : 1);
    uint32_t code = 0;
    auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        !IsPrintableCharacter(code)) {
        return std::nullopt;
    }
    std::string utf8;
    AppendUtf8(utf8, code);
    return utf8;
}

}  // namespace

std::string EscapedQuotedText(std::string_view utf8) {
    std::string escaped;
    for (char c : utf8) {
        if (c == '"') {
            escaped += "&quot;";
        } else if (c == '&') {
            escaped += "&amp;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string UnescapedQuotedText(std::string_view text) {
    // Longer than any name or number of a character, so that a stray '&' costs little.
    constexpr size_t kLongestName = 10;
    std::string plain;
    for (size_t at = 0; at < text.size(); ++at) {
        size_t end = text[at] == '&' ? text.find(';', at) : std::string_view::npos;
        std::optional<std::string> character;
        if (end != std::string_view::npos && end - at <= kLongestName) {
            character = CharacterNamed(text.substr(at + 1, end - at - 1));
        }
        if (character) {
            plain += *character;
            at = end;
        } else {
            plain += text[at];
        }
    }
    return plain;
}

}  // namespace hintloom
