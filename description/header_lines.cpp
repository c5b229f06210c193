#include "description/header_lines.h"

#include <array>
#include <string>

#include "base/failure.h"
#include "description/line_reader.h"
#include "description/text.h"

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
                       std::array<int16_t, 4>& rgb) {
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
        rgb[k + 1] = static_cast<int16_t>(16 * digitAt(2 + 2 * k) + digitAt(3 + 2 * k));
    }
}

// "r, g, b": three decimal numbers; anything after the third is ignored.
void ReadDecimalComponents(std::string_view text, const std::string& code, const LineContext& at,
                           std::array<int16_t, 4>& rgb) {
    for (size_t k = 0; k < 3; ++k) {
        CommaSplit split = SplitAtFirstComma(text);
        rgb[k + 1] = RequireInt16(
            split.head, "colour '" + code + "': the " + kComponentNames[k] + " component", at);
        text = Trim(split.tail);
    }
}

void DefineColour(std::string_view line, const LineContext& at, ConversionWorkspace& workspace) {
    int n = ++workspace.Record.ColourCount;
    if (n > kMaxColours) {
        throw Failure(at.file, at.line,
                      "a tenth colour is defined here; at most 9 colours are allowed");
    }
    size_t colour = static_cast<size_t>(n);
    CommaSplit split = SplitAtFirstComma(ValueAfterKeyword(line));
    workspace.ColourCodes[colour] = UpperCase(Trim(split.head));
    workspace.Lines.Colours[colour] = at.line;
    std::string_view components = Trim(split.tail);
    if (StartsWithKeyword(components, "0X")) {
        ReadHexComponents(components, workspace.ColourCodes[colour], at,
                          workspace.ColourRGB[colour]);
    } else {
        ReadDecimalComponents(components, workspace.ColourCodes[colour], at,
                              workspace.ColourRGB[colour]);
    }
}

void ReadHeaderLine(std::string_view s, const LineContext& at, ConversionWorkspace& workspace) {
    PuzzleFileRecord& record = workspace.Record;
    if (StartsWithKeyword(s, "TITLE ")) {
        record.Title = Unquote(ValueAfterKeyword(s), "TITLE", at);
        workspace.Lines.Title = at.line;
    } else if (StartsWithKeyword(s, "NUMBER ")) {
        record.Number = Unquote(ValueAfterKeyword(s), "NUMBER", at);
        workspace.Lines.Number = at.line;
    } else if (StartsWithKeyword(s, "WIDTH ")) {
        record.Width = RequireInt16(ValueAfterKeyword(s), "WIDTH", at);
        workspace.Lines.Width = at.line;
    } else if (StartsWithKeyword(s, "HEIGHT ")) {
        record.Height = RequireInt16(ValueAfterKeyword(s), "HEIGHT", at);
        workspace.Lines.Height = at.line;
    } else if (StartsWithKeyword(s, "COLOUR ") || StartsWithKeyword(s, "COLOR ")) {
        DefineColour(s, at, workspace);
    }
}

}  // namespace

void ReadHeaderLines(const DescriptionSource& description, ConversionWorkspace& workspace) {
    {
        DescriptionLineReader reader(description);
        while (!reader.AtEnd()) {
            std::string_view line = reader.ReadLine();
            if (reader.LineNumber() == 1) {
                workspace.StartsWithByteOrderMark = line.starts_with(kUtf8ByteOrderMark);
            }
            ReadHeaderLine(Trim(line), LineContext{reader.name(), reader.LineNumber()}, workspace);
        }
    }
    if (workspace.Record.ColourCount == 0) {
        workspace.Record.ColourCount = 1;
        workspace.ColourCodes[1] = "B";
    }
}

}  // namespace hintloom
