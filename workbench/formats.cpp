#include "workbench/formats.h"

#include <algorithm>

#include "base/image_signature.h"
#include "formats/char_grid/char_grid.h"
#include "formats/description/writer.h"
#include "formats/g/g_reader.h"
#include "formats/g/g_writer.h"
#include "formats/non/non_reader.h"
#include "formats/non/non_writer.h"
#include "formats/pattern/pattern_writer.h"
#include "formats/xml/xml_reader.h"
#include "formats/xml/xml_writer.h"
#include "workbench/image_files.h"
#include "workbench/solved_picture.h"

namespace hintloom {

namespace {

std::vector<ImportedPuzzle> ReadImageWith(const TextSource& source, const ImportOptions& options) {
    return {ReadImagePuzzle(source, options.mostColours).imported};
}

std::vector<ImportedPuzzle> ReadImage(const TextSource& source) {
    return ReadImageWith(source, {});
}

// Told apart by content in this order; .non, which has no mark of its own, when none matches.
const ImportFormat kImportFormats[] = {
    {"picture", StartsAsImage, ReadImage, "a picture", ReadImageWith},
    {"xml", LooksLikeXml, ReadXmlFile, "an XML file"},
    {"g", LooksLikeG, ReadGFile, "a .g file"},
    {"non", nullptr, ReadNonFile, "a .non file"},
    // Any text may be a character picture, so it is read only when named.
    {"char-grid", nullptr, ReadCharGridFile, "a character picture"},
};

const ExportDialect kNonDialects[] = {{"nonny", NonnyNonText}};

const ExportFormat kExportFormats[] = {
    {"description", "txt", "a description", DescriptionText},
    {"non", "non", "a .non file", NonText, kNonDialects},
    {"xml", "xml", "an XML file", XmlText},
    {"g", "g", "a .g file", GText},
    {"char-grid", "grid.txt", "a character picture", nullptr, {}, CharGridOfSolution},
    {"pattern", "pattern.txt", "a Pattern game ID", PatternGameId},
    {"png", "png", "a PNG picture", nullptr, {}, PngOfSolution},
    {"html", "html", "a web page", nullptr, {}, HtmlPageOfSolution},
};

template <typename Format, size_t N>
const Format& Named(const Format (&formats)[N], const std::string& name) {
    return *std::ranges::find_if(formats, [&](const Format& f) { return f.name == name; });
}

template <typename Format, size_t N>
std::vector<std::string> NamesOf(const Format (&formats)[N]) {
    std::vector<std::string> names;
    for (const Format& format : formats) names.emplace_back(format.name);
    return names;
}

}  // namespace

std::vector<std::string> ImportFormatNames() {
    std::vector<std::string> names = NamesOf(kImportFormats);
    names.emplace_back("auto");
    return names;
}

std::vector<std::string> ExportFormatNames() { return NamesOf(kExportFormats); }

std::vector<ImportedPuzzle> ReadImport(const ImportFormat& format, const TextSource& source,
                                       const ImportOptions& options) {
    return format.readWith != nullptr ? format.readWith(source, options) : format.read(source);
}

std::string WriteExport(const ExportFormat& format, const Puzzle& puzzle,
                        std::chrono::milliseconds timeLimit, const Remedies& remedies) {
    return format.solves() ? format.writeSolved(puzzle, timeLimit, remedies) : format.write(puzzle);
}

std::string FileOfFormat(const ImportFormat& format) {
    return format.what != nullptr ? format.what : "a " + std::string(format.name) + " file";
}

const ImportFormat* MarkedImportFormat(std::string_view text) {
    auto found = std::ranges::find_if(kImportFormats, [&](const ImportFormat& format) {
        return format.looksLike != nullptr && format.looksLike(text);
    });
    return found != std::end(kImportFormats) ? &*found : nullptr;
}

const ImportFormat& ImportFormatFor(const std::string& name, std::string_view text) {
    if (name != "auto") return Named(kImportFormats, name);
    const ImportFormat* marked = MarkedImportFormat(text);
    return marked != nullptr ? *marked : Named(kImportFormats, "non");
}

const ImportFormat& UnmarkedImportFormat() { return Named(kImportFormats, "non"); }

const ExportFormat& ExportFormatNamed(const std::string& name) {
    return Named(kExportFormats, name);
}

std::vector<std::string> ExportDialectNames() {
    std::vector<std::string> names;
    for (const ExportFormat& format : kExportFormats) {
        for (const ExportDialect& dialect : format.dialects) names.emplace_back(dialect.name);
    }
    return names;
}

const ExportDialect* DialectNamed(const ExportFormat& format, const std::string& name) {
    auto found = std::ranges::find_if(format.dialects,
                                      [&](const ExportDialect& d) { return d.name == name; });
    return found != format.dialects.end() ? &*found : nullptr;
}

}  // namespace hintloom
