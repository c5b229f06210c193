#include "formats/description/header_lines.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/failure.h"
#include "base/line_reader.h"
#include "base/text.h"
#include "formats/common/colours.h"
#include "formats/description/slips.h"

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

// `mend` ends the failure with what the author most likely meant, where that is plain.
int16_t RequireInt16(std::string_view text, const std::string& what, const LineContext& at,
                     const std::string& mend = {}) {
    std::optional<int16_t> value = ToInt16(text);
    if (!value) {
        throw Failure(at.file, at.line, what + " needs a number: " + WhyNotInt16(text) + mend);
    }
    return *value;
}

constexpr std::string_view kUtf16ByteOrderMarks[] = {"\xFF\xFE", "\xFE\xFF"};

constexpr std::array<const char*, 3> kComponentNames = {"red", "green", "blue"};

// What pass 1 works on: the description, and where the line being read stands.
struct HeaderLine {
    std::string_view text;  // trimmed
    LineContext at;
    Description& description;

    void Warn(std::string message) const {
        description.headerWarnings.Add({at.line, std::move(message)});
    }
};

// A number as the format reads it, with a warning when a fraction was rounded away.
int16_t ReadNumber(std::string_view text, const std::string& what, const HeaderLine& line,
                   const std::string& mend = {}) {
    int16_t value = RequireInt16(text, what, line.at, mend);
    if (HasFraction(text)) {
        line.Warn(what + " " + Clipped(Trim(text)) + " is rounded to " + std::to_string(value) +
                  "; write a whole number");
    }
    return value;
}

// "0xRRGGBB": digits missing at the end count as 0; anything after the sixth digit is ignored.
void ReadHexComponents(std::string_view text, const std::string& code, const LineContext& at,
                       std::array<int16_t, 3>& rgb) {
    auto digitAt = [&](size_t index) {
        if (index >= text.size()) return 0;
        int value = HexDigitValue(text[index]);
        if (value < 0) {
            throw Failure(at.file, at.line,
                          "colour " + Quoted(code) + ": '" + std::string(1, text[index]) + "' in " +
                              std::string(text.substr(0, 8)) + " is not a hexadecimal digit");
        }
        return value;
    };
    for (size_t k = 0; k < 3; ++k) {
        rgb[k] = static_cast<int16_t>(16 * digitAt(2 + 2 * k) + digitAt(3 + 2 * k));
    }
}

// A colour written as the web writes it, `#FCBF49`, as the format writes it, 0xFCBF49; empty for
// anything else.
std::string AsHexColour(std::string_view component) {
    std::string_view written = Trim(component);
    if (!written.starts_with('#')) return {};
    std::string_view digits = written.substr(1);
    bool webColour = digits.size() == 6 &&
                     std::ranges::all_of(digits, [](char c) { return HexDigitValue(c) >= 0; });
    return webColour ? "0x" + std::string(digits) : "";
}

// What a component that is no number most likely meant: a web colour, or two components with no
// comma between them (`0 255`).
std::string ComponentMend(std::string_view component) {
    std::string hex = AsHexColour(component);
    if (!hex.empty()) return "; write " + hex;
    std::string_view written = Trim(component);
    size_t space = written.find(' ');
    if (space == std::string_view::npos) return {};
    std::string_view first = written.substr(0, space);
    std::string_view next = Trim(written.substr(space));
    next = next.substr(0, next.find(' '));
    if (!IsDecimalNumber(first) || !IsDecimalNumber(next)) return {};
    return "; a comma is missing between " + std::string(first) + " and " + std::string(next);
}

// "r, g, b": three decimal numbers; anything after the third is ignored. `mend` is what the
// author most likely meant by the whole line, where that is plain.
void ReadDecimalComponents(std::string_view text, const std::string& code, const HeaderLine& line,
                           const std::string& mend, std::array<int16_t, 3>& rgb) {
    for (size_t k = 0; k < 3; ++k) {
        CommaSplit split = SplitAtFirstComma(text);
        std::string part = "colour " + Quoted(code) + ": the " + kComponentNames[k] + " component";
        rgb[k] = ReadNumber(split.head, part, line, mend + ComponentMend(split.head));
        if (rgb[k] < 0 || rgb[k] > 255) {
            line.Warn(part + " " + std::to_string(rgb[k]) +
                      " is outside 0..255, so it carries into the next part of the colour in the "
                      "puzzle file");
        }
        text = Trim(split.tail);
    }
}

// A code that repeats an earlier one, or starts with one, can never be given to a run: the
// earlier code is tried first.
void WarnAboutCode(const Colour& colour, size_t number, const HeaderLine& line) {
    const std::vector<Colour>& colours = line.description.puzzle.colours;
    if (colour.code.empty()) {
        line.Warn("colour " + std::to_string(number) +
                  " has an empty code, so it takes every run that no code defined before it "
                  "matches; give it a code");
        return;
    }
    for (size_t c = 0; c + 1 < number; ++c) {
        const Colour& earlier = colours[c];
        if (earlier.code.empty() || !colour.code.starts_with(earlier.code)) continue;
        std::string where = " on line " + std::to_string(earlier.sourceLine);
        line.Warn(
            colour.code == earlier.code
                ? "colour code " + Quoted(colour.code) + " was defined" + where +
                      " already, so no run can get this colour; give it another code"
                : "colour code " + Quoted(colour.code) + " starts with " + Quoted(earlier.code) +
                      ", defined" + where + ", so no run can get it; define " +
                      (colour.code.size() > kMostQuotedBytes ? "it" : colour.code) + " first");
        return;
    }
}

bool IsMeantAsComma(char mark) { return mark == ':' || mark == '='; }

// Whether `text` reads as the components of a colour line: 0xRRGGBB or three numbers parted by
// commas, so that a mend that puts it after the code is one that converts.
bool ReadsAsComponents(std::string_view text) {
    if (StartsWithKeyword(text, "0X")) return true;
    for (int k = 0; k < 3; ++k) {
        CommaSplit split = SplitAtFirstComma(text);
        if (!IsDecimalNumber(split.head)) return false;
        text = split.tail;
    }
    return true;
}

// A code holds no space in any description seen, so one means that its comma is missing
// (`COLOUR Y 0xFCBF49`), or stands as another mark (`COLOUR Y: 0xFCBF49`, `COLOUR Y = ...`).
std::string MissingCommaMend(std::string_view value) {
    std::string_view written = Trim(SplitAtFirstComma(value).head);
    size_t space = written.find(' ');
    if (space == std::string_view::npos) return {};
    std::string_view code = written.substr(0, space);
    if (IsMeantAsComma(code.back())) code.remove_suffix(1);
    std::string_view rest = Trim(value.substr(space));
    if (IsMeantAsComma(rest.front())) rest = Trim(rest.substr(1));
    std::string components = AsHexColour(rest);
    if (components.empty()) components = rest;
    if (code.empty() || !ReadsAsComponents(components)) return {};
    return "; put a comma after the code: " + Quoted(std::string(code) + ", " + components);
}

void DefineColour(const HeaderLine& line) {
    Puzzle& puzzle = line.description.puzzle;
    if (puzzle.colours.size() == kMaxColours) {
        throw Failure(line.at.file, line.at.line,
                      "a tenth colour is defined here; at most 9 colours are allowed");
    }
    Colour& colour = puzzle.colours.emplace_back();
    std::string_view value = ValueAfterKeyword(line.text);
    CommaSplit split = SplitAtFirstComma(value);
    colour.code = UpperCase(Trim(split.head));
    colour.sourceLine = line.at.line;
    std::string_view components = Trim(split.tail);
    if (StartsWithKeyword(components, "0X")) {
        ReadHexComponents(components, colour.code, line.at, colour.rgb);
    } else {
        ReadDecimalComponents(components, colour.code, line, MissingCommaMend(value), colour.rgb);
    }
    WarnAboutCode(puzzle.colours.back(), puzzle.colours.size(), line);
}

// The lines collections write the credits on, each a word and then the value, as the field
// CreditNamed names.
constexpr std::pair<std::string_view, std::string_view> kCreditKeywords[] = {
    {"BY ", "author"},       {"COPYRIGHT ", "copyright"}, {"LICENSE ", "license"},
    {"LICENCE ", "license"}, {"SOURCE ", "source"},       {"DESCRIPTION ", "description"},
};

// Quotes around the whole value go, as .non files write them; a credit is never a failure, since
// the conversion has no use for it.
std::string CreditValue(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

bool ReadCreditLine(const HeaderLine& line) {
    for (auto [keyword, label] : kCreditKeywords) {
        if (!StartsWithKeyword(line.text, keyword)) continue;
        line.description.creditLines.push_back(
            {line.at.line, std::string(label), CreditValue(ValueAfterKeyword(line.text))});
        return true;
    }
    return false;
}

// Whether the line is a header line; when not, it may still look meant as one.
bool ReadHeaderLine(const HeaderLine& line) {
    std::string_view s = line.text;
    Puzzle& puzzle = line.description.puzzle;
    if (StartsWithKeyword(s, "TITLE ")) {
        puzzle.title = Unquote(ValueAfterKeyword(s), "TITLE", line.at);
        puzzle.sourceLines.title = line.at.line;
    } else if (StartsWithKeyword(s, "NUMBER ")) {
        puzzle.number = Unquote(ValueAfterKeyword(s), "NUMBER", line.at);
        puzzle.sourceLines.number = line.at.line;
    } else if (StartsWithKeyword(s, "WIDTH ")) {
        puzzle.width = ReadNumber(ValueAfterKeyword(s), "WIDTH", line);
        puzzle.sourceLines.width = line.at.line;
    } else if (StartsWithKeyword(s, "HEIGHT ")) {
        puzzle.height = ReadNumber(ValueAfterKeyword(s), "HEIGHT", line);
        puzzle.sourceLines.height = line.at.line;
    } else if (StartsWithKeyword(s, "COLOUR ") || StartsWithKeyword(s, "COLOR ")) {
        DefineColour(line);
    } else {
        return ReadCreditLine(line);
    }
    return true;
}

void WarnAboutByteOrderMark(const HeaderLine& line) {
    if (line.description.startsWithByteOrderMark) {
        line.Warn(
            "the file starts with a UTF-8 byte-order mark, which hides the keyword on this line; "
            "save the file without the mark");
    }
    for (std::string_view mark : kUtf16ByteOrderMarks) {
        if (line.text.starts_with(mark)) {
            line.Warn(
                "the file starts with a UTF-16 byte-order mark: it is UTF-16 text, which is read "
                "as single bytes; save it as plain text");
        }
    }
}

// The line that looks meant as the missing keyword's line, if any.
const KeywordSlip* SlipFor(std::string_view keyword, const Description& description) {
    for (const KeywordSlip& slip : description.keywordSlips) {
        if (slip.keyword == keyword) return &slip;
    }
    return nullptr;
}

void RequirePositive(int16_t value, int sourceLine, const char* keyword, const char* unit,
                     const Description& description) {
    if (value >= 1) return;
    std::string need = std::string("a puzzle needs at least 1 ") + unit;
    const std::string& name = description.puzzle.source;
    if (sourceLine != 0) {
        throw Failure(name, sourceLine,
                      std::string(keyword) + " is " + std::to_string(value) + "; " + need);
    }
    std::string missing = std::string("there is no ") + keyword + " line; " + need;
    if (const KeywordSlip* slip = SlipFor(keyword, description)) {
        throw Failure(name, slip->line, missing + ", and this line is not one: " + slip->message);
    }
    throw Failure(name, missing + ByteOrderMarkNote(description));
}

// The comments above everything else are the puzzle's notes (its author, its copyright), which
// other formats have fields for.
void KeepNote(std::string_view text, Puzzle& puzzle) {
    if (text.empty() || puzzle.notes.size() == kMostNotes) return;
    text.remove_prefix(text.starts_with("; ") ? 2 : 1);
    puzzle.notes.emplace_back(text);
}

}  // namespace

void ReadHeaderLines(const TextSource& source, Description& description) {
    Puzzle& puzzle = description.puzzle;
    puzzle.source = source.name();
    {
        DescriptionLineReader reader(source);
        bool atTop = true;
        while (!reader.AtEnd()) {
            std::string_view text = reader.ReadLine();
            HeaderLine line{Trim(text), LineContext{reader.name(), reader.LineNumber()},
                            description};
            if (line.at.line == 1) {
                description.startsWithByteOrderMark = text.starts_with(kUtf8ByteOrderMark);
                WarnAboutByteOrderMark(line);
            }
            atTop = atTop && (line.text.empty() || line.text.front() == ';');
            if (atTop) KeepNote(line.text, puzzle);
            if (ReadHeaderLine(line)) continue;
            std::optional<KeywordSlip> slip = FindKeywordSlip(line.text, line.at.line);
            if (!slip) continue;
            if (description.keywordSlips.size() < kMostWarnings) {
                description.keywordSlips.push_back(std::move(*slip));
            } else {
                ++description.unkeptKeywordSlips;
            }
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
