#include "description/hint_sections.h"

#include <string>

#include "description/line_reader.h"
#include "description/text.h"
#include "puzzlefile/failure.h"

namespace hintloom {

namespace {

constexpr int kMaxRunLength = 255;

struct Section {
    std::string_view keyword;  // the header, also how failures name the section
    std::string_view item;     // what one hint line describes
    int16_t lineCount;
    std::vector<std::string>& hints;
    std::vector<int>& sourceLines;
    size_t axis;
};

Section SectionFor(Axis axis, ConversionWorkspace& workspace) {
    PuzzleFileRecord& record = workspace.Record;
    if (axis == Axis::Columns) {
        return {"COLUMNS",
                "column",
                record.Width,
                record.ColumnHints,
                workspace.Lines.ColumnHints,
                static_cast<size_t>(axis)};
    }
    return {"ROWS",
            "row",
            record.Height,
            record.RowHints,
            workspace.Lines.RowHints,
            static_cast<size_t>(axis)};
}

// Reads the first colour code in definition order that starts the run, and drops it from the run.
size_t TakeColourCode(std::string_view& run, const ConversionWorkspace& workspace) {
    for (size_t c = 1; c <= static_cast<size_t>(workspace.Record.ColourCount); ++c) {
        const std::string& code = workspace.ColourCodes[c];
        if (StartsWithKeyword(run, code)) {
            run.remove_prefix(code.size());
            return c;
        }
    }
    return 1;
}

std::string WhyNotRunLength(std::string_view run, std::string_view lengthText, size_t colour,
                            bool codeTaken, const ConversionWorkspace& workspace) {
    if (Trim(run).empty()) return "a run is empty: nothing stands before its comma";
    std::string quotedRun = "the run '" + std::string(Trim(run)) + "'";
    std::string length(Trim(lengthText));
    const std::string& code = workspace.ColourCodes[colour];
    if (IsDecimalNumber(length)) {
        return quotedRun + " has length " + length + "; a run has 0 to 255 squares";
    }
    if (!codeTaken) {
        return quotedRun + " starts with no defined colour code, and " + WhyNotInt16(length);
    }
    if (length.empty()) return quotedRun + " has colour '" + code + "' but no length";
    return quotedRun + " is colour '" + code + "' followed by '" + length +
           "', which is not a number";
}

// Encodes one hint line as (colour, length) byte pairs and counts its squares.
void DecodeHintLine(std::string_view s, std::string& hint, const Section& section, int index,
                    const LineContext& at, ConversionWorkspace& workspace) {
    hint.clear();
    while (!s.empty()) {
        CommaSplit whole = SplitAtFirstComma(s);
        std::string_view rest = s;
        size_t colour = TakeColourCode(rest, workspace);
        bool codeTaken = rest.size() != s.size();
        std::string_view lengthText = SplitAtFirstComma(rest).head;
        std::optional<int16_t> length = ToInt16(lengthText);
        if (!length || *length < 0 || *length > kMaxRunLength) {
            throw Failure(
                at.file, at.line,
                std::string(section.item) + " " + std::to_string(index) + ": " +
                    WhyNotRunLength(whole.head, lengthText, colour, codeTaken, workspace));
        }
        hint.push_back(static_cast<char>(colour));
        hint.push_back(static_cast<char>(*length));
        int32_t& total = workspace.SquareTotals[colour][section.axis];
        if (__builtin_add_overflow(total, *length, &total)) {
            throw Failure(at.file, at.line,
                          "the squares of colour '" + workspace.ColourCodes[colour] + "' in the " +
                              std::string(section.keyword) + " sections add up past 2147483647");
        }
        s = Trim(whole.tail);
    }
}

// The next line that is neither blank nor a comment.
std::string_view NextHintLine(DescriptionLineReader& reader, const Section& section, int headerLine,
                              int found) {
    for (;;) {
        if (reader.AtEnd()) {
            throw Failure(reader.name(), headerLine,
                          "the " + std::string(section.keyword) + " section begun here needs " +
                              std::to_string(section.lineCount) +
                              " hint lines, but the file ends after " + std::to_string(found));
        }
        std::string_view s = Trim(reader.ReadLine());
        if (!s.empty() && s.front() != ';') return s;
    }
}

void ReadSection(DescriptionLineReader& reader, const Section& section,
                 ConversionWorkspace& workspace) {
    int headerLine = reader.LineNumber();
    for (int k = 0; k < section.lineCount; ++k) {
        std::string_view s = NextHintLine(reader, section, headerLine, k);
        size_t index = static_cast<size_t>(k);
        LineContext at{reader.name(), reader.LineNumber()};
        DecodeHintLine(s, section.hints[index], section, k + 1, at, workspace);
        section.sourceLines[index] = at.line;
    }
}

}  // namespace

void ReadHintSections(const DescriptionSource& description, Axis axis,
                      ConversionWorkspace& workspace) {
    Section section = SectionFor(axis, workspace);
    DescriptionLineReader reader(description);
    while (!reader.AtEnd()) {
        if (StartsWithKeyword(Trim(reader.ReadLine()), section.keyword)) {
            ReadSection(reader, section, workspace);
        }
    }
}

}  // namespace hintloom
