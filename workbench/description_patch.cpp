/*
 * Carries the edits made to a puzzle back into the text it was read from, changing only the lines
 * that say something different and imitating the file's own spacing, letter case and way of
 * writing runs. PatchedDescription reads the original, lets Patcher compare that reading with the
 * edited puzzle part by part, and collects the changes in a LineEdits. The result is then read
 * again and its Meaning compared with that of the edited puzzle. If either reading fails or the
 * meanings differ, the whole description is written anew by DescriptionText.
 */
#include "workbench/description_patch.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <tuple>
#include <utility>

#include "base/failure.h"
#include "base/source.h"
#include "base/text.h"
#include "conversion/write_it.h"
#include "formats/common/credits.h"
#include "formats/description/writer.h"
#include "workbench/line_edits.h"

namespace hintloom {

namespace {

// What a description says, as compared before and after: runs by colour code, since removing a
// colour renumbers those after it.
struct Meaning {
    std::string title;
    std::string number;
    int width = 0;
    int height = 0;
    std::vector<std::pair<std::string, std::array<int16_t, 3>>> colours;
    std::vector<std::vector<std::pair<std::string, int>>> columns;
    std::vector<std::vector<std::pair<std::string, int>>> rows;
    Credits credits;

    // The defaulted comparison takes in each member, so a field added to Meaning joins the check
    // of the patched text as soon as MeaningOf fills it.
    bool operator==(const Meaning&) const = default;
};

std::vector<std::pair<std::string, int>> CodedRuns(const HintLine& line, const Puzzle& puzzle) {
    std::vector<std::pair<std::string, int>> runs;
    // Run colours count from 1. Codes are put in upper case so that r2 and R2 compare as the same
    // run.
    for (const Run& run : line.shownRuns()) {
        runs.emplace_back(UpperCase(puzzle.colours[run.colour - 1].code), run.length);
    }
    return runs;
}

Meaning MeaningOf(const Puzzle& puzzle) {
    Meaning meaning;
    meaning.title = puzzle.title;
    meaning.number = puzzle.number;
    meaning.width = puzzle.width;
    meaning.height = puzzle.height;
    for (const Colour& colour : puzzle.colours) {
        meaning.colours.emplace_back(UpperCase(colour.code), colour.rgb);
    }
    for (const HintLine& line : puzzle.columns) meaning.columns.push_back(CodedRuns(line, puzzle));
    for (const HintLine& line : puzzle.rows) meaning.rows.push_back(CodedRuns(line, puzzle));
    // Credits are compared after those written as notes have been taken out of the notes, so it
    // makes no difference whether a file gives one as a note or on a line of its own.
    meaning.credits = WithCreditsTaken(puzzle).credits;
    return meaning;
}

std::optional<Description> ReadQuietly(std::string_view text, const std::string& name) {
    // Only a Failure means that the text cannot be read; other exceptions pass through to the
    // caller.
    try {
        return ReadDescription(TextSource::FromText(name, std::string(text)));
    } catch (const Failure&) {
        return std::nullopt;
    }
}

size_t IndentOf(std::string_view line) {
    // A blank line has no first character, so the search gives npos and the minimum turns that
    // into the line's length, which is still a valid position for substr.
    return std::min(line.find_first_not_of(' '), line.size());
}

// A line with the value after its first word replaced, the spacing and quotes as written.
std::string WithValue(std::string_view line, const std::string& value, bool needsQuotes) {
    // Three cuts split the line into the part before the value, the value and the trailing spaces.
    // With the value New, the line TITLE  "Old" becomes TITLE  "New": both spaces stay, and so do
    // the quotes, although New does not need them.
    size_t wordEnd = line.find(' ', IndentOf(line));
    size_t valueStart = line.find_first_not_of(' ', wordEnd);
    size_t valueEnd = line.find_last_not_of(' ') + 1;
    std::string_view old = line.substr(valueStart, valueEnd - valueStart);
    bool quoted = needsQuotes || (old.size() >= 2 && old.front() == '"' && old.back() == '"');
    return std::string(line.substr(0, valueStart)) + (quoted ? "\"" + value + "\"" : value) +
           std::string(line.substr(valueEnd));
}

// Quotes keep what reading would trim or unquote.
bool NeedsQuotes(const std::string& value) {
    return value.empty() || value.front() == ' ' || value.back() == ' ' || value.front() == '"' ||
           value.back() == '"';
}

// A text's comma-parted fields, trimmed, with the text between them as written.
struct Fields {
    // Both lists are views into the text given to FieldsOf, so they hold only as long as that text
    // does. There is one separator fewer than there are fields, and separator k stands between
    // fields k and k + 1.
    std::vector<std::string_view> fields;
    std::vector<std::string_view> separators;
};

Fields FieldsOf(std::string_view text) {
    Fields parts;
    size_t start = 0;
    while (true) {
        size_t comma = std::min(text.find(',', start), text.size());
        std::string_view field = Trim(text.substr(start, comma - start));
        // Empty fields are dropped and their commas fall into the separator: "R2 ,, 3" gives the
        // fields R2 and 3 with " ,, " between them. The pointer subtraction works because both
        // fields are views of the same text.
        if (!field.empty()) {
            if (!parts.fields.empty()) {
                const char* end = parts.fields.back().data() + parts.fields.back().size();
                parts.separators.emplace_back(end, static_cast<size_t>(field.data() - end));
            }
            parts.fields.push_back(field);
        }
        if (comma == text.size()) return parts;
        start = comma + 1;
    }
}

bool IsBareRun(std::string_view field) {
    // A field of nothing but zeros stands for an empty line and not for a run, so "0" is refused
    // while "10" passes.
    return !field.empty() && IsAsciiDigit(field.front()) &&
           field.find_first_not_of('0') != std::string_view::npos;
}

std::string LowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Whether a text's letters are all lower case; nothing when it has none.
std::optional<bool> LettersLower(std::string_view text) {
    bool upper = std::ranges::any_of(text, [](char c) { return c >= 'A' && c <= 'Z'; });
    bool lower = std::ranges::any_of(text, [](char c) { return c >= 'a' && c <= 'z'; });
    if (!upper && !lower) return std::nullopt;
    // Mixed case counts as not lower: "r2, R3" gives false, "r2, 3" gives true, and "2, 3" gives
    // nothing, which lets callers go on to another line for the answer.
    return !upper;
}

// The first of each pair is the label by which a credit is looked up and by which a note names it;
// the second is the keyword that starts a new credit line.
constexpr std::pair<std::string_view, std::string_view> kCreditKeywords[] = {
    {"author", "By"},     {"copyright", "Copyright"},     {"license", "License"},
    {"source", "Source"}, {"description", "Description"},
};

// Rewrites the lines of a description that say what changed.
class Patcher {
  public:
    Patcher(std::string_view original, const Description& read, const Puzzle& edited)
        : lines_(original), read_(read), old_(read.puzzle), new_(edited) {
        // The order matters: FileWritesFirstColourBare reads firstColourChanged_. Both style
        // fields are taken here, before any edit, so they describe the file as it was. front()
        // needs a colour in both puzzles.
        firstColourChanged_ =
            UpperCase(old_.colours.front().code) != UpperCase(new_.colours.front().code);
        fileBare_ = FileWritesFirstColourBare();
        std::tie(fileSeparator_, fileLower_) = FileHintStyle();
    }

    std::string Patched() {
        // Each step names lines by their numbers in the original and does not allow for what
        // earlier steps inserted or removed, so LineEdits must keep those numbers valid until
        // Joined. Columns come before rows because a section the file lacks is appended at the
        // end, and the two must land in that order.
        PatchTexts();
        PatchColours();
        PatchAxis(Axis::Columns);
        PatchAxis(Axis::Rows);
        PatchCredits();
        PatchNotes();
        return lines_.Joined();
    }

  private:
    int FirstSizeLine() const { return std::min(old_.sourceLines.width, old_.sourceLines.height); }

    // Whether the file writes its keywords in lower case, as its WIDTH line shows.
    bool KeywordsLower() const {
        std::string_view line = Trim(lines_.Text(old_.sourceLines.width));
        // A line without letters gives no answer, which is not equal to true, so keywords then
        // come out in upper case.
        return LettersLower(line.substr(0, line.find(' '))) == true;
    }

    std::string Keyword(std::string_view keyword) const {
        return KeywordsLower() ? LowerCase(std::string(keyword)) : std::string(keyword);
    }

    void PatchValue(int line, const std::string& before, const std::string& after,
                    std::string_view keyword, bool quotes) {
        if (before == after) return;
        // A line number of 0 means that the file has no such line. Otherwise the value is changed
        // in place, and an emptied title leaves a pair of quotes behind rather than a bare
        // keyword.
        if (line != 0) {
            lines_.Replace(line, WithValue(lines_.Text(line), after, quotes && NeedsQuotes(after)));
            return;
        }
        std::string text =
            Keyword(keyword) + " " + (NeedsQuotes(after) ? "\"" + after + "\"" : after);
        // A new number goes under the title where the file has one; other new lines go above the
        // size lines.
        if (keyword == "NUMBER" && old_.sourceLines.title != 0) {
            lines_.InsertAfter(old_.sourceLines.title, std::move(text));
        } else {
            lines_.InsertBefore(FirstSizeLine(), std::move(text));
        }
    }

    void PatchTexts() {
        const SourceLines& at = old_.sourceLines;
        PatchValue(at.title, old_.title, new_.title, "TITLE", true);
        PatchValue(at.number, old_.number, new_.number, "NUMBER", true);
        PatchValue(at.width, std::to_string(old_.width), std::to_string(new_.width), "WIDTH",
                   false);
        PatchValue(at.height, std::to_string(old_.height), std::to_string(new_.height), "HEIGHT",
                   false);
    }

    // A colour line written as `model` (a line of the file) is, or as the first colour line.
    std::string ColourLine(const Colour& colour, int model) const {
        if (model == 0 && !old_.colours.empty()) model = old_.colours.front().sourceLine;
        std::string_view line = model == 0 ? std::string_view() : lines_.Text(model);
        size_t indent = IndentOf(line);
        size_t wordEnd = std::min(line.find(' ', indent), line.size());
        size_t codeStart = std::min(line.find_first_not_of(' ', wordEnd), line.size());
        size_t comma = line.find(',', codeStart);
        if (model == 0 || comma == std::string_view::npos) {
            return Keyword("COLOUR") + " " + colour.code + ", " + std::to_string(colour.rgb[0]) +
                   ", " + std::to_string(colour.rgb[1]) + ", " + std::to_string(colour.rgb[2]);
        }
        std::string_view code = Trim(line.substr(codeStart, comma - codeStart));
        size_t componentsStart = std::min(line.find_first_not_of(' ', comma + 1), line.size());
        std::string_view components = Trim(line.substr(componentsStart));
        // The code keeps the file's letter case when it is the same code. For colour B of 0, 0,
        // 255 modelled on "COLOUR  r,255, 0,0", the text up to the code is kept, r becomes B, the
        // "," after it stays, and ComponentsLike follows the two separators, giving "COLOUR  B,0,
        // 0,255".
        std::string written =
            UpperCase(code) == UpperCase(colour.code) ? std::string(code) : colour.code;
        std::string text = std::string(line.substr(0, codeStart)) + written +
                           std::string(line.substr(codeStart + code.size(),
                                                   componentsStart - codeStart - code.size()));
        return text + ComponentsLike(components, colour.rgb);
    }

    static std::string ComponentsLike(std::string_view model, const std::array<int16_t, 3>& rgb) {
        if (StartsWithKeyword(model, "0X")) {
            static constexpr char kUpper[] = "0123456789ABCDEF";
            static constexpr char kLower[] = "0123456789abcdef";
            // The case of the digits follows the model's; a model such as 000000 has no letters
            // and gets upper case.
            const char* digits = LettersLower(model.substr(2, 6)) == true ? kLower : kUpper;
            std::string text(model.substr(0, 2));
            for (int16_t part : rgb) {
                // Clamping keeps both digit indices within 0 to 15. A part of 200 gives 200 / 16 =
                // 12 and 200 % 16 = 8, so C8.
                int value = std::clamp<int>(part, 0, 255);
                text += digits[value / 16];
                text += digits[value % 16];
            }
            return text;
        }
        Fields parts = FieldsOf(model);
        std::string text = std::to_string(rgb[0]);
        for (size_t k = 1; k < 3; ++k) {
            // Separator k - 1 stands before component k; a model with too few of them is filled up
            // with ", ".
            text += (parts.separators.size() >= k ? std::string(parts.separators[k - 1]) : ", ") +
                    std::to_string(rgb[k]);
        }
        return text;
    }

    bool SameColour(const Colour& before, const Colour& after) const {
        return UpperCase(before.code) == UpperCase(after.code) && before.rgb == after.rgb;
    }

    void PatchColours() {
        const std::vector<Colour>& olds = old_.colours;
        const std::vector<Colour>& news = new_.colours;
        if (std::ranges::equal(
                olds, news, [&](const Colour& a, const Colour& b) { return SameColour(a, b); })) {
            return;
        }
        // The old colour was not written in the file, so there is no line to change and every
        // colour gets a new one below the size lines. All are inserted after the same line, so
        // LineEdits must keep repeated inserts there in the order of the calls, since the order of
        // colour lines gives the colours their numbers.
        if (olds.front().sourceLine == 0) {
            int after = std::max(old_.sourceLines.width, old_.sourceLines.height);
            for (const Colour& colour : news) lines_.InsertAfter(after, ColourLine(colour, 0));
            return;
        }
        std::vector<int> matched = MatchedColours();
        // Kept colours must stand in their old order for their lines to stay where they are. From
        // R, B to B, R the matches are 1, 0, which is not sorted, so the lines are rewritten by
        // position instead. New colours, at -1, have no old place and are left out of the test.
        if (!std::ranges::is_sorted(matched | std::views::filter([](int k) { return k >= 0; }))) {
            ReplaceColoursInTurn();
            return;
        }
        for (size_t k = 0; k < olds.size(); ++k) {
            if (std::ranges::find(matched, static_cast<int>(k)) == matched.end()) {
                lines_.Remove(olds[k].sourceLine);
            }
        }
        int before = olds.front().sourceLine;  // where new colours go until one is kept
        int after = 0;
        // From R, G, B to R, Y, B the matches are 0, -1, 2: G's line has been removed above, R
        // sets after to its line, Y goes in below it, and B keeps its own line. The line in before
        // may itself be one just removed, so it must still work as a place to insert.
        for (size_t k = 0; k < news.size(); ++k) {
            if (matched[k] < 0) {
                std::string text = ColourLine(news[k], 0);
                after == 0 ? lines_.InsertBefore(before, std::move(text))
                           : lines_.InsertAfter(after, std::move(text));
                continue;
            }
            const Colour& old = olds[static_cast<size_t>(matched[k])];
            after = old.sourceLine;
            if (old.rgb != news[k].rgb) lines_.Replace(after, ColourLine(news[k], after));
        }
    }

    // For each colour now, the colour of the same code it was, or -1.
    std::vector<int> MatchedColours() const {
        std::vector<int> matched;
        for (const Colour& colour : new_.colours) {
            auto found = std::ranges::find_if(old_.colours, [&](const Colour& old) {
                return UpperCase(old.code) == UpperCase(colour.code);
            });
            matched.push_back(
                found == old_.colours.end() ? -1 : static_cast<int>(found - old_.colours.begin()));
        }
        return matched;
    }

    // Colours put in another order: each colour line says the colour now at its place.
    void ReplaceColoursInTurn() {
        const std::vector<Colour>& olds = old_.colours;
        const std::vector<Colour>& news = new_.colours;
        // Places that both lists have are rewritten only where the colour differs, each in the
        // style of the line already there. Surplus old lines go, and surplus new colours follow
        // the last old line.
        for (size_t k = 0; k < std::max(olds.size(), news.size()); ++k) {
            if (k >= news.size()) {
                lines_.Remove(olds[k].sourceLine);
            } else if (k >= olds.size()) {
                lines_.InsertAfter(olds.back().sourceLine, ColourLine(news[k], 0));
            } else if (!SameColour(olds[k], news[k])) {
                lines_.Replace(olds[k].sourceLine, ColourLine(news[k], olds[k].sourceLine));
            }
        }
    }

    const std::vector<HintLine>& LinesOf(const Puzzle& puzzle, Axis axis) const {
        return axis == Axis::Columns ? puzzle.columns : puzzle.rows;
    }

    // Colour 1's runs are written bare when the first line that has some writes them so.
    bool FileWritesFirstColourBare() const {
        // A bare run means the first colour, so once another colour is first, bare runs would
        // change their meaning; from then on every run is written with its code.
        if (firstColourChanged_) return false;
        for (Axis axis : {Axis::Columns, Axis::Rows}) {
            for (const HintLine& line : LinesOf(old_, axis)) {
                if (!HasFirstColour(line) || line.sourceLine == 0) continue;
                return std::ranges::any_of(FieldsOf(lines_.Text(line.sourceLine)).fields,
                                           IsBareRun);
            }
        }
        // No hint line shows the habit. A file without colour lines has only its unwritten colour,
        // whose runs are then left bare; a file that names its colours gets codes.
        return old_.colours.front().sourceLine == 0;
    }

    static bool HasFirstColour(const HintLine& line) {
        return std::ranges::any_of(line.shownRuns(),
                                   [](const Run& run) { return run.colour == 1; });
    }

    // The first separator, and whether codes are lower case, of the file's hint lines.
    std::pair<std::string, std::optional<bool>> FileHintStyle() const {
        std::string separator;
        std::optional<bool> lower;
        for (Axis axis : {Axis::Columns, Axis::Rows}) {
            for (const HintLine& line : LinesOf(old_, axis)) {
                if (line.sourceLine == 0) continue;
                std::string_view text = lines_.Text(line.sourceLine);
                Fields parts = FieldsOf(text);
                // Separator and letter case are settled apart and may come from different lines:
                // with "3" first and "r2,1" next, the separator "," and the lower case both come
                // from the second line.
                if (separator.empty() && !parts.separators.empty()) {
                    separator = parts.separators.front();
                }
                if (!lower) lower = LettersLower(text);
            }
        }
        return {separator.empty() ? ", " : separator, lower};
    }

    // `line` written as the line `model` of the file is.
    std::string HintText(const HintLine& line, const HintLine& model) const {
        std::string_view text = lines_.Text(model.sourceLine);
        Fields parts = FieldsOf(text);
        std::string separator = fileSeparator_;
        std::optional<bool> lower = fileLower_;
        // The model line's own habits win over those of the whole file, which only fill in what
        // the line does not show.
        if (!parts.separators.empty()) separator = parts.separators.front();
        if (std::optional<bool> own = LettersLower(text)) lower = own;
        bool bare =
            !firstColourChanged_ &&
            (HasFirstColour(model) ? std::ranges::any_of(parts.fields, IsBareRun) : fileBare_);
        std::string runs;
        // With K as colour 1 and R as colour 2, the model "  r2 ,3" gives the separator " ,",
        // lower case and bare first runs, so the runs R4 and K1 come out as "  r4 ,1".
        for (const Run& run : line.shownRuns()) {
            if (!runs.empty()) runs += separator;
            std::string code = run.colour == 1 && bare ? "" : new_.colours[run.colour - 1].code;
            runs += (lower == true ? LowerCase(code) : code) + std::to_string(run.length);
        }
        // Trailing spaces are kept from end onwards. In a blank line end is 0 while the indent is
        // the whole line, and the maximum keeps those spaces from being copied twice.
        size_t end = text.find_last_not_of(' ') + 1;
        return std::string(text.substr(0, IndentOf(text))) + (runs.empty() ? "0" : runs) +
               std::string(text.substr(std::max(end, IndentOf(text))));
    }

    bool NeedsRewrite(const HintLine& before, const HintLine& after) const {
        // Each side is turned into codes with its own colours, so a line whose colours merely got
        // new numbers stays as it is.
        if (CodedRuns(before, old_) != CodedRuns(after, new_)) return true;
        // Equal runs can still need rewriting: where K was first and now R is, a bare 3 that meant
        // K3 would be read as R3, so HintText writes its code out.
        return firstColourChanged_ &&
               std::ranges::any_of(FieldsOf(lines_.Text(before.sourceLine)).fields, IsBareRun);
    }

    void PatchAxis(Axis axis) {
        const std::vector<HintLine>& olds = LinesOf(old_, axis);
        const std::vector<HintLine>& news = LinesOf(new_, axis);
        const SectionReading& reading =
            axis == Axis::Columns ? read_.columnsReading : read_.rowsReading;
        if (!reading.found) {
            AppendSection(axis);
            return;
        }
        // Lines are matched by position. When the second of five columns is deleted, lines two to
        // four are rewritten where they differ and the fifth is removed.
        size_t common = std::min(olds.size(), news.size());
        for (size_t k = 0; k < common; ++k) {
            if (NeedsRewrite(olds[k], news[k])) {
                lines_.Replace(olds[k].sourceLine, HintText(news[k], olds[k]));
            }
        }
        for (size_t k = common; k < olds.size(); ++k) lines_.Remove(olds[k].sourceLine);
        const HintLine& last = olds[common - 1];
        // Added lines all go below the last one both puzzles have, in its style; going from three
        // lines to five inserts the fourth and fifth after the third.
        for (size_t k = common; k < news.size(); ++k) {
            lines_.InsertAfter(last.sourceLine, HintText(news[k], last));
        }
    }

    // A section the file did not have, written after everything, as a description has them.
    void AppendSection(Axis axis) {
        const std::vector<HintLine>& news = LinesOf(new_, axis);
        // A section in which each line is empty is not written at all.
        if (std::ranges::all_of(news, [](const HintLine& line) { return line.runs.empty(); })) {
            return;
        }
        const std::vector<HintLine>& other =
            LinesOf(old_, axis == Axis::Columns ? Axis::Rows : Axis::Columns);
        lines_.Append(Keyword(axis == Axis::Columns ? "COLUMNS" : "ROWS"));
        for (const HintLine& line : news) {
            // The first hint line of the other section serves as the model where the file has one,
            // so that both sections look alike.
            lines_.Append(other.front().sourceLine != 0 ? HintText(line, other.front())
                                                        : DescriptionHint(line));
        }
    }

    std::string DescriptionHint(const HintLine& line) const {
        std::string runs;
        // With no line to imitate, each run is written with its code, even for the first colour.
        for (const Run& run : line.shownRuns()) {
            if (!runs.empty()) runs += ", ";
            runs += new_.colours[run.colour - 1].code + std::to_string(run.length);
        }
        return runs.empty() ? "0" : runs;
    }

    // The line the field was read from, and whether it is a note.
    std::pair<int, bool> CreditSource(std::string_view label) const {
        // The search runs from the end, so where several credit lines carry the label, the last
        // one is the line to change.
        auto found =
            std::ranges::find_if(read_.creditLines.rbegin(), read_.creditLines.rend(),
                                 [&](const CreditLine& line) { return line.label == label; });
        if (found != read_.creditLines.rend()) return {found->line, false};
        for (int line = 1; line <= lines_.LineCount(); ++line) {
            std::string_view text = Trim(lines_.Text(line));
            // Only the comments above everything else can hold credits; blank lines among them are
            // passed over, and the first other line ends the search.
            if (!text.empty() && text.front() != ';') break;
            if (NoteValueStart(text, label) != 0) return {line, true};
        }
        return {0, false};
    }

    // Where a note's value starts in its trimmed line, as TakeCreditNotes reads it, or 0.
    static size_t NoteValueStart(std::string_view text, std::string_view label) {
        if (text.empty()) return 0;
        size_t start = text.starts_with("; ") ? 2 : 1;
        std::string_view note = text.substr(start);
        // For the label source, "; source: web" has its note start at 2, and 6 letters and ": "
        // bring the value to 10. A label with nothing after it does not count, and 0 can mean none
        // because a value never starts at the semicolon.
        bool labelled = note.starts_with(label) && note.substr(label.size()).starts_with(": ") &&
                        note.size() > label.size() + 2;
        return labelled ? start + label.size() + 2 : 0;
    }

    int CreditAnchor() const {
        // A new credit goes below the last credit line, or else below the title or the number,
        // whichever is later; 0 tells the caller that the file has none of these.
        int after = 0;
        for (const CreditLine& line : read_.creditLines) after = std::max(after, line.line);
        if (after == 0) after = std::max(old_.sourceLines.title, old_.sourceLines.number);
        return after;
    }

    void PatchCredits() {
        Credits before = old_.credits;
        Credits after = WithCreditsTaken(new_).credits;
        for (auto [label, keyword] : kCreditKeywords) {
            const std::string& was = *CreditNamed(before, label);
            const std::string& is = *CreditNamed(after, label);
            if (was == is) continue;
            auto [line, note] = CreditSource(label);
            // A credit that became empty loses its line, whether note or credit line. One that was
            // empty before and has no line falls through to the last branch, which adds it.
            if (line != 0 && is.empty()) {
                lines_.Remove(line);
            } else if (line != 0 && note) {
                std::string_view text = lines_.Text(line);
                // NoteValueStart counts within the trimmed text, so the indent is added back. The
                // value is written without quotes, unlike on a credit line: "; source: web"
                // becomes "; source: book".
                size_t start = IndentOf(text) + NoteValueStart(Trim(text), label);
                lines_.Replace(line, std::string(text.substr(0, start)) + is);
            } else if (line != 0) {
                lines_.Replace(line, WithValue(lines_.Text(line), is, NeedsQuotes(is)));
            } else if (!is.empty()) {
                std::string text =
                    (KeywordsLower() ? LowerCase(std::string(keyword)) : std::string(keyword)) +
                    " " + (NeedsQuotes(is) ? "\"" + is + "\"" : is);
                int anchor = CreditAnchor();
                anchor == 0 ? lines_.InsertBefore(FirstSizeLine(), std::move(text))
                            : lines_.InsertAfter(anchor, std::move(text));
            }
        }
    }

    // The comment lines above everything else that are notes rather than credits, as the reader
    // takes them: each note's line.
    std::vector<int> PlainNoteLines() const {
        std::vector<int> lines;
        Credits taken = old_.credits;
        for (int line = 1; line <= lines_.LineCount(); ++line) {
            std::string_view text = Trim(lines_.Text(line));
            if (text.empty()) continue;
            if (text.front() != ';') break;
            // Each comment is handed to TakeCreditNotes alone, in a puzzle that holds only this
            // note and the credits so far. If the note is still there afterwards, it was not a
            // credit and its line is kept.
            Puzzle one;
            one.credits = taken;
            one.notes = {std::string(text.substr(text.starts_with("; ") ? 2 : 1))};
            TakeCreditNotes(one);
            if (!one.notes.empty()) lines.push_back(line);
            taken = one.credits;
        }
        return lines;
    }

    // Notes written as the author wrote them stay; of those that changed, only the lines between
    // the first and the last that differ are written anew, each as a comment at the top.
    void PatchNotes() {
        const std::vector<std::string> before = WithCreditsTaken(old_).notes;
        const std::vector<std::string> after = WithCreditsTaken(new_).notes;
        if (before == after) return;
        const std::vector<int> lines = PlainNoteLines();
        // Below, lines[k] is taken as the line of before[k], which holds only if the counts agree;
        // otherwise the notes in the file stay as they are.
        if (lines.size() != before.size()) return;
        size_t same = 0;
        while (same < before.size() && same < after.size() && before[same] == after[same]) ++same;
        size_t sameAtEnd = 0;
        // Adding same to the count keeps the two ends from overlapping: from a, a to a single a,
        // the first pair matches, nothing is left for the end, and the second line is removed.
        while (sameAtEnd + same < before.size() && sameAtEnd + same < after.size() &&
               before[before.size() - 1 - sameAtEnd] == after[after.size() - 1 - sameAtEnd]) {
            ++sameAtEnd;
        }
        // From a, b, c to a, x, y, c one note matches at each end, so goneEnd is 2: the line of b
        // is removed, and x and y are inserted in its place.
        const size_t goneEnd = before.size() - sameAtEnd;
        for (size_t k = same; k < goneEnd; ++k) lines_.Remove(lines[k]);
        for (size_t k = same; k < after.size() - sameAtEnd; ++k) {
            std::string note = "; " + after[k];
            // New notes go where the first removed one stood. If none was removed, they follow the
            // last note kept at the start, or else go above the first note, or at the top of a
            // file without notes.
            if (same < goneEnd) {
                lines_.InsertBefore(lines[same], std::move(note));
            } else if (same > 0) {
                lines_.InsertAfter(lines[same - 1], std::move(note));
            } else {
                lines_.InsertBefore(lines.empty() ? 1 : lines.front(), std::move(note));
            }
        }
    }

    LineEdits lines_;
    // These refer to objects of the caller, which must outlive the Patcher; old_ is the puzzle
    // inside read_.
    const Description& read_;
    const Puzzle& old_;
    const Puzzle& new_;
    bool firstColourChanged_ = false;
    bool fileBare_ = false;
    std::string fileSeparator_;
    std::optional<bool> fileLower_;
};

}  // namespace

std::string PatchedDescription(std::string_view original, const Puzzle& edited) {
    // Without an original there is nothing to patch, and Patcher needs at least one colour to
    // compare the first ones. Such puzzles, and those that WritesOwnCodes turns down, are written
    // from scratch.
    if (original.empty() || edited.colours.empty() || edited.width < 1 || edited.height < 1 ||
        !WritesOwnCodes(edited)) {
        return DescriptionText(edited);
    }
    std::optional<Description> read = ReadQuietly(original, edited.source);
    if (!read) return DescriptionText(edited);
    std::string patched = Patcher(original, *read, edited).Patched();
    std::optional<Description> back = ReadQuietly(patched, edited.source);
    // A patch is kept only if it reads back as the edited puzzle, so an edit that the line changes
    // could not express costs the file's layout but not its content.
    if (!back || MeaningOf(back->puzzle) != MeaningOf(edited)) return DescriptionText(edited);
    return patched;
}

}  // namespace hintloom
