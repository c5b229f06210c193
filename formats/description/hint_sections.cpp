#include "formats/description/hint_sections.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "base/failure.h"
#include "base/line_reader.h"
#include "base/text.h"
#include "formats/description/hint_section.h"
#include "formats/description/keywords.h"
#include "formats/description/run_digits.h"
#include "formats/description/run_slips.h"
#include "formats/description/slips.h"

namespace hintloom {

namespace {

constexpr int kMaxRunLength = 255;

// A run's length and where it ends: at its comma, or at the end of the line.
struct RunLength {
    int length;
    size_t end;
};

// The run as nearly every author writes it, spaces, up to four digits, spaces, read in one pass;
// anything else is left to ReadRunLength. `s` is followed by kLinePadding bytes that are not
// digits.
std::optional<RunLength> ReadPlainRunLength(std::string_view s, size_t from) {
    size_t i = from;
    while (i < s.size() && s[i] == ' ') ++i;
    Digits digits = LeadingDigits(s.data() + i);
    if (digits.count == 0) return std::nullopt;
    i += digits.count;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && s[i] != ',') return std::nullopt;
    return RunLength{digits.value, i};
}

// Where one hint line's decoding goes: its runs, the squares per colour, and its warnings (none
// for a line only tried).
struct DecodeTarget {
    HintLine& hints;
    std::array<int32_t, kMaxColours + 1>& totals;
    WarningList* warnings;
    int index;  // the column or row, from 1
    const LineContext& at;
    size_t* runStart = nullptr;  // where the run being read begins in the line, when wanted

    void Warn(const Section& section, const std::string& message) const {
        if (!warnings) return;
        warnings->Add(
            {at.line, std::string(section.item) + " " + std::to_string(index) + ": " + message});
    }
};

// Why a hint line cannot be read, kept as it was found so that the message is made only where the
// line had to be read, not where it was only tried.
struct Unreadable {
    std::string_view run;  // the run at fault, before its comma
    ColourCodeMatch code;
    bool overflow = false;  // else the run has no length of 0 to 255
};

Failure FailureOf(const Unreadable& fault, const Section& section, const DecodeTarget& target) {
    if (fault.overflow) {
        return Failure(target.at.file, target.at.line,
                       "the squares of colour " + Quoted(section.code(fault.code.colour)) +
                           " in the " + std::string(section.keyword) +
                           " section add up past 2147483647");
    }
    std::string_view lengthText = fault.run.substr(fault.code.length);
    return Failure(target.at.file, target.at.line,
                   std::string(section.item) + " " + std::to_string(target.index) + ": " +
                       WhyRunUnreadable(fault.run, lengthText, fault.code.colour,
                                        fault.code.length > 0, section));
}

// The length, or nothing when the run has none that a hint holds.
std::optional<RunLength> ReadRunLength(std::string_view s, const ColourCodeMatch& code,
                                       const Section& section, const DecodeTarget& target) {
    std::string_view run = SplitAtFirstComma(s).head;
    std::string_view lengthText = run.substr(code.length);
    std::optional<int16_t> length = ToInt16(lengthText);
    if (!length || *length < 0 || *length > kMaxRunLength) return std::nullopt;
    if (HasFraction(lengthText)) {
        target.Warn(section, "the run " + Quoted(Trim(run)) + " is rounded to " +
                                 std::to_string(*length) + "; write a whole number");
    }
    return RunLength{*length, run.size()};
}

// What decoding keeps from line to line, so that it allocates only for a longer line.
struct DecodeBuffers {
    std::string line;       // the hint line, followed by kLinePadding zero bytes
    std::vector<Run> runs;  // room for any line: a run takes a character besides its comma
};

// Encodes one hint line as (colour, length) byte pairs and counts its squares. A colour code holds
// no comma, so it can only match within the run before its comma.
std::optional<Unreadable> DecodeHintLine(std::string_view trimmedLine, DecodeBuffers& buffers,
                                         const Section& section, const DecodeTarget& target) {
    buffers.line.assign(trimmedLine);
    buffers.line.append(kLinePadding, '\0');
    std::string_view s(buffers.line.data(), trimmedLine.size());
    if (buffers.runs.size() < s.size() / 2 + 1) buffers.runs.resize(s.size() / 2 + 1);
    Run* out = buffers.runs.data();
    while (!s.empty()) {
        ColourCodeMatch code = MatchColourCode(s, section);
        std::optional<RunLength> run = ReadPlainRunLength(s, code.length);
        if (!run || run->length > kMaxRunLength) {
            if (target.runStart)
                *target.runStart = static_cast<size_t>(s.data() - buffers.line.data());
            run = ReadRunLength(s, code, section, target);
            if (!run) return Unreadable{SplitAtFirstComma(s).head, code};
        }
        *out++ = {static_cast<uint8_t>(code.colour), static_cast<uint8_t>(run->length)};
        int32_t& total = target.totals[code.colour];
        if (__builtin_add_overflow(total, run->length, &total)) {
            return Unreadable{{}, code, true};
        }
        // The line is trimmed, so what follows a comma needs only its leading spaces removed.
        size_t next = run->end + 1;
        while (next < s.size() && s[next] == ' ') ++next;
        s = next < s.size() ? s.substr(next) : std::string_view{};
    }
    target.hints.runs.assign(buffers.runs.data(), out);
    bool zeroAmongOthers =
        target.hints.runs.size() > 1 &&
        std::ranges::any_of(target.hints.runs, [](Run r) { return r.length == 0; });
    if (zeroAmongOthers) {
        target.Warn(section,
                    "a run of length 0 stands among other runs; remove it (an empty line is "
                    "written 0 alone)");
    }
    return std::nullopt;
}

// How far a section has got, for its failures.
struct SectionProgress {
    int headerLine;
    int found = 0;  // hint lines read
    bool skippedBlank = false;

    // A section that runs short often had a blank line meant as an empty one.
    std::string BlankLineNote() const {
        return skippedBlank ? "; blank lines inside a section are skipped: write an empty line as 0"
                            : "";
    }
};

// The next line that is neither blank nor a comment.
std::string_view NextHintLine(DescriptionLineReader& reader, const Section& section,
                              SectionProgress& progress) {
    for (;;) {
        if (reader.AtEnd()) {
            throw Failure(reader.name(), progress.headerLine,
                          "the " + std::string(section.keyword) + " section begun here needs " +
                              std::to_string(section.lineCount()) +
                              " hint lines, but the file ends after " +
                              std::to_string(progress.found) + progress.BlankLineNote());
        }
        std::string_view s = Trim(reader.ReadLine());
        section.reading.lines.push_back(reader.LineNumber());
        if (!s.empty() && s.front() != ';') return s;
        progress.skippedBlank = progress.skippedBlank || s.empty();
    }
}

// A keyword line that cannot be read as hints means that the section has run out of hint lines
// before it, which says more than its text read as runs would.
[[noreturn]] void RefuseKeywordAsHintLine(std::string_view keyword, const Section& section,
                                          const SectionProgress& progress, const LineContext& at) {
    throw Failure(at.file, progress.headerLine,
                  "the " + std::string(section.keyword) + " section begun here needs " +
                      std::to_string(section.lineCount()) + " hint lines, but only " +
                      std::to_string(progress.found) + " stand before line " +
                      std::to_string(at.line) + ", which begins with " + std::string(keyword) +
                      progress.BlankLineNote());
}

void ReadSection(DescriptionLineReader& reader, const Section& section) {
    SectionProgress progress{reader.LineNumber()};
    section.reading.found = true;
    section.reading.lines.push_back(progress.headerLine);
    // Each section replaces the hints of any before it, so its squares are counted afresh.
    section.totals.fill(0);
    DecodeBuffers buffers;
    for (; progress.found < section.lineCount(); ++progress.found) {
        std::string_view s = NextHintLine(reader, section, progress);
        HintLine& line = section.lines[static_cast<size_t>(progress.found)];
        LineContext at{reader.name(), reader.LineNumber()};
        const DecodeTarget target{line, section.totals, &section.reading.warnings,
                                  progress.found + 1, at};
        if (std::optional<Unreadable> fault = DecodeHintLine(s, buffers, section, target)) {
            std::string_view keyword = KeywordLineStarting(s);
            if (keyword.empty()) throw FailureOf(*fault, section, target);
            RefuseKeywordAsHintLine(keyword, section, progress, at);
        }
        line.sourceLine = at.line;
    }
}

bool ReadsAsHintLine(std::string_view s, const Section& section, const LineContext& at,
                     DecodeBuffers& buffers) {
    HintLine hints;
    std::array<int32_t, kMaxColours + 1> totals{};
    return !DecodeHintLine(s, buffers, section, {hints, totals, nullptr, 0, at});
}

// A line after a section's last that reads as a hint line is skipped, most likely by mistake.
// Returns whether the looking ends here: at such a line or at a keyword line.
bool WarnIfExtraHintLine(std::string_view s, const LineContext& at, int headerLine,
                         const Section& section, DecodeBuffers& buffers) {
    if (s.empty() || s.front() == ';') return false;
    if (!KeywordLineStarting(s).empty()) return true;
    if (!ReadsAsHintLine(s, section, at, buffers)) return false;
    bool columns = section.keyword == "COLUMNS";
    section.reading.warnings.Add(
        {at.line, "the " + std::string(section.keyword) + " section begun on line " +
                      std::to_string(headerLine) + " has all its " +
                      std::to_string(section.lineCount()) +
                      " hint lines already, so this line and any after it are skipped; remove "
                      "them or raise " +
                      (columns ? "WIDTH" : "HEIGHT")});
    return true;
}

}  // namespace

void ReadHintSections(const TextSource& source, Axis axis, Description& description) {
    Section section = SectionFor(axis, description);
    DescriptionLineReader reader(source);
    DecodeBuffers trial;
    int headerLine = 0;  // of the section whose extra lines are looked for, or 0
    while (!reader.AtEnd()) {
        std::string_view s = Trim(reader.ReadLine());
        if (StartsWithKeyword(s, section.keyword)) {
            headerLine = reader.LineNumber();
            ReadSection(reader, section);
        } else if (headerLine != 0) {
            LineContext at{reader.name(), reader.LineNumber()};
            if (WarnIfExtraHintLine(s, at, headerLine, section, trial)) headerLine = 0;
        }
    }
}

HintLine ReadHintLine(std::string_view text, const Puzzle& puzzle, Axis axis, int index) {
    Description description;
    description.puzzle.colours = puzzle.colours;
    std::vector<HintLine>& lines =
        axis == Axis::Columns ? description.puzzle.columns : description.puzzle.rows;
    lines.resize(1);
    Section section = SectionFor(axis, description);
    std::string_view trimmed = Trim(text);
    const auto lead = static_cast<size_t>(trimmed.data() - text.data());
    const std::string item = std::string(section.item) + " " + std::to_string(index);
    if (trimmed.empty()) {
        throw Failure(puzzle.source, 0, 1, item + ": no hint; an empty line is written 0");
    }
    if (trimmed.front() == ';' || !KeywordLineStarting(trimmed).empty()) {
        throw Failure(puzzle.source, 0, static_cast<int>(lead + 1),
                      item + ": a hint line holds runs only, not a comment or a keyword");
    }
    std::string file = puzzle.source;
    LineContext at{file, 0};
    DecodeBuffers buffers;
    size_t runStart = 0;
    const DecodeTarget target{lines.front(), section.totals, nullptr, index, at, &runStart};
    if (std::optional<Unreadable> fault = DecodeHintLine(trimmed, buffers, section, target)) {
        throw Failure(puzzle.source, 0, static_cast<int>(lead + runStart + 1),
                      FailureOf(*fault, section, target).reason());
    }
    return lines.front();
}
}  // namespace hintloom
