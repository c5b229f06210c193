#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/file_identity.h"

namespace hintloom {

// Bounds that no description or puzzle text comes near, so that whatever file is handed over,
// memory and time stay bounded: a file, one held in memory because it came from a stream
// (standard input, a pipe, a device), and one line.
inline constexpr uint64_t kMaxSourceBytes = uint64_t{1} << 30;
inline constexpr size_t kMaxStreamedSourceBytes = size_t{64} << 20;
inline constexpr size_t kMaxLineBytes = size_t{1} << 20;
// How messages name standard input, whichever command reads it.
inline constexpr const char* kStandardInputName = "<stdin>";

// A Failure naming `name` when a file holds more than kMaxSourceBytes.
void RequireSourceSize(uint64_t size, const std::string& name);

// Where a text read in passes comes from: a description, or a .non, .g or XML file. A large
// regular file is reopened for every pass; a small one,
// and anything else (standard input, a pipe, a device), is read once, up to a limit, and the passes
// run over that copy.
class TextSource {
  public:
    // Copies a small regular file, or any file that is not a regular file, into memory right
    // away; fails if something that is not a regular file cannot be read.
    static TextSource FromPath(const std::filesystem::path& path);
    // Named kStandardInputName in messages.
    static TextSource FromStandardInput();
    static TextSource FromText(std::string name, std::string bytes);

    // How failures name this text.
    const std::string& name() const { return name_; }
    // The regular file it was read from, or empty.
    const std::filesystem::path& path() const { return path_; }
    // Whether the passes read text() rather than reopen path().
    bool HoldsText() const { return text_ != nullptr; }
    const std::string& text() const { return *text_; }
    // How many bytes it held when it was first looked at.
    uint64_t size() const { return size_; }
    // The file it was read from, to refuse writing over it by any name; nothing for a text.
    const std::optional<FileIdentity>& identity() const { return identity_; }

  private:
    std::string name_;
    std::filesystem::path path_;
    std::shared_ptr<const std::string> text_;
    uint64_t size_ = 0;
    std::optional<FileIdentity> identity_;
};

// Up to `count` bytes from the start of `source`, for telling its format by its content; read from
// its file when it holds no text. A Failure when that file cannot be opened or read.
std::string FirstBytes(const TextSource& source, size_t count);

}  // namespace hintloom
