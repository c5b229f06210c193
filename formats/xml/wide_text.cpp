#include "formats/xml/wide_text.h"

#include <cstdint>

namespace hintloom {

namespace {

bool IsUtf16(WideEncoding encoding) {
    return encoding == WideEncoding::Utf16Le || encoding == WideEncoding::Utf16Be;
}

bool IsLittleEndian(WideEncoding encoding) {
    return encoding == WideEncoding::Utf16Le || encoding == WideEncoding::Utf32Le;
}

size_t UnitBytes(WideEncoding encoding) { return IsUtf16(encoding) ? 2 : 4; }

uint32_t UnitAt(std::string_view bytes, size_t at, WideEncoding encoding) {
    uint32_t unit = 0;
    size_t size = UnitBytes(encoding);
    for (size_t k = 0; k < size; ++k) {
        size_t from = IsLittleEndian(encoding) ? at + size - 1 - k : at + k;
        unit = unit << 8 | static_cast<unsigned char>(bytes[from]);
    }
    return unit;
}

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

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Whether `bytes` start with `mark`, a byte-order mark, or with an ASCII character in the places
// `mark` has 'a' and zeros where it has zeros.
bool StartsAs(std::string_view bytes, std::string_view mark, std::string_view ascii) {
    if (bytes.starts_with(mark)) return true;
    if (bytes.size() < ascii.size()) return false;
    for (size_t k = 0; k < ascii.size(); ++k) {
        auto byte = static_cast<unsigned char>(bytes[k]);
        if (ascii[k] == '0' ? byte != 0 : byte == 0 || byte >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::optional<WideEncoding> WideEncodingOf(std::string_view bytes) {
    using namespace std::string_view_literals;
    // UTF-32 first: its little-endian mark starts as UTF-16's does.
    if (StartsAs(bytes, "\xFF\xFE\0\0"sv, "a000")) return WideEncoding::Utf32Le;
    if (StartsAs(bytes, "\0\0\xFE\xFF"sv, "000a")) return WideEncoding::Utf32Be;
    if (StartsAs(bytes, "\xFF\xFE"sv, "a0a0")) return WideEncoding::Utf16Le;
    if (StartsAs(bytes, "\xFE\xFF"sv, "0a0a")) return WideEncoding::Utf16Be;
    return std::nullopt;
}

const char* NameOf(WideEncoding encoding) { return IsUtf16(encoding) ? "UTF-16" : "UTF-32"; }

WideDecoding Utf8Of(std::string_view bytes, WideEncoding encoding) {
    WideDecoding decoding;
    size_t size = UnitBytes(encoding);
    size_t at = 0;
    if (bytes.size() >= size && UnitAt(bytes, 0, encoding) == 0xFEFF) at = size;
    for (; at + size <= bytes.size(); at += size) {
        uint32_t code = UnitAt(bytes, at, encoding);
        if (IsUtf16(encoding) && IsHighSurrogate(code) && at + 2 * size <= bytes.size()) {
            uint32_t low = UnitAt(bytes, at + size, encoding);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at += size;
            }
        }
        if (IsSurrogate(code) || code > 0x10FFFF) {
            decoding.whole = false;
            return decoding;
        }
        AppendUtf8(decoding.utf8, code);
    }
    decoding.whole = at == bytes.size();
    return decoding;
}

}  // namespace hintloom
