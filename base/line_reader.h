#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/source.h"

namespace hintloom {

// Where a failure found while reading a line points.
struct LineContext {
    const std::string& file;
    int line;
};

// What a reader does with a UTF-8 byte-order mark at the start of the first line, which editors
// on Windows write. A description keeps it, since its lines are bytes taken as they are (its
// reader warns of the mark instead); the other formats read text, of which the mark is no part.
enum class ByteOrderMark { Kept, Skipped };

// Reads a text line by line. CR LF, a lone CR and a lone LF each end a line and belong to
// none; the end of the file ends the last line, and a final line end adds no empty line. A line
// longer than kMaxLineBytes is a failure, so the buffer never holds more than twice that.
class LineReader {
  public:
    explicit LineReader(const TextSource& source, ByteOrderMark mark = ByteOrderMark::Kept);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool AtEnd();
    // The next line, valid until the next call; a Failure when the reader is at the end.
    std::string_view ReadLine();
    // Number of the line last read, counted from 1.
    int LineNumber() const { return line_; }
    const std::string& name() const { return name_; }

  private:
    // Makes room and reads more of the file; false once the file has ended.
    bool Refill();
    // Counts the line and takes off the byte-order mark where it is skipped.
    std::string_view Counted(std::string_view line);
    [[noreturn]] void RefuseLongLine() const;

    std::string name_;
    int fd_ = -1;
    std::vector<char> buffer_;
    const char* data_ = nullptr;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool eof_ = true;
    int line_ = 0;
    ByteOrderMark mark_;
    uint64_t bytesRead_ = 0;
};

// The line reader as the description reader names it.
using DescriptionLineReader = LineReader;

}  // namespace hintloom
