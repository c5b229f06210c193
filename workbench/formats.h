#pragma once

#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/source.h"
#include "formats/common/imported.h"
#include "workbench/remedies.h"

namespace hintloom {

// Enough to tell a .g file by its first mark after a long comment, and few enough to read at once.
inline constexpr size_t kFormatSignBytes = size_t{1} << 20;

// What import may be asked of beyond the format: how many colours a picture keeps.
struct ImportOptions {
    int mostColours = kMaxColours;
};

// A format import reads: how its content is told from the others, and its reader.
struct ImportFormat {
    const char* name;
    bool (*looksLike)(std::string_view text);
    std::vector<ImportedPuzzle> (*read)(const TextSource& source);
    const char* what = nullptr;  // for messages: "an XML file"; "a NAME file" when left out
    // For a format that takes ImportOptions, its reader with them.
    std::vector<ImportedPuzzle> (*readWith)(const TextSource& source,
                                            const ImportOptions& options) = nullptr;
};

// What `format` reads of `source`, with `options` where it takes them.
std::vector<ImportedPuzzle> ReadImport(const ImportFormat& format, const TextSource& source,
                                       const ImportOptions& options);

// How messages call a file of `format`.
std::string FileOfFormat(const ImportFormat& format);

// Another way of writing a format, for the readers that want it.
struct ExportDialect {
    const char* name;
    std::string (*write)(const Puzzle& puzzle);
};

// A format export writes, and the extension its files take.
struct ExportFormat {
    const char* name;
    const char* extension;
    const char* what;                            // for messages: "a description"
    std::string (*write)(const Puzzle& puzzle);  // null for a format that solves
    std::span<const ExportDialect> dialects = {};
    // For a format that holds the picture rather than the hints: its writer, which solves the
    // hints within the time given.
    std::string (*writeSolved)(const Puzzle& puzzle, std::chrono::milliseconds timeLimit,
                               const Remedies& remedies) = nullptr;

    bool solves() const { return writeSolved != nullptr; }
};

// What `format` writes of `puzzle`, solved within `timeLimit` where the format solves; why there is
// nothing to write is said with the front end's `remedies`.
std::string WriteExport(const ExportFormat& format, const Puzzle& puzzle,
                        std::chrono::milliseconds timeLimit, const Remedies& remedies);

// The names --from takes: every import format, and "auto".
std::vector<std::string> ImportFormatNames();
std::vector<std::string> ExportFormatNames();

// The format named `name`, or for "auto" the first whose content `text` looks like (.non when
// none does, since it has no mark of its own).
const ImportFormat& ImportFormatFor(const std::string& name, std::string_view text);
const ExportFormat& ExportFormatNamed(const std::string& name);

// The names --dialect takes: every export format's dialects.
std::vector<std::string> ExportDialectNames();

// The dialect of `format` named `name`, or none where it has no such dialect.
const ExportDialect* DialectNamed(const ExportFormat& format, const std::string& name);

// The format of files without a mark of their own, tried when a file reads as no description.
const ImportFormat& UnmarkedImportFormat();

// The format whose own mark `text` shows, or none: a description, like a .non file, has no mark.
const ImportFormat* MarkedImportFormat(std::string_view text);

}  // namespace hintloom
