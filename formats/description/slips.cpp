#include "formats/description/slips.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/failure.h"
#include "base/text.h"
#include "formats/description/keywords.h"

namespace hintloom {

namespace {

// English words this close to a keyword start notes often enough that they are no slip.
constexpr std::string_view kCommonWords[] = {"WITH", "EIGHT", "WEIGHT", "WIDE", "TITLES"};

constexpr size_t kLongestWord = 12;

// Edits (insertions, deletions, substitutions and swaps of neighbours) from one word to the other.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::array<std::array<size_t, kLongestWord + 1>, kLongestWord + 1> d{};
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// Two edits are allowed only for long keywords: short words two edits from a short keyword are
// mostly other words.
std::optional<std::string_view> NearestKeyword(const std::string& word) {
    if (word.size() < 3 || word.size() > kLongestWord ||
        std::ranges::find(kCommonWords, word) != std::end(kCommonWords)) {
        return std::nullopt;
    }
    std::optional<std::string_view> nearest;
    size_t best = 3;
    auto consider = [&](std::string_view keyword) {
        size_t allowed = keyword.size() >= 6 && word.size() >= 5 ? 2 : 1;
        size_t distance = EditDistance(word, keyword);
        if (distance <= allowed && distance < best) {
            best = distance;
            nearest = keyword;
        }
    };
    for (std::string_view keyword : kValueKeywords) consider(keyword);
    for (std::string_view keyword : kSectionKeywords) consider(keyword);
    return nearest;
}

// "'WIDHT' is not a keyword (did you mean WIDTH?)", naming the line's first word as written.
std::string NotAKeyword(std::string_view line, const std::string& meant) {
    return Quoted(line.substr(0, line.find(' '))) + " is not a keyword (did you mean " + meant +
           "?)";
}

KeywordSlip Slip(int line, std::string_view keyword, std::string message) {
    return {line, std::string(keyword), std::move(message)};
}

}  // namespace

// Every line of a description passes here, hint lines too, so nothing is copied until a word
// looks like a keyword.
std::optional<KeywordSlip> FindKeywordSlip(std::string_view line, int lineNumber) {
    if (line.empty() || !IsAsciiLetter(line.front())) return std::nullopt;
    std::string_view word = line.substr(0, line.find(' '));
    for (std::string_view keyword : kSectionKeywords) {
        if (StartsWithKeyword(word, keyword)) return std::nullopt;  // a section header
    }
    for (std::string_view keyword : kValueKeywords) {
        if (!StartsWithKeyword(word, keyword)) continue;
        if (word.size() == keyword.size()) {
            return Slip(lineNumber, keyword,
                        std::string(keyword) + " has no value, so the line is skipped; write " +
                            std::string(keyword) + ", a space and its value");
        }
        if (IsAsciiLetter(word[keyword.size()])) continue;
        std::string_view rest = line.substr(keyword.size());
        if (rest.front() == '\t') {
            return Slip(lineNumber, keyword,
                        std::string(keyword) +
                            " is parted from its value by a tab, so the line is skipped; put a "
                            "space after " +
                            std::string(keyword));
        }
        std::string_view value =
            Trim(rest.substr(std::min(rest.find_first_not_of(":="), rest.size())));
        // The line's quote shows a long value already.
        std::string meant =
            std::string(keyword) + (value.empty()                     ? ""
                                    : value.size() > kMostQuotedBytes ? ", a space and the value"
                                                                      : " " + std::string(value));
        return Slip(lineNumber, keyword, NotAKeyword(line, meant));
    }
    if (!std::ranges::all_of(word, IsAsciiLetter)) return std::nullopt;
    std::optional<std::string_view> keyword = NearestKeyword(UpperCase(word));
    if (!keyword) return std::nullopt;
    return Slip(lineNumber, *keyword, NotAKeyword(line, std::string(*keyword)));
}

bool HasFraction(std::string_view number) { return number.find('.') != std::string_view::npos; }

}  // namespace hintloom
