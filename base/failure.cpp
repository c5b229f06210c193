#include "base/failure.h"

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

namespace {

std::string Located(const std::string& file, int line, const std::string& reason) {
    std::string where = line > 0 ? file + ":" + std::to_string(line) : file;
    return Printable(where) + ": " + reason;
}

}  // namespace

Failure::Failure(std::string file, int line, std::string reason)
    : std::runtime_error(Located(file, line, Printable(reason))),
      file_(std::move(file)),
      line_(line),
      reason_(Printable(reason)) {}

}  // namespace hintloom
