#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace hintloom {

// `text` with every control character but the tab shown as \xNN, fit for one line of a message.
std::string Printable(const std::string& text);

// A message quotes at most this many bytes of a token, so that a megabyte line still makes a short
// message that a terminal or a message box shows at once.
inline constexpr size_t kMostQuotedBytes = 40;

// No file has a longer path, so a name is cut only where it can name no file.
inline constexpr size_t kLongestPathBytes = 4096;

// `token` as a message shows it: whole when short, else cut and ended with "...".
std::string Clipped(std::string_view token, size_t most = kMostQuotedBytes);

// Clipped(token) between single quotes.
std::string Quoted(std::string_view token);

// `text` with every word between spaces clipped, for a message worded elsewhere.
std::string ClippedWords(std::string_view text);

// Every failure of a conversion or a dump: which file, which line (0 where no line applies), for
// formats that place things within a line the column (0 where none applies), and a reason an author
// can act on (control characters shown as \xNN). what() shows the file's name as Clipped to
// kLongestPathBytes. Only the front ends catch it.
class Failure : public std::runtime_error {
  public:
    Failure(std::string file, int line, int column, std::string reason);
    Failure(std::string file, int line, std::string reason)
        : Failure(std::move(file), line, 0, std::move(reason)) {}
    Failure(std::string file, std::string reason)
        : Failure(std::move(file), 0, 0, std::move(reason)) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    int column() const { return column_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string file_;
    int line_;
    int column_;
    std::string reason_;
};

}  // namespace hintloom
