#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/source.h"
#include "formats/common/imported.h"

namespace hintloom {

// A format import reads: how its content is told from the others, and its reader.
struct ImportFormat {
    const char* name;
    bool (*looksLike)(std::string_view text);
    std::vector<ImportedPuzzle> (*read)(const DescriptionSource& source);
};

// A format export writes, and the extension its files take.
struct ExportFormat {
    const char* name;
    const char* extension;
    const char* what;  // for messages: "a description"
    std::string (*write)(const Puzzle& puzzle);
};

// The names --from takes: every import format, and "auto".
std::vector<std::string> ImportFormatNames();
std::vector<std::string> ExportFormatNames();

// The format named `name`, or for "auto" the first whose content `text` looks like (.non when
// none does, since it has no mark of its own).
const ImportFormat& ImportFormatFor(const std::string& name, std::string_view text);
const ExportFormat& ExportFormatNamed(const std::string& name);

}  // namespace hintloom
