/*
 * Pins down the exact text of failure messages: how the place is put before the reason, how
 * unprintable bytes are escaped, and where long tokens and paths are cut. Most cases are tables of
 * input and expected text, with lengths on both sides of each limit.
 */
#include "base/failure.h"

#include <gtest/gtest.h>

namespace hintloom {
namespace {

TEST(Failure, PlacesTheReasonAtTheFileLineAndColumnThatApply) {
    const std::pair<Failure, std::string> cases[] = {
        {Failure("cat.xml", "is empty"), "cat.xml: is empty"},
        {Failure("cat.xml", 7, "no width"), "cat.xml:7: no width"},
        {Failure("cat.xml", 7, 12, "'x' is not a number"), "cat.xml:7:12: 'x' is not a number"},
        // A column means nothing without its line.
        {Failure("cat.xml", 0, 12, "is empty"), "cat.xml: is empty"},
        {Failure("c\nt.xml", 1, 2, "bad \x01"), "c\\x0At.xml:1:2: bad \\x01"},
    };
    for (const auto& [failure, text] : cases) EXPECT_EQ(failure.what(), text);
    Failure placed("cat.xml", 7, 12, "why");
    // The parts stay available separately from the joined text; ReadSection, for one, takes just
    // the column and reason.
    EXPECT_EQ(std::make_tuple(placed.file(), placed.line(), placed.column(), placed.reason()),
              std::make_tuple(std::string("cat.xml"), 7, 12, std::string("why")));
}

TEST(Failure, QuotesAFewDozenBytesOfALongTokenAndShowsTheCut) {
    const std::string forty(40, 'Q');
    const std::pair<std::string, std::string> cases[] = {
        {"", "''"},
        {"WIDHT", "'WIDHT'"},
        {forty, "'" + forty + "'"},
        {forty + "R", "'" + forty + "...'"},
        {std::string(900'000, 'Q'), "'" + forty + "...'"},
        // Not within a UTF-8 character: 39 bytes, then the two of an e acute across the cut.
        {std::string(39, 'a') + "\xC3\xA9"
                                "b",
         "'" + std::string(39, 'a') + "...'"},
    };
    // The limit is 40 bytes: exactly 40 stay whole and a 41st brings the dots. In the last case a
    // cut at 40 would split the two-byte character, so it falls back to 39.
    for (const auto& [token, quoted] : cases) EXPECT_EQ(Quoted(token), quoted);
    // Here the opening quote counts towards the 40 bytes, leaving 39 of the Qs. The closing quote,
    // and a full stop after it, survive the cut.
    EXPECT_EQ(ClippedWords("Unknown option '" + forty + "xyz' given"),
              "Unknown option '" + std::string(39, 'Q') + "...' given");
    EXPECT_EQ(ClippedWords("Unknown option '" + forty + "xyz'."),
              "Unknown option '" + std::string(39, 'Q') + "...'.");
    EXPECT_EQ(ClippedWords(" two  spaces "), " two  spaces ");
    // A name is cut only where no file could have it.
    const std::string path(kLongestPathBytes, 'p');
    EXPECT_EQ(Failure(path, "is empty").what(), path + ": is empty");
    // One byte over the limit is enough to cut the path, and the dots are added after the bytes
    // kept.
    EXPECT_EQ(Failure(path + "p", "is empty").what(),
              path.substr(0, kLongestPathBytes) + "...: is empty");
}

}  // namespace
}  // namespace hintloom
