/*
 * Converts text between UTF-8 and Windows-1252 and tells which of the two a text holds. Both the
 * test and the conversion from UTF-8 step through the text with DecodeUtf8At, whose size of 0 must
 * end the loop, since it would never advance. One table serves both directions, searched by
 * character one way and indexed by byte the other.
 */
#include "base/windows1252.h"

#include <array>
#include <cstdint>

namespace hintloom {

namespace {

// The characters that Windows-1252 puts at 0x80..0x9F; 0 where it has none.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::optional<char> Windows1252Byte(char32_t code) {
    // Outside 0x80..0x9F a byte and its code point are the same number; the rest need the table,
    // where U+20AC at index 0 gives 0x80.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (size_t k = 0; k < kHighControls.size(); ++k) {
        if (kHighControls[k] == code && code != 0) return static_cast<char>(0x80 + k);
    }
    return std::nullopt;
}

}  // namespace

// The first byte is read unchecked, so `at` must lie inside the text.
Utf8Character DecodeUtf8At(std::string_view text, size_t at) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    // Leads 0x80..0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms,
    // so they get 0.
    size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (size == 0 || lead > 0xF4 || at + size > text.size()) return {};
    // Keeps the payload bits of the lead: E2 82 AC starts with 2, then becomes 0x82 and finally
    // 0x20AC.
    char32_t code = lead & (0x7F >> size);
    for (size_t k = 1; k < size; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return {};
        code = (code << 6) | (byte(k) & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Catches what the lead alone cannot show: E0 80 80 decodes to 0, below the 0x800 that three
    // bytes must reach.
    if (code < kSmallest[size] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, size};
}

bool HoldsUtf8BeyondAscii(std::string_view text) {
    bool beyondAscii = false;
    for (size_t at = 0; at < text.size();) {
        Utf8Character character = DecodeUtf8At(text, at);
        // One malformed byte anywhere outweighs valid characters before it.
        if (character.size == 0) return false;
        beyondAscii = beyondAscii || character.size > 1;
        at += character.size;
    }
    return beyondAscii;
}

Windows1252Text Utf8ToWindows1252(std::string_view text) {
    Windows1252Text result;
    for (size_t at = 0; at < text.size();) {
        Utf8Character character = DecodeUtf8At(text, at);
        std::optional<char> byte =
            character.size == 0 ? std::nullopt : Windows1252Byte(character.code);
        if (!byte) {
            // A malformed byte has size 0, so at least one byte is taken to have something to
            // report.
            result.unmappable = std::string(text.substr(at, std::max<size_t>(character.size, 1)));
            result.notUtf8 = character.size == 0;
            // Drops the part already converted, so a failure never leaves half a text.
            result.bytes.clear();
            return result;
        }
        result.bytes += *byte;
        at += character.size;
    }
    return result;
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string utf8;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        char32_t high = byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : 0;
        AppendUtf8(utf8, high != 0 ? high : byte);
    }
    return utf8;
}

std::string ShownAsUtf8(std::string_view text) {
    // Plain ASCII takes the second branch and comes out unchanged.
    return HoldsUtf8BeyondAscii(text) ? std::string(text) : Windows1252ToUtf8(text);
}

// The code is not checked, so callers must keep out surrogates and values beyond U+10FFFF. U+00E9
// becomes C3 A9.
void AppendUtf8(std::string& text, uint32_t code) {
    auto byte = [&](uint32_t value) { text += static_cast<char>(value); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | code >> 6);
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | code >> 12);
        byte(0x80 | (code >> 6 & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | code >> 18);
        byte(0x80 | (code >> 12 & 0x3F));
        byte(0x80 | (code >> 6 & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

}  // namespace hintloom
