#include "base/text.h"

#include <charconv>
#include <limits>

#include "base/failure.h"

namespace hintloom {

namespace {

// The pieces of a decimal number as ToInt16 reads it.
struct DecimalParts {
    bool negative = false;
    std::string_view whole;     // digits before the point
    std::string_view fraction;  // digits after it
};

std::optional<DecimalParts> SplitDecimal(std::string_view text) {
    DecimalParts parts;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        parts.negative = text[i] == '-';
        ++i;
    }
    size_t start = i;
    while (i < text.size() && IsAsciiDigit(text[i])) ++i;
    parts.whole = text.substr(start, i - start);
    if (i < text.size() && text[i] == '.') {
        start = ++i;
        while (i < text.size() && IsAsciiDigit(text[i])) ++i;
        parts.fraction = text.substr(start, i - start);
    }
    if (i != text.size() || (parts.whole.empty() && parts.fraction.empty())) {
        return std::nullopt;
    }
    return parts;
}

// Rounds half to even; magnitudes beyond any 16-bit value saturate, which keeps them out of range.
int64_t RoundedMagnitude(const DecimalParts& parts) {
    constexpr int64_t kSaturated = 1'000'000;
    int64_t magnitude = 0;
    for (char digit : parts.whole) {
        if (magnitude < kSaturated) magnitude = magnitude * 10 + (digit - '0');
    }
    if (parts.fraction.empty()) return magnitude;
    char first = parts.fraction.front();
    bool beyondHalf = parts.fraction.find_first_not_of('0', 1) != std::string_view::npos;
    if (first > '5' || (first == '5' && (beyondHalf || magnitude % 2 == 1))) ++magnitude;
    return magnitude;
}

}  // namespace

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = UpperCaseChar(c);
    return upper;
}

std::string AsciiLowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = AsciiLowerChar(c);
    return lower;
}

std::string AsciiUpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return upper;
}

std::string_view TrimBlanks(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

CommaSplit SplitAtFirstComma(std::string_view text) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) return {text, {}};
    return {text.substr(0, comma), text.substr(comma + 1)};
}

std::optional<int16_t> ToInt16(std::string_view text) {
    std::optional<DecimalParts> parts = SplitDecimal(Trim(text));
    if (!parts) return std::nullopt;
    int64_t magnitude = RoundedMagnitude(*parts);
    int64_t value = parts->negative ? -magnitude : magnitude;
    if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(value);
}

bool IsDecimalNumber(std::string_view text) { return SplitDecimal(Trim(text)).has_value(); }

std::optional<int> ReadDigits(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc::result_out_of_range ? std::numeric_limits<int>::max() : value;
}

std::string WhyNotInt16(std::string_view text) {
    std::string_view trimmed = Trim(text);
    if (trimmed.empty()) return "nothing stands where a number belongs";
    if (IsDecimalNumber(trimmed)) {
        return Clipped(trimmed) + " is outside -32768..32767";
    }
    return Quoted(trimmed) + " is not a number";
}

std::string EscapedMarkup(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace hintloom
