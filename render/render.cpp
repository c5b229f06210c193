#include "render/render.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "base/failure.h"
#include "render/paper.h"
#include "render/png_encoder.h"
#include "render/sheet_layout.h"
#include "render/sheet_painter.h"

namespace hintloom {

namespace {

// A small puzzle's cells grow no larger than this on the page.
constexpr double kLargestPrintedCellMm = 10;
constexpr double kMmPerInch = 25.4;
constexpr int kScreenDpi = 96;

std::string Decimal(double value) {
    std::ostringstream text;
    text.precision(2);
    text << value;
    return text.str();
}

std::string Size(int64_t width, int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// A whole number of pixels, at least one, for a side of `cells` at `cellPixels`.
int64_t Pixels(double cells, double cellPixels) {
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(cells * cellPixels - 1e-6)));
}

double CellPixels(const SheetLayout& layout, const ImageOptions& options) {
    if (!options.longestSide) return options.cellPixels;
    return *options.longestSide / std::max(layout.size.width(), layout.size.height());
}

void RequireDrawable(const Sheet& sheet, const SheetLayout& layout, const ImageOptions& options) {
    const Puzzle& puzzle = sheet.puzzle;
    size_t squares = static_cast<size_t>(puzzle.width) * static_cast<size_t>(puzzle.height);
    if ((sheet.content != GridContent::Empty && sheet.squares.size() != squares) ||
        (!sheet.outlined.empty() && sheet.outlined.size() != squares)) {
        throw std::invalid_argument("a sheet's squares must number its puzzle's");
    }
    double longest = std::max(layout.size.width(), layout.size.height());
    if (longest * kLegibleCellPixels > kMaxImageSide) {
        throw Failure(puzzle.source, "a " + Size(puzzle.width, puzzle.height) +
                                         " puzzle is too large to draw legibly: at " +
                                         Decimal(kLegibleCellPixels) +
                                         " pixels a cell, the least to tell cells "
                                         "apart, its sheet would be more than " +
                                         std::to_string(kMaxImageSide) + " pixels a side");
    }
    if (options.format == ImageFormat::Pdf) return;
    double cell = CellPixels(layout, options);
    if (cell < kLegibleCellPixels && !options.longestSide) {
        throw Failure(puzzle.source, Decimal(cell) + " pixels a cell is under the " +
                                         Decimal(kLegibleCellPixels) +
                                         " a cell needs to be legible; draw it at " +
                                         Decimal(kLegibleCellPixels) + " pixels a cell or more");
    }
    if (cell < kLegibleCellPixels) {
        throw Failure(puzzle.source,
                      "an image at most " + std::to_string(*options.longestSide) +
                          " pixels a side leaves " + Decimal(cell) + " pixels a cell of this " +
                          Size(puzzle.width, puzzle.height) + " puzzle, under the " +
                          Decimal(kLegibleCellPixels) + " a cell needs to be legible; it takes " +
                          std::to_string(Pixels(longest, kLegibleCellPixels)) + " at least");
    }
    int64_t width = Pixels(layout.size.width(), cell);
    int64_t height = Pixels(layout.size.height(), cell);
    if (std::max(width, height) > kMaxImageSide) {
        auto largest = static_cast<int>(std::floor(kMaxImageSide / longest));
        throw Failure(puzzle.source, "at " + Decimal(cell) + " pixels a cell, the image of this " +
                                         Size(puzzle.width, puzzle.height) + " puzzle would be " +
                                         Size(width, height) + " pixels, more than " +
                                         std::to_string(kMaxImageSide) + " a side; it fits at " +
                                         std::to_string(largest) + " pixels a cell or fewer");
    }
}

QSize ImageSize(const SheetLayout& layout, double cell) {
    return QSize(static_cast<int>(Pixels(layout.size.width(), cell)),
                 static_cast<int>(Pixels(layout.size.height(), cell)));
}

void Begin(QPainter& painter, QPaintDevice& device, const Sheet& sheet) {
    if (!painter.begin(&device)) {
        throw Failure(sheet.puzzle.source, "cannot start drawing the image");
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
}

void Paint(QPaintDevice& device, const Sheet& sheet, const SheetLayout& layout,
           const Placement& placement) {
    QPainter painter;
    Begin(painter, device, sheet);
    PaintSheet(painter, sheet, layout, placement);
    painter.end();
}

std::string Bytes(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::string Png(const Sheet& sheet, const SheetLayout& layout, const ImageOptions& options) {
    double cell = CellPixels(layout, options);
    QSize size = ImageSize(layout, cell);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        throw Failure(sheet.puzzle.source,
                      "not enough memory for a " + Size(size.width(), size.height()) + " image");
    }
    Paint(image, sheet, layout, {cell, {}, true});
    return EncodePng(image);
}

std::string Svg(const Sheet& sheet, const SheetLayout& layout, const ImageOptions& options) {
    double cell = CellPixels(layout, options);
    QSize size = ImageSize(layout, cell);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    // Qt writes the title into the SVG as it stands, where it would be markup.
    generator.setTitle(TitleText(sheet).toHtmlEscaped());
    generator.setDescription(QStringLiteral("Drawn by Hintloom"));
    // Its units are the PNG's pixels, shown as a browser shows them, and its lines snap to them.
    generator.setResolution(kScreenDpi);
    Paint(generator, sheet, layout, {cell, {}, true});
    return Bytes(bytes);
}

}  // namespace

QPageSize::PageSizeId PageSizeOf(Paper paper) {
    switch (paper) {
        case Paper::Letter:
            return QPageSize::Letter;
        case Paper::A3:
            return QPageSize::A3;
        case Paper::A2:
            return QPageSize::A2;
        case Paper::Tabloid:
            return QPageSize::Tabloid;
        case Paper::A4:
            break;
    }
    return QPageSize::A4;
}

void SetUpPdf(QPdfWriter& writer, Paper paper, const QString& title) {
    writer.setPageSize(QPageSize(PageSizeOf(paper)));
    writer.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                          QPageLayout::Millimeter);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Hintloom"));
}

namespace {

// How large a cell of the sheet prints on `paper`, within the margins.
double PrintedCellMm(const SheetLayout& layout, Paper paper) {
    QSizeF page = QPageSize(PageSizeOf(paper)).size(QPageSize::Millimeter);
    return std::min({(page.width() - 2 * kPageMarginMm) / layout.size.width(),
                     (page.height() - 2 * kPageMarginMm) / layout.size.height(),
                     kLargestPrintedCellMm});
}

// Qt's names are longer ("Tabloid / ANSI B") than --page's.
std::string PaperName(Paper paper) {
    switch (paper) {
        case Paper::Letter:
            return "Letter";
        case Paper::A3:
            return "A3";
        case Paper::A2:
            return "A2";
        case Paper::Tabloid:
            return "Tabloid";
        case Paper::A4:
            break;
    }
    return "A4";
}

// The columns [firstColumn, endColumn) and rows [firstRow, endRow) of a sheet, as a page shows
// them.
struct SheetPart {
    int firstColumn = 0;
    int endColumn = 0;
    int firstRow = 0;
    int endRow = 0;
};

Puzzle PuzzleOfPart(const Puzzle& whole, const SheetPart& part) {
    Puzzle puzzle = whole;
    puzzle.width = static_cast<int16_t>(part.endColumn - part.firstColumn);
    puzzle.height = static_cast<int16_t>(part.endRow - part.firstRow);
    puzzle.columns.assign(whole.columns.begin() + part.firstColumn,
                          whole.columns.begin() + part.endColumn);
    puzzle.rows.assign(whole.rows.begin() + part.firstRow, whole.rows.begin() + part.endRow);
    return puzzle;
}

// The part's squares of a row-major grid `width` wide; none of an empty one.
std::vector<uint8_t> SquaresOfPart(const std::vector<uint8_t>& whole, int width,
                                   const SheetPart& part) {
    std::vector<uint8_t> squares;
    for (int row = part.firstRow; !whole.empty() && row < part.endRow; ++row) {
        auto start = whole.begin() + row * width;
        squares.insert(squares.end(), start + part.firstColumn, start + part.endColumn);
    }
    return squares;
}

// How many parts across and down the sheet takes so that every cell prints legibly on `paper`:
// more across while the width binds, more down while the height does.
std::pair<int, int> PartsFor(const Sheet& sheet, Paper paper) {
    const Puzzle& puzzle = sheet.puzzle;
    int across = 1;
    int down = 1;
    for (;;) {
        SheetPart first{0, (puzzle.width + across - 1) / across, 0,
                        (puzzle.height + down - 1) / down};
        Puzzle part = PuzzleOfPart(puzzle, first);
        SheetLayout layout = LayOut(Sheet(part), CaptionFit::Wrapped);
        if (PrintedCellMm(layout, paper) >= kLegiblePrintedCellMm) break;
        QSizeF page = QPageSize(PageSizeOf(paper)).size(QPageSize::Millimeter);
        bool widthBinds = page.width() / layout.size.width() < page.height() / layout.size.height();
        if (widthBinds && across < puzzle.width) {
            ++across;
        } else if (down < puzzle.height) {
            ++down;
        } else if (across < puzzle.width) {
            ++across;
        } else {
            break;
        }
    }
    return {across, down};
}

// As large as the page allows, up to the largest printed cell, centred across its top.
Placement PagePlacement(const QPaintDevice& page, const SheetLayout& layout) {
    double largest = kLargestPrintedCellMm * page.logicalDpiX() / kMmPerInch;
    double scale = std::min(
        {page.width() / layout.size.width(), page.height() / layout.size.height(), largest});
    return {scale, QPointF((page.width() - layout.size.width() * scale) / 2, 0), false};
}

void PaintOnPage(QPainter& painter, const QPdfWriter& writer, const Sheet& sheet,
                 const SheetLayout& layout) {
    PaintSheet(painter, sheet, layout, PagePlacement(writer, layout));
}

// The marked lines that cross the part, numbered within it.
std::vector<SheetLine> MarkedLinesOfPart(const Sheet& sheet, const SheetPart& part) {
    std::vector<SheetLine> lines;
    for (const SheetLine& line : sheet.markedLines) {
        const bool column = line.axis == Axis::Columns;
        const int first = column ? part.firstColumn : part.firstRow;
        const int end = column ? part.endColumn : part.endRow;
        if (line.index >= first && line.index < end)
            lines.push_back({line.axis, line.index - first});
    }
    return lines;
}

// Each part on a page of its own, by one painter: a painter begun again on the writer would start
// a document of its own.
void PaintParts(QPainter& painter, QPdfWriter& writer, const Sheet& sheet, Paper paper) {
    std::vector<SheetPage> pages = SplitSheet(sheet, paper);
    for (size_t k = 0; k < pages.size(); ++k) {
        if (k > 0) writer.newPage();
        Sheet page = pages[k].AsSheet();
        PaintOnPage(painter, writer, page, LayOut(page, CaptionFit::Wrapped));
    }
}

std::string Pdf(const Sheet& sheet, const SheetLayout& layout, const ImageOptions& options) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        SetUpPdf(writer, options.paper, TitleText(sheet));
        bool split =
            options.splitPages && PrintedCellMm(layout, options.paper) < kLegiblePrintedCellMm;
        QPainter painter;
        Begin(painter, writer, sheet);
        if (split) {
            PaintParts(painter, writer, sheet, options.paper);
        } else {
            PaintOnPage(painter, writer, sheet, layout);
        }
        painter.end();
    }
    return Bytes(bytes);
}

}  // namespace

void PaintOnPage(QPainter& painter, const Sheet& sheet) {
    const SheetLayout layout = LayOut(sheet);
    PaintSheet(painter, sheet, layout, PagePlacement(*painter.device(), layout));
}

Sheet SheetPage::AsSheet() const {
    Sheet sheet(puzzle);
    sheet.content = content;
    sheet.squares = squares;
    sheet.outlined = outlined;
    sheet.caption = caption;
    sheet.markedLines = markedLines;
    sheet.titled = titled;
    return sheet;
}

std::vector<SheetPage> SplitSheet(const Sheet& sheet, Paper paper) {
    const Puzzle& puzzle = sheet.puzzle;
    auto [across, down] = PartsFor(sheet, paper);
    int width = (puzzle.width + across - 1) / across;
    int height = (puzzle.height + down - 1) / down;
    int count = across * down;
    std::vector<SheetPage> pages;
    for (int r = 0; r < puzzle.height; r += height) {
        for (int c = 0; c < puzzle.width; c += width) {
            SheetPart part{c, std::min<int>(c + width, puzzle.width), r,
                           std::min<int>(r + height, puzzle.height)};
            SheetPage& page = pages.emplace_back();
            page.puzzle = PuzzleOfPart(puzzle, part);
            page.titled = sheet.titled;
            page.content = sheet.content;
            page.squares = SquaresOfPart(sheet.squares, puzzle.width, part);
            page.outlined = SquaresOfPart(sheet.outlined, puzzle.width, part);
            page.markedLines = MarkedLinesOfPart(sheet, part);
            page.caption = (sheet.caption.empty() ? "" : sheet.caption + "; ") + "page " +
                           std::to_string(pages.size()) + " of " + std::to_string(count) +
                           ": columns " + std::to_string(part.firstColumn + 1) + " to " +
                           std::to_string(part.endColumn) + ", rows " +
                           std::to_string(part.firstRow + 1) + " to " + std::to_string(part.endRow);
        }
    }
    return pages;
}

void RequireDrawable(const Sheet& sheet, const ImageOptions& options) {
    RequireDrawable(sheet, LayOut(sheet), options);
}

// Measured on sheets whose clues or squares outweigh all else: a PNG holds its image and the
// image filtered for compression at once; Qt's SVG and PDF writers spend about this much on each
// number and each square they draw, and the bytes grow in copies as they are written.
uint64_t DrawingBytes(const Sheet& sheet, const ImageOptions& options) {
    constexpr uint64_t kFixed = uint64_t{32} << 20;
    constexpr uint64_t kPngPerPixel = 8;
    constexpr uint64_t kSvgPerClue = 1024;
    constexpr uint64_t kSvgPerSquare = 1536;
    constexpr uint64_t kPdfPerClue = 320;
    constexpr uint64_t kPdfPerSquare = 448;
    const Puzzle& puzzle = sheet.puzzle;
    if (options.format == ImageFormat::Png) {
        SheetLayout layout = LayOut(sheet);
        QSize size = ImageSize(layout, CellPixels(layout, options));
        return kFixed + kPngPerPixel * static_cast<uint64_t>(size.width()) *
                            static_cast<uint64_t>(size.height());
    }
    uint64_t clues = 0;
    for (const std::vector<HintLine>* lines : {&puzzle.columns, &puzzle.rows}) {
        for (const HintLine& line : *lines) clues += line.runs.size();
    }
    uint64_t squares = sheet.content == GridContent::Empty ? 0 : sheet.squares.size();
    if (options.format == ImageFormat::Svg) {
        return kFixed + kSvgPerClue * clues + kSvgPerSquare * squares;
    }
    return kFixed + kPdfPerClue * clues + kPdfPerSquare * squares;
}

int PdfPages(const Sheet& sheet, const ImageOptions& options) {
    if (!options.splitPages) return 1;
    if (PrintedCellMm(LayOut(sheet, CaptionFit::Wrapped), options.paper) >= kLegiblePrintedCellMm) {
        return 1;
    }
    auto [across, down] = PartsFor(sheet, options.paper);
    return across * down;
}

std::string PrintedCellWarning(const Sheet& sheet, const ImageOptions& options) {
    if (options.format != ImageFormat::Pdf || options.splitPages) return {};
    SheetLayout layout = LayOut(sheet, CaptionFit::Wrapped);
    double cell = PrintedCellMm(layout, options.paper);
    if (cell >= kLegiblePrintedCellMm) return {};
    std::string warning = "on " + PaperName(options.paper) + " a cell prints at " + Decimal(cell) +
                          " mm, under the " + Decimal(kLegiblePrintedCellMm) + " mm a pencil needs";
    // From the smallest paper up, so that the suggestion is the least that will do.
    for (Paper larger : {Paper::Tabloid, Paper::A3, Paper::A2}) {
        double there = PrintedCellMm(layout, larger);
        if (there > cell && there >= kLegiblePrintedCellMm) {
            return warning + "; " + PaperName(larger) + " prints it at " + Decimal(there) + " mm";
        }
    }
    return warning + "; even A2 prints it at " + Decimal(PrintedCellMm(layout, Paper::A2)) + " mm";
}

std::string DrawSheet(const Sheet& sheet, const ImageOptions& options) {
    SheetLayout layout = LayOut(
        sheet, options.format == ImageFormat::Pdf ? CaptionFit::Wrapped : CaptionFit::OneLine);
    RequireDrawable(sheet, layout, options);
    switch (options.format) {
        case ImageFormat::Png:
            return Png(sheet, layout, options);
        case ImageFormat::Svg:
            return Svg(sheet, layout, options);
        case ImageFormat::Pdf:
            return Pdf(sheet, layout, options);
    }
    return {};
}

}  // namespace hintloom
