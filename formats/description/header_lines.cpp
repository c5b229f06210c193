#include "formats/description/header_lines.h"

#include <array>
#include <string>

#include "base/failure.h"
#include "base/line_reader.h"
#include "base/text.h"

namespace hintloom {

namespace {

// Everything after the keyword, which ends in the line's first space.
std::string_view ValueAfterKeyword(std::string_view line) {
    return Trim(line.substr(line.find(' ')));
}

std::string Unquote(std::string_view value, std::string_view keyword, const LineContext& at) {
    if (value.empty() || value.front() != '"' || value.back() != '"') return std::string(value);
    if (value.size() == 1) {
        throw Failure(
            at.file, at.line,
            std::string(keyword) + " is a single double quote; write \"\" for an empty value");
    }
    return std::string(value.substr(1, value.size() - 2));
}

int16_t RequireInt16(std::string_view text, const std::string& what, const LineContext& at) {
    std::optional<int16_t> value = ToInt16(text);
    if (!value) throw Failure(at.file, at.line, what + " needs a number: " + WhyNotInt16(text));
    return *value;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    char upper = UpperCaseChar(c);
    if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
    return -1;
}

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

constexpr std::array<const char*, 3> kComponentNames = {"red", "green", "blue"};

// "0xRRGGBB": digits missing at the end count as 0; anything after the sixth digit is ignored.
void ReadHexComponents(std::string_view text, const std::string& code, const LineContext& at,
                       std::array<int16_t, 3>& rgb) {
    auto digitAt = [&](size_t index) {
        if (index >= text.size()) return 0;
        int value = HexDigitValue(text[index]);
        if (value < 0) {
            throw Failure(at.file, at.line,
                          "colour '" + code + "': '" + std::string(1, text[index]) + "' in " +
                              std::string(text.substr(0, 8)) + " is not a hexadecimal digit");
        }
        return value;
    };
    for (size_t k = 0; k < 3; ++k) {
        rgb[k] = static_cast<int16_t>(16 * digitAt(2 + 2 * k) + digitAt(3 + 2 * k));
    }
}

// "r, g, b": three decimal numbers; anything after the third is ignored.
void ReadDecimalComponents(std::string_view text, const std::string& code, const LineContext& at,
                           std::array<int16_t, 3>& rgb) {
    for (size_t k = 0; k < 3; ++k) {
        CommaSplit split = SplitAtFirstComma(text);
        rgb[k] = RequireInt16(
            split.head, "colour '" + code + "': the " + kComponentNames[k] + " component", at);
        text = Trim(split.tail);
    }
}

void DefineColour(std::string_view line, const LineContext& at, Puzzle& puzzle) {
    if (puzzle.colours.size() == kMaxColours) {
        throw Failure(at.file, at.line,
                      "a tenth colour is defined here; at most 9 colours are allowed");
    }
    Colour& colour = puzzle.colours.emplace_back();
    CommaSplit split = SplitAtFirstComma(ValueAfterKeyword(line));
    colour.code = UpperCase(Trim(split.head));
    colour.sourceLine = at.line;
    std::string_view components = Trim(split.tail);
    if (StartsWithKeyword(components, "0X")) {
        ReadHexComponents(components, colour.code, at, colour.rgb);
    } else {
        ReadDecimalComponents(components, colour.code, at, colour.rgb);
    }
}

void ReadHeaderLine(std::string_view s, const LineContext& at, Puzzle& puzzle) {
    if (StartsWithKeyword(s, "TITLE ")) {
        puzzle.title = Unquote(ValueAfterKeyword(s), "TITLE", at);
        puzzle.sourceLines.title = at.line;
    } else if (StartsWithKeyword(s, "NUMBER ")) {
        puzzle.number = Unquote(ValueAfterKeyword(s), "NUMBER", at);
        puzzle.sourceLines.number = at.line;
    } else if (StartsWithKeyword(s, "WIDTH ")) {
        puzzle.width = RequireInt16(ValueAfterKeyword(s), "WIDTH", at);
        puzzle.sourceLines.width = at.line;
    } else if (StartsWithKeyword(s, "HEIGHT ")) {
        puzzle.height = RequireInt16(ValueAfterKeyword(s), "HEIGHT", at);
        puzzle.sourceLines.height = at.line;
    } else if (StartsWithKeyword(s, "COLOUR ") || StartsWithKeyword(s, "COLOR ")) {
        DefineColour(s, at, puzzle);
    }
}

void RequirePositive(int16_t value, int sourceLine, const char* keyword, const char* unit,
                     const Description& description) {
    if (value >= 1) return;
    std::string need = std::string("a puzzle needs at least 1 ") + unit;
    const std::string& name = description.puzzle.source;
    if (sourceLine == 0) {
        throw Failure(name, std::string("there is no ") + keyword + " line; " + need +
                                ByteOrderMarkNote(description));
    }
    throw Failure(name, sourceLine,
                  std::string(keyword) + " is " + std::to_string(value) + "; " + need);
}

}  // namespace

void ReadHeaderLines(const DescriptionSource& source, Description& description) {
    Puzzle& puzzle = description.puzzle;
    puzzle.source = source.name();
    {
        DescriptionLineReader reader(source);
        while (!reader.AtEnd()) {
            std::string_view line = reader.ReadLine();
            if (reader.LineNumber() == 1) {
                description.startsWithByteOrderMark = line.starts_with(kUtf8ByteOrderMark);
            }
            ReadHeaderLine(Trim(line), LineContext{reader.name(), reader.LineNumber()}, puzzle);
        }
    }
    if (puzzle.colours.empty()) puzzle.colours.push_back(Colour{.code = "B"});
}

void PrepareHintLines(Description& description) {
    Puzzle& puzzle = description.puzzle;
    RequirePositive(puzzle.width, puzzle.sourceLines.width, "WIDTH", "column", description);
    RequirePositive(puzzle.height, puzzle.sourceLines.height, "HEIGHT", "row", description);
    puzzle.columns.assign(static_cast<size_t>(puzzle.width), HintLine{});
    puzzle.rows.assign(static_cast<size_t>(puzzle.height), HintLine{});
}

}  // namespace hintloom
