#include "formats/description/hint_sections.h"

#include <algorithm>
#include <array>
#include <bit>
#include <future>
#include <string>
#include <system_error>

#include "base/failure.h"
#include "base/line_reader.h"
#include "base/text.h"
#include "formats/description/keywords.h"
#include "formats/description/slips.h"

namespace hintloom {

namespace {

constexpr int kMaxRunLength = 255;

// Below this size a second thread costs more than it saves, and a batch keeps every core busy
// anyway.
constexpr uint64_t kParallelSectionsFrom = uint64_t{4} << 20;

// Colours as bits, colour c at bit c.
using ColourSet = uint16_t;

// For each first byte of a run, the colours whose code may start it; the last entry is for an
// empty run. A run is held against these codes only, not against every code defined.
using CodeCandidates = std::array<ColourSet, 257>;
constexpr size_t kEmptyRun = 256;

// The code of colour number c.
const std::string& CodeOf(size_t c, const Puzzle& puzzle) { return puzzle.colours[c - 1].code; }

CodeCandidates CodeCandidatesOf(const Puzzle& puzzle) {
    CodeCandidates candidates{};
    for (size_t byte = 0; byte <= kEmptyRun; ++byte) {
        char upper = UpperCaseChar(static_cast<char>(byte));
        for (size_t c = 1; c <= puzzle.colours.size(); ++c) {
            const std::string& code = CodeOf(c, puzzle);
            if (code.empty() || (byte != kEmptyRun && code.front() == upper)) {
                candidates[byte] |= static_cast<ColourSet>(1u << c);
            }
        }
    }
    return candidates;
}

struct Section {
    std::string_view keyword;      // the header, also how failures name the section
    std::string_view item;         // what one hint line describes
    std::vector<HintLine>& lines;  // one for each column (or row), which the section fills
    std::array<int32_t, kMaxColours + 1>& totals;
    SectionReading& reading;
    const Description& description;
    CodeCandidates codeCandidates;

    int lineCount() const { return static_cast<int>(lines.size()); }
    const std::string& code(size_t c) const { return CodeOf(c, description.puzzle); }
};

Section SectionFor(Axis axis, Description& description) {
    Puzzle& puzzle = description.puzzle;
    bool columns = axis == Axis::Columns;
    return {columns ? "COLUMNS" : "ROWS",
            columns ? "column" : "row",
            columns ? puzzle.columns : puzzle.rows,
            columns ? description.squareTotals.columns : description.squareTotals.rows,
            columns ? description.columnsReading : description.rowsReading,
            description,
            CodeCandidatesOf(puzzle)};
}

struct ColourCodeMatch {
    size_t colour;
    size_t length;  // characters of the run that the code takes up
};

// The first colour in definition order whose code starts the run; colour 1, taking nothing, when
// none does.
ColourCodeMatch MatchColourCode(std::string_view run, const Section& section) {
    size_t first = run.empty() ? kEmptyRun : static_cast<unsigned char>(run.front());
    for (ColourSet set = section.codeCandidates[first]; set != 0; set &= set - 1) {
        auto c = static_cast<size_t>(std::countr_zero(set));
        const std::string& code = section.code(c);
        // The first character has matched already.
        if (code.size() <= 1 || StartsWithKeyword(run, code)) return {c, code.size()};
    }
    return {1, 0};
}

// The message quotes the run already, so a long length, which is most of it, is not quoted again.
bool QuotedWithTheRun(const std::string& length) { return length.size() > kMostQuotedBytes; }

// A run that no code matches is all length.
std::string WhyNotALength(const std::string& length) {
    return QuotedWithTheRun(length) ? "is not a number" : WhyNotInt16(length);
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, IsAsciiDigit);
}

// The leading digits of `text`, and what follows them.
std::pair<std::string_view, std::string_view> SplitAfterDigits(std::string_view text) {
    size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
    return {text.substr(0, digits), text.substr(digits)};
}

// The colour whose code is `text` as a whole, upper-cased, or 0.
size_t ColourCoded(std::string_view text, const Section& section) {
    for (size_t c = 1; c <= section.description.puzzle.colours.size(); ++c) {
        if (!section.code(c).empty() && UpperCase(text) == section.code(c)) return c;
    }
    return 0;
}

// What an author most likely meant by a run that is no length, where that is plain: the code
// written after the number (`8R`), or two runs with no comma between them (`1 2`, `R1 R2`).
std::string RunMend(std::string_view run, std::string_view lengthText, const Section& section) {
    auto [number, code] = SplitAfterDigits(Trim(run));
    if (size_t colour = ColourCoded(Trim(code), section); !number.empty() && colour != 0) {
        return "; write " + Clipped(section.code(colour)) + Clipped(number);
    }
    auto [length, rest] = SplitAfterDigits(Trim(lengthText));
    if (length.empty() || !rest.starts_with(' ')) return {};
    std::string_view next = Trim(rest);
    if (!AllDigits(next.substr(MatchColourCode(next, section).length))) return {};
    return "; a comma is missing between " + Clipped(length) + " and " + Clipped(next);
}

// A mark inside the run that looks like a space or a comment to the author, but is part of the
// run's text: then the mark, not the run, is what to mend.
std::string StrayMarkMend(std::string_view run) {
    if (run.find('\t') != std::string_view::npos) {
        return "; a tab is no space here: write a space in its place";
    }
    if (run.find("\xC2\xA0") != std::string_view::npos) {
        return "; a no-break space is no space here: write a space in its place";
    }
    // `1;2` is more likely a comma mistyped than a comment.
    if (run.find(" ;") != std::string_view::npos) {
        return "; a comment stands on a line of its own, ';' first";
    }
    return {};
}

// For a run of letters then a length where no colour line stands: "; no colour is defined: write
// 1, or define R with a COLOUR line".
std::string NoColourDefinedNote(std::string_view run) {
    std::string_view written = Trim(run);
    size_t letters = 0;
    while (letters < written.size() && IsAsciiLetter(written[letters])) ++letters;
    std::string_view length = written.substr(letters);
    if (letters == 0 || !AllDigits(length)) return {};
    return "; no colour is defined: write " + Clipped(length) + ", or define " +
           Clipped(UpperCase(written.substr(0, letters))) + " with a COLOUR line";
}

// The codes there are, for a run that starts as a code would (not with a number) where the author
// defined colours: "; the codes defined are R, Y and G".
std::string DefinedCodesNote(std::string_view run, const Section& section) {
    const std::vector<Colour>& colours = section.description.puzzle.colours;
    char first = Trim(run).front();
    if (colours.front().sourceLine == 0) {
        // A byte-order mark that hides a colour line is the note to give, which follows.
        return section.description.startsWithByteOrderMark ? "" : NoColourDefinedNote(run);
    }
    if (IsAsciiDigit(first) || first == '+' || first == '-' || first == '.') return {};
    std::vector<std::string> codes;
    for (const Colour& colour : colours) {
        if (!colour.code.empty()) codes.push_back(Clipped(colour.code));
    }
    if (codes.size() == 1) return "; the only code defined is " + codes.front();
    std::string listed = "; the codes defined are ";
    for (size_t k = 0; k < codes.size(); ++k) {
        listed += (k == 0 ? "" : k + 1 == codes.size() ? " and " : ", ") + codes[k];
    }
    return listed;
}

std::string WhyNotRunLength(std::string_view run, std::string_view lengthText, size_t colour,
                            bool codeTaken, const Section& section) {
    if (Trim(run).empty()) return "a run is empty: nothing stands before its comma";
    std::string quotedRun = "the run " + Quoted(Trim(run));
    std::string length(Trim(lengthText));
    const std::string& code = section.code(colour);
    if (IsDecimalNumber(length)) {
        if (QuotedWithTheRun(length)) return quotedRun + " has a length outside 0 to 255 squares";
        return quotedRun + " has length " + length + "; a run has 0 to 255 squares";
    }
    if (!codeTaken && code.empty()) {
        return quotedRun + " goes to colour " + std::to_string(colour) +
               ", whose code is empty and so takes every run that no code defined before it "
               "matches, and " +
               WhyNotALength(length);
    }
    std::string strayMark = StrayMarkMend(run);
    if (!codeTaken) {
        return quotedRun + " starts with no defined colour code, and " + WhyNotALength(length) +
               (strayMark.empty()
                    ? RunMend(run, lengthText, section) + DefinedCodesNote(run, section)
                    : strayMark) +
               ByteOrderMarkNote(section.description);
    }
    if (length.empty()) return quotedRun + " has colour " + Quoted(code) + " but no length";
    if (QuotedWithTheRun(length)) {
        return quotedRun + " is colour " + Quoted(code) + " followed by what is not a number";
    }
    return quotedRun + " is colour " + Quoted(code) + " followed by " + Quoted(length) +
           ", which is not a number" +
           (strayMark.empty() ? RunMend(run, lengthText, section) : strayMark);
}

// A run's length and where it ends: at its comma, or at the end of the line.
struct RunLength {
    int length;
    size_t end;
};

// Bytes readable past the end of a line held for decoding: LeadingDigits reads four at a time.
constexpr size_t kLinePadding = 4;

struct Digits {
    int value;
    size_t count;
};

// The leading decimal digits, at most four, of the four bytes at `at`, found in one go rather than
// byte by byte: each byte of `values` is its byte's digit value when it is a digit.
Digits LeadingDigits(const char* at) {
    auto byte = [at](int k) { return static_cast<uint32_t>(static_cast<unsigned char>(at[k])); };
    uint32_t word = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    uint32_t values = word ^ 0x30303030u;
    uint32_t notDigit = (((values & 0x7F7F7F7Fu) + 0x76767676u) | values) & 0x80808080u;
    auto count = static_cast<size_t>(std::countr_zero(notDigit) / 8);
    if (count == 0) return {0, 0};
    // The digits move to the top bytes, units last, and everything after them falls off.
    uint32_t kept = values << (8 * (4 - count));
    uint32_t pairs = (kept & 0x000F000Fu) * 10 + ((kept >> 8) & 0x000F000Fu);
    return {static_cast<int>((pairs & 0xFFFFu) * 100 + (pairs >> 16)), count};
}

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

RunLength ReadRunLength(std::string_view s, const ColourCodeMatch& code, const Section& section,
                        const DecodeTarget& target) {
    std::string_view run = SplitAtFirstComma(s).head;
    std::string_view lengthText = run.substr(code.length);
    std::optional<int16_t> length = ToInt16(lengthText);
    if (!length || *length < 0 || *length > kMaxRunLength) {
        throw Failure(target.at.file, target.at.line,
                      std::string(section.item) + " " + std::to_string(target.index) + ": " +
                          WhyNotRunLength(run, lengthText, code.colour, code.length > 0, section));
    }
    if (HasFraction(lengthText)) {
        target.Warn(section, "the run " + Quoted(Trim(run)) + " is rounded to " +
                                 std::to_string(*length) + "; write a whole number");
    }
    return {*length, run.size()};
}

// What decoding keeps from line to line, so that it allocates only for a longer line.
struct DecodeBuffers {
    std::string line;       // the hint line, followed by kLinePadding zero bytes
    std::vector<Run> runs;  // room for any line: a run takes a character besides its comma
};

// Encodes one hint line as (colour, length) byte pairs and counts its squares. A colour code holds
// no comma, so it can only match within the run before its comma.
void DecodeHintLine(std::string_view trimmedLine, DecodeBuffers& buffers, const Section& section,
                    const DecodeTarget& target) {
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
        }
        *out++ = {static_cast<uint8_t>(code.colour), static_cast<uint8_t>(run->length)};
        int32_t& total = target.totals[code.colour];
        if (__builtin_add_overflow(total, run->length, &total)) {
            throw Failure(target.at.file, target.at.line,
                          "the squares of colour " + Quoted(section.code(code.colour)) +
                              " in the " + std::string(section.keyword) +
                              " section add up past 2147483647");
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
        try {
            DecodeHintLine(
                s, buffers, section,
                {line, section.totals, &section.reading.warnings, progress.found + 1, at});
        } catch (const Failure&) {
            std::string_view keyword = KeywordLineStarting(s);
            if (keyword.empty()) throw;
            RefuseKeywordAsHintLine(keyword, section, progress, at);
        }
        line.sourceLine = at.line;
    }
}

bool ReadsAsHintLine(std::string_view s, const Section& section, const LineContext& at,
                     DecodeBuffers& buffers) {
    HintLine hints;
    std::array<int32_t, kMaxColours + 1> totals{};
    try {
        DecodeHintLine(s, buffers, section, {hints, totals, nullptr, 0, at});
    } catch (const Failure&) {
        return false;
    }
    return true;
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

// One hint pass: every COLUMNS (or ROWS) header reads the next hint line for each column (or row)
// prepared by PrepareHintLines and counts its squares; a later section replaces an earlier one.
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

}  // namespace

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
    try {
        DecodeHintLine(trimmed, buffers, section,
                       {lines.front(), section.totals, nullptr, index, at, &runStart});
    } catch (const Failure& failure) {
        throw Failure(puzzle.source, 0, static_cast<int>(lead + runStart + 1), failure.reason());
    }
    return lines.front();
}

void ReadBothHintSections(const TextSource& source, Description& description) {
    auto oneAfterTheOther = [&] {
        ReadHintSections(source, Axis::Columns, description);
        ReadHintSections(source, Axis::Rows, description);
    };
    if (source.size() < kParallelSectionsFrom) return oneAfterTheOther();
    // Should the columns fail, this future's destructor waits for the rows before the failure
    // leaves.
    std::future<void> rows;
    try {
        rows = std::async(std::launch::async,
                          [&] { ReadHintSections(source, Axis::Rows, description); });
    } catch (const std::system_error&) {
        // No thread to be had, under a limit on processes or memory.
        return oneAfterTheOther();
    }
    try {
        ReadHintSections(source, Axis::Columns, description);
    } catch (const Failure&) {
        // The rows are then not read at all, as when the passes run in turn.
        rows.wait();
        description.rowsReading = {};
        throw;
    }
    rows.get();
}

}  // namespace hintloom
