#include "render/sheet_painter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace hintloom {

namespace {

// Black or white, whichever reads better on `background`.
QColor ContrastingText(const QColor& background);

// Sizes in cells.
constexpr int kThickEvery = 5;
constexpr double kThinLine = 0.05;
constexpr double kThickLine = 0.1;
constexpr double kHatchLine = 0.04;
constexpr double kDotRadius = 0.09;
constexpr double kBoxInset = 0.06;
constexpr double kOutlineLine = 0.12;
constexpr double kOutlineInset = 0.14;
constexpr double kNumberSize = 0.62;
constexpr double kNumberWidth = 0.84;  // of a slot, at most: three digits take a smaller size
constexpr int kMostDigits = 3;         // a run is at most 255 squares long
constexpr double kMeasuringPixels = 100;

constexpr double kNearlyWhite = 0.8;  // in luminance

const QColor kInk(0, 0, 0);
const QColor kThinInk(110, 110, 110);
const QColor kHatchInk(150, 150, 150);
const QColor kDotInk(70, 70, 70);
const QColor kCaptionInk(60, 60, 60);
// Deep orange stands out on white, black and most puzzle colours alike.
const QColor kOutlineInk(230, 80, 0);
const QColor kMarkedClue(255, 214, 214);
const QColor kMarkedInk(214, 40, 40);

// Relative luminance, by which accessibility guides weigh contrast: 0 black, 1 white.
double Luminance(const QColor& colour) {
    auto linear = [](double part) {
        return part <= 0.04045 ? part / 12.92 : std::pow((part + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// One number of a clue and the slot it goes in; a number without a box is printed plain.
struct ClueNumber {
    QRectF slot;
    int length = 0;
    std::optional<QColor> box;
};

class SheetPainter {
  public:
    SheetPainter(QPainter& painter, const Sheet& sheet, const SheetLayout& layout,
                 const Placement& placement)
        : painter_(painter),
          sheet_(sheet),
          puzzle_(sheet.puzzle),
          layout_(layout),
          placement_(placement),
          dpi_(painter.device()->logicalDpiY()),
          thin_(LineWidth(kThinLine)),
          thick_(std::max(LineWidth(kThickLine), placement.inPixels ? thin_ + 1 : 0.0)),
          columnEdges_(Edges(layout.grid.left(), puzzle_.width, true)),
          rowEdges_(Edges(layout.grid.top(), puzzle_.height, false)),
          shownColumns_(ShownLines(columnEdges_, painter, true)),
          shownRows_(ShownLines(rowEdges_, painter, false)),
          plain_(IsBlackAndWhite(puzzle_)) {}

    void Paint() {
        painter_.fillRect(painter_.window(), Qt::white);  // to the device's last pixel
        PaintText(TitleText(sheet_), layout_.title, layout_.titleSize, QFont::Bold, kInk);
        if (sheet_.content != GridContent::Empty) FillSquares();
        if (sheet_.content == GridContent::LineLogic || sheet_.content == GridContent::Marks) {
            MarkEmptyAndOpenSquares();
        }
        if (!sheet_.outlined.empty()) OutlineSquares();
        PaintGridLines();
        HighlightMarkedClues();
        PaintClues(CollectClues());
        FrameMarkedLines();
        PaintText(CaptionText(sheet_), layout_.caption, layout_.captionSize, QFont::Normal,
                  kCaptionInk, layout_.captionLines);
    }

  private:
    // A printed puzzle book's look: one colour, black, numbers without boxes.
    static bool IsBlackAndWhite(const Puzzle& puzzle) {
        return puzzle.colours.size() == 1 && ShownColour(puzzle.colours[0]) == QColor(Qt::black);
    }

    double X(double cells) const { return placement_.origin.x() + cells * placement_.scale; }
    double Y(double cells) const { return placement_.origin.y() + cells * placement_.scale; }

    double LineWidth(double cells) const {
        double width = cells * placement_.scale;
        return placement_.inPixels ? std::max(1.0, std::round(width)) : width;
    }

    // A line of odd pixel width covers whole pixels when centred on one, of even width between two.
    double Snapped(double at, double width) const {
        if (!placement_.inPixels) return at;
        return std::lround(width) % 2 == 1 ? std::floor(at) + 0.5 : std::round(at);
    }

    QRectF Snapped(const QRectF& rect) const {
        if (!placement_.inPixels) return rect;
        return QRectF(QPointF(std::round(rect.left()), std::round(rect.top())),
                      QPointF(std::round(rect.right()), std::round(rect.bottom())));
    }

    bool IsThick(int line, int count) const { return line % kThickEvery == 0 || line == count; }

    // Where each line across or down the grid lies, first to last.
    std::vector<double> Edges(double start, int count, bool vertical) const {
        std::vector<double> edges;
        edges.reserve(static_cast<size_t>(count) + 1);
        for (int k = 0; k <= count; ++k) {
            double at = vertical ? X(start + k) : Y(start + k);
            edges.push_back(Snapped(at, IsThick(k, count) ? thick_ : thin_));
        }
        return edges;
    }

    // The first line and the one past the last whose squares meet the painter's clip, if it has
    // one: a sheet far larger than the window it is shown in paints only what shows.
    static std::pair<size_t, size_t> ShownLines(const std::vector<double>& edges,
                                                const QPainter& painter, bool vertical) {
        const size_t lines = edges.size() - 1;
        if (!painter.hasClipping()) return {0, lines};
        QRectF clip = painter.clipBoundingRect();
        double from = vertical ? clip.left() : clip.top();
        double to = vertical ? clip.right() : clip.bottom();
        auto after = std::upper_bound(edges.begin(), edges.end(), from) - edges.begin();
        auto before = std::lower_bound(edges.begin(), edges.end(), to) - edges.begin();
        return {static_cast<size_t>(std::max<std::ptrdiff_t>(after - 1, 0)),
                std::min(static_cast<size_t>(before), lines)};
    }

    bool Shown(size_t row, size_t column) const {
        return row >= shownRows_.first && row < shownRows_.second &&
               column >= shownColumns_.first && column < shownColumns_.second;
    }

    QRectF Square(size_t row, size_t column) const {
        return QRectF(QPointF(columnEdges_[column], rowEdges_[row]),
                      QPointF(columnEdges_[column + 1], rowEdges_[row + 1]));
    }

    QColor ColourOf(int value) const {
        return ShownColour(puzzle_.colours.at(static_cast<size_t>(value) - 1));
    }

    void PaintText(const QString& text, const QRectF& box, double size, QFont::Weight weight,
                   const QColor& ink, int lines = 1) {
        if (text.isEmpty()) return;
        painter_.setFont(SheetFont(size * placement_.scale, dpi_, weight));
        painter_.setPen(ink);
        QRectF onDevice(QPointF(X(box.left()), Y(box.top())),
                        QPointF(X(box.right()), Y(box.bottom())));
        painter_.drawText(onDevice,
                          lines > 1 ? Qt::AlignCenter | Qt::TextWordWrap : Qt::AlignCenter, text);
    }

    // Each row's squares of one colour side by side become one rectangle.
    void FillSquares() {
        auto width = static_cast<size_t>(puzzle_.width);
        std::map<int, std::vector<QRectF>> byColour;
        for (size_t row = shownRows_.first; row < shownRows_.second; ++row) {
            const uint8_t* squares = sheet_.squares.data() + row * width;
            for (size_t column = shownColumns_.first; column < shownColumns_.second;) {
                uint8_t value = squares[column];
                size_t end = column + 1;
                while (end < shownColumns_.second && squares[end] == value) ++end;
                if (value != 0 && value != kOpenSquare) {
                    byColour[value].push_back(Square(row, column).united(Square(row, end - 1)));
                }
                column = end;
            }
        }
        painter_.setPen(Qt::NoPen);
        for (const auto& [value, rects] : byColour) {
            painter_.setBrush(ColourOf(value));
            painter_.drawRects(rects.data(), static_cast<int>(rects.size()));
        }
    }

    // A dot in each square decided empty; for line logic, three strokes across each one left
    // open, which join into one hatching over neighbouring open squares.
    void MarkEmptyAndOpenSquares() {
        std::vector<QLineF> hatches;
        std::vector<QPointF> dots;
        auto width = static_cast<size_t>(puzzle_.width);
        for (size_t k = 0; k < sheet_.squares.size(); ++k) {
            if (!Shown(k / width, k % width)) continue;
            QRectF square = Square(k / width, k % width);
            if (sheet_.squares[k] == 0) dots.push_back(square.center());
            if (sheet_.squares[k] != kOpenSquare || sheet_.content != GridContent::LineLogic) {
                continue;
            }
            QPointF middleLeft(square.left(), square.center().y());
            QPointF middleTop(square.center().x(), square.top());
            QPointF middleBottom(square.center().x(), square.bottom());
            QPointF middleRight(square.right(), square.center().y());
            hatches.emplace_back(middleLeft, middleTop);
            hatches.emplace_back(square.bottomLeft(), square.topRight());
            hatches.emplace_back(middleBottom, middleRight);
        }
        painter_.setPen(QPen(kHatchInk, LineWidth(kHatchLine), Qt::SolidLine, Qt::FlatCap));
        painter_.drawLines(hatches.data(), static_cast<int>(hatches.size()));
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(kDotInk);
        double radius = kDotRadius * placement_.scale;
        for (const QPointF& dot : dots) painter_.drawEllipse(dot, radius, radius);
    }

    // An outline inside each square marked so, clear of the grid lines.
    void OutlineSquares() {
        std::vector<QRectF> outlines;
        auto width = static_cast<size_t>(puzzle_.width);
        double inset = (kOutlineInset + kOutlineLine / 2) * placement_.scale;
        for (size_t k = 0; k < sheet_.outlined.size(); ++k) {
            if (sheet_.outlined[k] == 0 || !Shown(k / width, k % width)) continue;
            outlines.push_back(Square(k / width, k % width).adjusted(inset, inset, -inset, -inset));
        }
        painter_.setPen(QPen(kOutlineInk, LineWidth(kOutlineLine), Qt::SolidLine, Qt::SquareCap,
                             Qt::MiterJoin));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRects(outlines.data(), static_cast<int>(outlines.size()));
    }

    // Thin lines first, then the thick ones of every fifth line and the border over them, which
    // reach half their width past the ends to close the corners. Drawn as rectangles, which on a
    // pixel device cover whole pixels and fill fast.
    void PaintGridLines() {
        for (bool thick : {false, true}) {
            double width = thick ? thick_ : thin_;
            double overhang = thick ? width / 2 : 0;
            std::vector<QRectF> lines;
            for (size_t k = 0; k < columnEdges_.size(); ++k) {
                if (IsThick(static_cast<int>(k), puzzle_.width) != thick) continue;
                lines.emplace_back(
                    QPointF(columnEdges_[k] - width / 2, rowEdges_.front() - overhang),
                    QPointF(columnEdges_[k] + width / 2, rowEdges_.back() + overhang));
            }
            for (size_t k = 0; k < rowEdges_.size(); ++k) {
                if (IsThick(static_cast<int>(k), puzzle_.height) != thick) continue;
                lines.emplace_back(
                    QPointF(columnEdges_.front() - overhang, rowEdges_[k] - width / 2),
                    QPointF(columnEdges_.back() + overhang, rowEdges_[k] + width / 2));
            }
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(thick ? kInk : kThinInk);
            painter_.drawRects(lines.data(), static_cast<int>(lines.size()));
        }
    }

    // The clue's whole strip, above its column or left of its row. A line beyond the sheet's is
    // a caller's slip, which at() stops short of drawing.
    QRectF ClueStrip(const SheetLine& line) const {
        const auto k = static_cast<size_t>(line.index);
        if (line.axis == Axis::Columns) {
            return QRectF(QPointF(columnEdges_.at(k), Y(layout_.columnClues.top())),
                          QPointF(columnEdges_.at(k + 1), rowEdges_.front()));
        }
        return QRectF(QPointF(X(layout_.rowClues.left()), rowEdges_.at(k)),
                      QPointF(columnEdges_.front(), rowEdges_.at(k + 1)));
    }

    void HighlightMarkedClues() {
        std::vector<QRectF> strips;
        for (const SheetLine& line : sheet_.markedLines) strips.push_back(ClueStrip(line));
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(kMarkedClue);
        painter_.drawRects(strips.data(), static_cast<int>(strips.size()));
    }

    // A frame around each marked line's squares, over the grid lines.
    void FrameMarkedLines() {
        std::vector<QRectF> frames;
        for (const SheetLine& line : sheet_.markedLines) {
            const auto k = static_cast<size_t>(line.index);
            frames.push_back(line.axis == Axis::Columns
                                 ? QRectF(QPointF(columnEdges_.at(k), rowEdges_.front()),
                                          QPointF(columnEdges_.at(k + 1), rowEdges_.back()))
                                 : QRectF(QPointF(columnEdges_.front(), rowEdges_.at(k)),
                                          QPointF(columnEdges_.back(), rowEdges_.at(k + 1))));
        }
        painter_.setPen(QPen(kMarkedInk, thick_));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRects(frames.data(), static_cast<int>(frames.size()));
    }

    // The numbers of one line's clue, last slot nearest the grid; an empty line shows 0 there,
    // as printed puzzle books show it.
    void AddClue(const HintLine& line, int depth, std::vector<ClueNumber>& numbers,
                 const std::function<QRectF(int)>& slot) const {
        std::vector<Run> runs = line.shownRuns();
        if (runs.empty()) {
            numbers.push_back({slot(depth - 1), 0, std::nullopt});
            return;
        }
        int first = depth - static_cast<int>(runs.size());
        for (size_t k = 0; k < runs.size(); ++k) {
            std::optional<QColor> box;
            if (!plain_) box = ColourOf(runs[k].colour);
            numbers.push_back({slot(first + static_cast<int>(k)), runs[k].length, box});
        }
    }

    std::vector<ClueNumber> CollectClues() const {
        std::vector<ClueNumber> numbers;
        const QRectF& above = layout_.columnClues;
        for (size_t column = shownColumns_.first; column < shownColumns_.second; ++column) {
            AddClue(puzzle_.columns[column], layout_.columnClueDepth, numbers, [&](int slot) {
                return QRectF(QPointF(columnEdges_[column], Y(above.top() + slot)),
                              QPointF(columnEdges_[column + 1], Y(above.top() + slot + 1)));
            });
        }
        const QRectF& left = layout_.rowClues;
        for (size_t row = shownRows_.first; row < shownRows_.second; ++row) {
            AddClue(puzzle_.rows[row], layout_.rowClueDepth, numbers, [&](int slot) {
                return QRectF(QPointF(X(left.left() + slot), rowEdges_[row]),
                              QPointF(X(left.left() + slot + 1), rowEdges_[row + 1]));
            });
        }
        if (painter_.hasClipping()) {
            const QRectF clip = painter_.clipBoundingRect();
            std::erase_if(numbers,
                          [&](const ClueNumber& number) { return !clip.intersects(number.slot); });
        }
        return numbers;
    }

    // The number's font for each count of digits: one size for one and two, three smaller.
    std::array<QFont, kMostDigits + 1> NumberFonts(QFont::Weight weight) const {
        QFontMetricsF measure(SheetFont(kMeasuringPixels, dpi_, weight), painter_.device());
        std::array<QFont, kMostDigits + 1> fonts;
        for (int digits = 1; digits <= kMostDigits; ++digits) {
            double widest = measure.horizontalAdvance(QString(digits, QLatin1Char('0')));
            double pixels = std::min(kNumberSize * placement_.scale,
                                     kNumberWidth * placement_.scale * kMeasuringPixels / widest);
            fonts[static_cast<size_t>(digits)] = SheetFont(pixels, dpi_, weight);
        }
        return fonts;
    }

    // All boxes first, by colour, then all numbers, by font and ink: few changes of state, which a
    // vector format writes out each time.
    void PaintClues(const std::vector<ClueNumber>& numbers) {
        std::map<QRgb, std::vector<QRectF>> boxes;
        std::map<std::pair<int, QRgb>, std::vector<const ClueNumber*>> texts;
        double inset = kBoxInset * placement_.scale;
        for (const ClueNumber& number : numbers) {
            QRgb ink = number.box ? ContrastingText(*number.box).rgb() : kInk.rgb();
            if (number.box) {
                boxes[number.box->rgb()].push_back(
                    Snapped(number.slot.adjusted(inset, inset, -inset, -inset)));
            }
            int digits = number.length >= 100 ? 3 : number.length >= 10 ? 2 : 1;
            texts[{digits, ink}].push_back(&number);
        }
        for (auto& [rgb, rects] : boxes) {
            // A box nearly as light as the sheet gets an outline, or it would not show as one.
            bool outlined = Luminance(QColor(rgb)) > kNearlyWhite;
            if (outlined) {
                for (QRectF& box : rects) box.adjust(thin_ / 2, thin_ / 2, -thin_ / 2, -thin_ / 2);
            }
            painter_.setPen(outlined ? QPen(kThinInk, thin_) : QPen(Qt::NoPen));
            painter_.setBrush(QColor(rgb));
            painter_.drawRects(rects.data(), static_cast<int>(rects.size()));
        }
        std::array<QFont, kMostDigits + 1> fonts =
            NumberFonts(plain_ ? QFont::Normal : QFont::DemiBold);
        for (const auto& [key, group] : texts) {
            const QFont& font = fonts[static_cast<size_t>(key.first)];
            QFontMetricsF metrics(font, painter_.device());
            std::array<std::optional<double>, 256> advances;  // each length measured once
            painter_.setFont(font);
            painter_.setPen(QColor(key.second));
            for (const ClueNumber* number : group) {
                QString text = QString::number(number->length);
                std::optional<double>& advance = advances[static_cast<size_t>(number->length)];
                if (!advance) advance = metrics.horizontalAdvance(text);
                QPointF centre = number->slot.center();
                painter_.drawText(
                    QPointF(centre.x() - *advance / 2, centre.y() + metrics.capHeight() / 2), text);
            }
        }
    }

    QPainter& painter_;
    const Sheet& sheet_;
    const Puzzle& puzzle_;
    const SheetLayout& layout_;
    Placement placement_;
    double dpi_;
    double thin_;
    double thick_;
    std::vector<double> columnEdges_;  // x of each line down the grid, left to right
    std::vector<double> rowEdges_;     // y of each line across it, top to bottom
    std::pair<size_t, size_t> shownColumns_;
    std::pair<size_t, size_t> shownRows_;
    bool plain_;
};

// Black on anything lighter than the point where black and white contrast with it equally.
QColor ContrastingText(const QColor& background) {
    return Luminance(background) > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace

QColor ShownColour(const Colour& colour) {
    int64_t packed = 0;
    for (int16_t part : colour.rgb) packed = packed * 256 + part;
    return QColor(static_cast<int>((packed >> 16) & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                  static_cast<int>(packed & 0xFF));
}

void PaintSheet(QPainter& painter, const Sheet& sheet, const SheetLayout& layout,
                const Placement& placement) {
    SheetPainter(painter, sheet, layout, placement).Paint();
}

}  // namespace hintloom
