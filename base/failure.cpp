#include "base/failure.h"

#include <algorithm>

namespace hintloom {

// Reasons quote the description's own bytes and names may hold anything; a control character
// would garble or split the one line an author reads, so it is shown as \xNN. Tabs stay.
std::string Printable(const std::string& text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string shown;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
            shown += "\\x";
            shown += kHexDigits[byte >> 4];
            shown += kHexDigits[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string Clipped(std::string_view token, size_t most) {
    if (token.size() <= most) return std::string(token);
    // Not within a UTF-8 character; a Windows-1252 token loses at most three bytes more.
    size_t cut = most;
    auto continues = [&](size_t at) {
        return (static_cast<unsigned char>(token[at]) & 0xC0) == 0x80;
    };
    for (size_t back = 0; back < 3 && continues(cut); ++back) --cut;
    return std::string(token.substr(0, cut)) + "...";
}

std::string Quoted(std::string_view token) { return "'" + Clipped(token) + "'"; }

namespace {

// A clipped word keeps the quotes and stops that close it.
std::string ClippedWord(std::string_view word) {
    size_t end = word.find_last_not_of("'\".,;:)");
    size_t kept = end == std::string_view::npos ? 0 : end + 1;
    return Clipped(word.substr(0, kept)) + std::string(word.substr(kept));
}

// FILE, FILE:LINE or FILE:LINE:COLUMN, as compilers and editors read a place.
std::string Located(const std::string& file, int line, int column, const std::string& reason) {
    std::string where = Clipped(file, kLongestPathBytes);
    if (line > 0) where += ":" + std::to_string(line);
    if (line > 0 && column > 0) where += ":" + std::to_string(column);
    return Printable(where) + ": " + reason;
}

}  // namespace

std::string ClippedWords(std::string_view text) {
    std::string clipped;
    for (size_t at = 0; at <= text.size();) {
        size_t space = std::min(text.find(' ', at), text.size());
        clipped += ClippedWord(text.substr(at, space - at));
        if (space < text.size()) clipped += ' ';
        at = space + 1;
    }
    return clipped;
}

Failure::Failure(std::string file, int line, int column, std::string reason)
    : std::runtime_error(Located(file, line, column, Printable(reason))),
      file_(std::move(file)),
      line_(line),
      column_(column),
      reason_(Printable(reason)) {}

}  // namespace hintloom
