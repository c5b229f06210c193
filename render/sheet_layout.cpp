#include "render/sheet_layout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "base/windows1252.h"

namespace hintloom {

namespace {

constexpr double kMargin = 1;
constexpr double kTitleGap = 0.4;  // under the title
constexpr double kClueGap = 0.2;   // between the clues and the grid, so boxes keep off its border
constexpr double kCaptionGap = 0.5;
constexpr double kLineHeight = 1.4;  // a line of text, in font heights
// The texts grow with a large sheet, so that a page or a thumbnail keeps them readable.
constexpr double kTitleSize = 1.2;
constexpr double kCaptionSize = 0.8;
constexpr double kTitleShare = 1.0 / 40;
constexpr double kCaptionShare = 1.0 / 60;
constexpr double kMeasuringPixels = 100;
// A wrapped caption may still widen a sheet to this, in cells, margins left out: narrower than a
// page fits at its largest cell, so that a small grid keeps its words whole.
constexpr double kNarrowestWrap = 16;

// The slots a line's clue takes: one per run, and one for the 0 of an empty line.
int ClueDepth(const std::vector<HintLine>& lines) {
    size_t depth = 1;
    for (const HintLine& line : lines) {
        size_t runs = line.shownRuns().size();
        depth = std::max(depth, runs);
    }
    return static_cast<int>(depth);
}

QFontMetricsF MeasuringMetrics(QFont::Weight weight) {
    QFont font = SheetFont(kMeasuringPixels, 72, weight);
    font.setPixelSize(static_cast<int>(kMeasuringPixels));  // whatever the screen's resolution
    return QFontMetricsF(font);
}

double TextWidth(const QString& text, double size, QFont::Weight weight) {
    if (text.isEmpty()) return 0;
    return MeasuringMetrics(weight).horizontalAdvance(text) * size / kMeasuringPixels;
}

// The lines `text` takes at `size` with its words wrapped within `width`, both in cells.
int WrappedLines(const QString& text, double size, double width) {
    QFontMetricsF metrics = MeasuringMetrics(QFont::Normal);
    double scale = kMeasuringPixels / size;
    QRectF bounds = metrics.boundingRect(QRectF(0, 0, width * scale, 1e9),
                                         Qt::AlignCenter | Qt::TextWordWrap, text);
    return std::max(1, static_cast<int>(std::lround(bounds.height() / metrics.lineSpacing())));
}

// A text as one line that every image format holds: XML, and so SVG, cannot hold most control
// characters even as references, and none of them has a glyph to draw.
QString OneLine(const QString& text) {
    QString line;
    for (QChar c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r') {
            line += u' ';
        } else if (c.category() != QChar::Other_Control && !c.isNonCharacter()) {
            line += c;
        }
    }
    return line;
}

}  // namespace

QFont SheetFont(double pixels, double dpi, QFont::Weight weight) {
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(std::max(pixels, 0.1) * 72 / dpi);
    font.setWeight(weight);
    return font;
}

QString TitleText(const Sheet& sheet) {
    if (!sheet.titled) return {};
    QString title = OneLine(QString::fromStdString(ShownAsUtf8(sheet.puzzle.title))).trimmed();
    QString number = OneLine(QString::fromStdString(ShownAsUtf8(sheet.puzzle.number))).trimmed();
    if (number.isEmpty()) return title;
    number = QStringLiteral("No. ") + number;
    return title.isEmpty() ? number : number + QStringLiteral(" \u00B7 ") + title;
}

QString CaptionText(const Sheet& sheet) { return OneLine(QString::fromStdString(sheet.caption)); }

SheetLayout LayOut(const Sheet& sheet, CaptionFit fit) {
    const Puzzle& puzzle = sheet.puzzle;
    SheetLayout layout;
    layout.columnClueDepth = ClueDepth(puzzle.columns);
    layout.rowClueDepth = ClueDepth(puzzle.rows);
    double blockWidth = layout.rowClueDepth + kClueGap + puzzle.width;
    layout.titleSize = std::max(kTitleSize, blockWidth * kTitleShare);
    layout.captionSize = std::max(kCaptionSize, blockWidth * kCaptionShare);
    QString title = TitleText(sheet);
    QString caption = CaptionText(sheet);
    double contentWidth = std::max(blockWidth, TextWidth(title, layout.titleSize, QFont::Bold));
    double captionWidth = TextWidth(caption, layout.captionSize, QFont::Normal);
    contentWidth =
        std::max(contentWidth, fit == CaptionFit::OneLine ? captionWidth
                                                          : std::min(captionWidth, kNarrowestWrap));

    double y = kMargin;
    if (!title.isEmpty()) {
        layout.title = QRectF(kMargin, y, contentWidth, layout.titleSize * kLineHeight);
        y = layout.title.bottom() + kTitleGap;
    }
    double gridLeft = kMargin + (contentWidth - blockWidth) / 2 + layout.rowClueDepth + kClueGap;
    double gridTop = y + layout.columnClueDepth + kClueGap;
    layout.grid = QRectF(gridLeft, gridTop, puzzle.width, puzzle.height);
    layout.columnClues = QRectF(gridLeft, y, puzzle.width, layout.columnClueDepth);
    layout.rowClues = QRectF(gridLeft - kClueGap - layout.rowClueDepth, gridTop,
                             layout.rowClueDepth, puzzle.height);
    y = layout.grid.bottom();
    if (!caption.isEmpty()) {
        if (captionWidth > contentWidth) {
            layout.captionLines = WrappedLines(caption, layout.captionSize, contentWidth);
        }
        layout.caption = QRectF(kMargin, y + kCaptionGap, contentWidth,
                                layout.captionSize * kLineHeight * layout.captionLines);
        y = layout.caption.bottom();
    }
    layout.size = QSizeF(contentWidth + 2 * kMargin, y + kMargin);
    return layout;
}

}  // namespace hintloom
