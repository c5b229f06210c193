#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "render/render.h"
#include "studio/drawing.h"

namespace hintloom {

// A drawing read from a file, and what the reader should know about it.
struct OpenedDrawing {
    Drawing drawing;
    std::vector<uint8_t> ambiguous;  // as GridMarks::ambiguous, when there are several pictures
    std::string notice;              // empty when the hints gave one picture or the file its own
};

// A description, puzzle file, .non, XML or .g file or a pixel picture, told by its content. The
// picture is the file's own where it gives one (a pixel picture, a .non or XML goal), else what
// its hints are solved into. A Failure when it cannot be read.
OpenedDrawing OpenDrawing(const std::filesystem::path& path);

// The file's bytes when it reads as a description, which saving may write over and patches; empty
// when it does not.
std::string DescriptionBytes(const std::filesystem::path& path);

// The picture a puzzle's hints give: the first found, or what line logic decides when none is.
OpenedDrawing DrawingOfHints(Puzzle puzzle);

// The backup kept of a file that Hintloom did not write before it is first written over.
std::filesystem::path BackupPath(const std::filesystem::path& path);

// Writes the drawing as a description, safely, and returns the text written: `original`, the
// description it was read from (empty for none), with only the lines the edits changed written
// anew. With `keepBackup` the file there before is first copied to its backup, unless it reads as
// what Hintloom writes. Failure leaves both as they were.
std::string SaveDescription(const Drawing& drawing, const std::filesystem::path& path,
                            std::string_view original, bool keepBackup);

// The sheet of `written`, the drawing's puzzle as written: its clues, or with `solution` its
// picture too.
Sheet SheetOf(const Puzzle& written, const Drawing& drawing, bool solution);

// What the drawing can be exported as, besides the description it is saved as, in the Export
// menu's order: the puzzle file, a format of export's own table, or the clue sheet or solution in
// any of the renderer's image formats. A new export is a row here.
struct ExportChoice {
    const char* format;    // "tsq", a name of ExportFormatNames(), "sheet" or "solution"
    const char* menuText;  // in the Export menu
    const char* title;     // of the Save dialog
    const char* filter;    // of the Save dialog; none for an image, which takes kImageFormats
};
inline constexpr ExportChoice kExports[] = {
    {"tsq", "&Puzzle file (.tsq)…", "Export a puzzle file", "Puzzle files (*.tsq)"},
    {"non", ".&non file…", "Export a .non file", ".non files (*.non)"},
    {"xml", "&XML file…", "Export an XML file", "XML files (*.xml)"},
    {"g", ".&g file…", "Export a .g file", ".g files (*.g)"},
    {"html", "&Web page to play (.html)…", "Export a web page that plays the puzzle",
     "Web pages (*.html)"},
    {"sheet", "&Clue sheet image…", "Export the clue sheet", nullptr},
    {"solution", "&Solution image…", "Export the solution", nullptr},
};

// The row of kExports for `format`.
const ExportChoice& ExportNamed(std::string_view format);

// The extension an export's file takes: the format's own, for an image PNG's.
const char* ExtensionOf(const ExportChoice& choice);

// The bytes of an export: the puzzle file exactly as `convert` makes it from the saved
// description, the other formats as `export` writes them, the sheet or solution as `render` draws
// them in `image`'s format.
std::string ExportBytes(const Drawing& drawing, const ExportChoice& choice, ImageFormat image);
void Export(const Drawing& drawing, const ExportChoice& choice, ImageFormat image,
            const std::filesystem::path& path);

}  // namespace hintloom
