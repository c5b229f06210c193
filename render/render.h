#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/puzzle.h"

namespace hintloom {

// Printable pictures of a puzzle: its clue sheet, its solution, or the grid as line logic leaves
// it, as the bytes of a PNG, SVG or PDF file. The caller works the squares out; no I/O.

enum class ImageFormat { Png, Svg, Pdf };

// Every image format, by the name and extension its files take and what a file dialog calls them;
// PNG, the default, first.
struct ImageFormatName {
    ImageFormat format;
    const char* name;
    const char* what;
};
inline constexpr ImageFormatName kImageFormats[] = {{ImageFormat::Png, "png", "PNG image"},
                                                    {ImageFormat::Svg, "svg", "SVG image"},
                                                    {ImageFormat::Pdf, "pdf", "PDF document"}};

// The name, which is also the extension, of `format`.
inline const char* ExtensionOf(ImageFormat format) {
    for (const ImageFormatName& named : kImageFormats) {
        if (named.format == format) return named.name;
    }
    return kImageFormats[0].name;
}

// The format named `name` ("png", "svg", "pdf"), or none.
inline std::optional<ImageFormat> ImageFormatNamed(std::string_view name) {
    for (const ImageFormatName& format : kImageFormats) {
        if (name == format.name) return format.format;
    }
    return std::nullopt;
}
enum class Paper { A4, Letter, A3, A2, Tabloid };

// What the grid of a sheet shows.
enum class GridContent {
    Empty,      // the clue sheet: lines only
    Picture,    // every square filled in or left white
    LineLogic,  // the squares line logic decides, empty ones marked, open ones hatched
    Marks,      // a player's squares: filled ones, empty ones marked, open ones left white
};

// A square that line logic leaves open, in Sheet::squares.
inline constexpr uint8_t kOpenSquare = 0xFF;

// A column or row of the sheet, 0-based.
struct SheetLine {
    Axis axis = Axis::Columns;
    int index = 0;

    bool operator==(const SheetLine&) const = default;
};

struct Sheet {
    explicit Sheet(const Puzzle& drawn) : puzzle(drawn) {}

    const Puzzle& puzzle;
    GridContent content = GridContent::Empty;
    // For Picture and LineLogic: width * height, row-major; 0 empty, 1..9 a colour, or kOpenSquare.
    std::vector<uint8_t> squares;
    // Empty, or as `squares`: nonzero where a square gets an outline (those ambiguous in a puzzle
    // of several pictures).
    std::vector<uint8_t> outlined;
    std::string caption;  // under the grid, unless empty
    // Lines whose clues are highlighted and whose squares are framed: those that contradict each
    // other.
    std::vector<SheetLine> markedLines;
    bool titled = true;  // the title and number at the top
};

inline constexpr int kDefaultCellPixels = 20;

struct ImageOptions {
    ImageFormat format = ImageFormat::Png;
    int cellPixels = kDefaultCellPixels;  // PNG and SVG
    // PNG and SVG: instead of cellPixels, the cell that keeps the image's longer side within this.
    std::optional<int> longestSide;
    Paper paper = Paper::A4;  // PDF
    // PDF: a sheet whose cells would print under kLegiblePrintedCellMm goes over as many pages as
    // it takes, each part of the grid with the clues of its columns and rows.
    bool splitPages = false;
};

// Below this a cell cannot be told apart, and no image is drawn larger than kMaxImageSide a side,
// whatever its format: a sheet that needs both is too large to draw legibly.
inline constexpr double kLegibleCellPixels = 2;
inline constexpr int kMaxImageSide = 16384;

// Throws Failure, naming the puzzle's source, when the sheet cannot be drawn as asked; cheap, as
// it draws nothing.
void RequireDrawable(const Sheet& sheet, const ImageOptions& options);

// About the most memory, in bytes, that drawing the sheet takes, known before it is drawn, so that
// a caller drawing many at once can keep them within what the machine has. Cheap, as
// RequireDrawable is; call it for a drawable sheet.
uint64_t DrawingBytes(const Sheet& sheet, const ImageOptions& options);

// Below this a printed cell is too small to fill in with a pencil.
inline constexpr double kLegiblePrintedCellMm = 4;

// For a PDF whose cells come out under kLegiblePrintedCellMm on its paper, and are not split over
// pages, what to say, with the paper that would print them large enough; empty otherwise. Cheap,
// as it draws nothing.
std::string PrintedCellWarning(const Sheet& sheet, const ImageOptions& options);

// A part of a sheet split over pages: the part's own puzzle, and what its sheet shows, captioned
// with where it lies in the whole.
struct SheetPage {
    Puzzle puzzle;
    GridContent content = GridContent::Empty;
    std::vector<uint8_t> squares;
    std::vector<uint8_t> outlined;
    std::vector<SheetLine> markedLines;
    std::string caption;
    bool titled = true;

    // A sheet of the part, which refers to this page's puzzle.
    Sheet AsSheet() const;
};

// The sheet in as many parts as `paper` needs to print each cell legibly, as splitPages splits a
// sheet whose cells would print under kLegiblePrintedCellMm.
std::vector<SheetPage> SplitSheet(const Sheet& sheet, Paper paper);

// How many pages the PDF of the sheet takes: one, or with splitPages as many as its cells need.
int PdfPages(const Sheet& sheet, const ImageOptions& options);

// The image file's bytes; throws Failure as RequireDrawable does. An OffscreenGui must be alive.
std::string DrawSheet(const Sheet& sheet, const ImageOptions& options);

}  // namespace hintloom
