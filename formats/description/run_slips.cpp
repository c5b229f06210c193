#include "formats/description/run_slips.h"

#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "formats/description/slips.h"

namespace hintloom {

namespace {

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

}  // namespace

std::string WhyRunUnreadable(std::string_view run, std::string_view lengthText, size_t colour,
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

}  // namespace hintloom
