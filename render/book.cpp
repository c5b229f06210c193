#include "render/book.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "base/failure.h"
#include "render/paper.h"
#include "render/sheet_layout.h"
#include "render/sheet_painter.h"

namespace hintloom {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kFooterMm = 8;   // the page number's band at the foot of a page
constexpr double kHeaderMm = 8;   // "Puzzle 7" above each clue sheet
constexpr double kSlotGapMm = 6;  // between the sheets sharing a page
constexpr double kLargestCellMm = 10;
constexpr double kContentsLineMm = 6;
constexpr double kContentsHeadMm = 20;
constexpr int kKeysAcross = 2;
constexpr int kKeysDown = 3;
constexpr int kKeysPerPage = kKeysAcross * kKeysDown;

int PagesFor(size_t items, size_t perPage) {
    return static_cast<int>((items + perPage - 1) / perPage);
}

// Where every part of the book starts, worked out before anything is drawn so that the contents
// can name the pages that follow them.
struct Plan {
    int sheetsAcross = 1;
    int sheetsDown = 1;
    int contentsLines = 1;  // a page's
    int contentsPages = 1;
    int firstKeyPage = 0;
    bool hasKeys = false;
    std::vector<int> keyIndex;  // each puzzle's place among the keys, or -1
    // Each puzzle's first page, its slot there, and the pages it is split over (1 when it fits).
    std::vector<int> pageOf;
    std::vector<int> slotOf;
    std::vector<int> partsOf;
};

class BookPainter {
  public:
    BookPainter(QPdfWriter& writer, const std::vector<BookPuzzle>& puzzles,
                const BookOptions& options)
        : writer_(writer), puzzles_(puzzles), options_(options) {}

    void Paint() {
        if (!painter_.begin(&writer_)) throw Failure("", "cannot start drawing the book");
        painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        Plan plan = Planned();
        PaintTitlePage();
        PaintContents(plan);
        PaintPuzzles(plan);
        PaintKeys(plan);
        painter_.end();
    }

  private:
    double Mm(double mm) const { return mm * writer_.resolution() / kMmPerInch; }
    double Width() const { return writer_.width(); }
    double Height() const { return writer_.height(); }

    Plan Planned() const {
        Plan plan;
        plan.sheetsAcross = options_.sheetsPerPage == 4 ? 2 : 1;
        plan.sheetsDown = options_.sheetsPerPage == 1 ? 1 : 2;
        double lines = (Height() - Mm(kContentsHeadMm + kFooterMm)) / Mm(kContentsLineMm);
        plan.contentsLines = std::max(1, static_cast<int>(lines));
        size_t keys = 0;
        for (const BookPuzzle& puzzle : puzzles_) {
            plan.keyIndex.push_back(puzzle.key != nullptr ? static_cast<int>(keys++) : -1);
        }
        plan.hasKeys = keys > 0;
        // A line for each puzzle and one for the answer keys, if any.
        plan.contentsPages = PagesFor(puzzles_.size() + (plan.hasKeys ? 1 : 0),
                                      static_cast<size_t>(plan.contentsLines));
        PlacePuzzles(plan);
        return plan;
    }

    // Sheets fill the pages slot by slot; one too fine for its paper is split as a single sheet
    // is, over pages of its own.
    void PlacePuzzles(Plan& plan) const {
        ImageOptions split;
        split.format = ImageFormat::Pdf;
        split.paper = options_.paper;
        split.splitPages = true;
        int page = 2 + plan.contentsPages;
        int slot = 0;
        for (const BookPuzzle& puzzle : puzzles_) {
            int parts = PdfPages(*puzzle.clues, split);
            if (parts > 1 && slot > 0) {
                ++page;
                slot = 0;
            }
            plan.pageOf.push_back(page);
            plan.slotOf.push_back(slot);
            plan.partsOf.push_back(parts);
            if (parts > 1) {
                page += parts;
            } else if (++slot == options_.sheetsPerPage) {
                ++page;
                slot = 0;
            }
        }
        plan.firstKeyPage = slot > 0 ? page + 1 : page;
    }

    void SetFont(double points, QFont::Weight weight = QFont::Normal) {
        painter_.setFont(
            SheetFont(points * writer_.resolution() / 72, writer_.resolution(), weight));
    }

    void NewPage() {
        writer_.newPage();
        ++page_;
        SetFont(9);
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(0, Height() - Mm(kFooterMm), Width(), Mm(kFooterMm)),
                          Qt::AlignHCenter | Qt::AlignBottom, QString::number(page_));
    }

    void PaintTitlePage() {
        SetFont(28, QFont::Bold);
        QString title = QString::fromStdString(options_.title);
        painter_.drawText(QRectF(0, Height() / 4, Width(), Height() / 4),
                          Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, title);
        SetFont(14);
        auto keys = static_cast<size_t>(
            std::ranges::count_if(puzzles_, [](const BookPuzzle& p) { return p.key != nullptr; }));
        QString count =
            QString::number(puzzles_.size()) +
            (puzzles_.size() == 1 ? QStringLiteral(" puzzle") : QStringLiteral(" puzzles")) +
            QStringLiteral(", ") + QString::number(keys) +
            (keys == 1 ? QStringLiteral(" answer key") : QStringLiteral(" answer keys"));
        painter_.drawText(QRectF(0, Height() / 2 + Mm(6), Width(), Mm(12)), Qt::AlignHCenter,
                          count);
    }

    void ContentsLine(int line, const QString& text, int page) {
        double y = Mm(kContentsHeadMm) + line * Mm(kContentsLineMm);
        QRectF box(0, y, Width(), Mm(kContentsLineMm));
        painter_.drawText(box.adjusted(0, 0, -Mm(15), 0), Qt::AlignLeft | Qt::AlignVCenter,
                          painter_.fontMetrics().elidedText(text, Qt::ElideRight,
                                                            static_cast<int>(Width() - Mm(20))));
        painter_.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::number(page));
    }

    void PaintContents(const Plan& plan) {
        for (size_t k = 0; k < puzzles_.size() + (plan.hasKeys ? 1 : 0); ++k) {
            int line = static_cast<int>(k) % plan.contentsLines;
            if (line == 0) {
                NewPage();
                SetFont(18, QFont::Bold);
                painter_.drawText(QRectF(0, 0, Width(), Mm(kContentsHeadMm - 6)),
                                  Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Contents"));
                SetFont(10);
            }
            if (k == puzzles_.size()) {
                ContentsLine(line, QStringLiteral("Answer keys"), plan.firstKeyPage);
                continue;
            }
            QString heading = TitleText(*puzzles_[k].clues);
            QString text = QString::number(k + 1) + QStringLiteral(".  ") +
                           (heading.isEmpty() ? QStringLiteral("Untitled") : heading);
            ContentsLine(line, text, plan.pageOf[k]);
        }
    }

    // The sheet as large as `box` lets it be, centred across it, at its top.
    void PaintIn(const Sheet& sheet, const QRectF& box) {
        SheetLayout layout = LayOut(sheet, CaptionFit::Wrapped);
        double scale = std::min({box.width() / layout.size.width(),
                                 box.height() / layout.size.height(), Mm(kLargestCellMm)});
        QPointF origin(box.left() + (box.width() - layout.size.width() * scale) / 2, box.top());
        painter_.save();
        painter_.setClipRect(box);  // the sheet whitens its device, which here is a slot
        PaintSheet(painter_, sheet, layout, {scale, origin, false});
        painter_.restore();
    }

    // The slot `k` of a page cut into `across` x `down`, above the page number.
    QRectF Slot(int k, int across, int down) const {
        double gap = Mm(kSlotGapMm);
        double width = (Width() - gap * (across - 1)) / across;
        double height = (Height() - Mm(kFooterMm) - gap * (down - 1)) / down;
        return QRectF((k % across) * (width + gap), (k / across) * (height + gap), width, height);
    }

    void PaintHeaded(size_t k, const Sheet& sheet, const QRectF& box) {
        QString header = QStringLiteral("Puzzle ") + QString::number(k + 1);
        if (!puzzles_[k].note.empty()) {
            header += QStringLiteral(" (") + QString::fromStdString(puzzles_[k].note) +
                      QStringLiteral(")");
        }
        SetFont(11, QFont::Bold);
        painter_.setPen(Qt::black);
        header = painter_.fontMetrics().elidedText(header, Qt::ElideRight,
                                                   static_cast<int>(box.width()));
        painter_.drawText(QRectF(box.left(), box.top(), box.width(), Mm(kHeaderMm)),
                          Qt::AlignLeft | Qt::AlignVCenter, header);
        PaintIn(sheet, box.adjusted(0, Mm(kHeaderMm), 0, 0));
    }

    void PaintPuzzles(const Plan& plan) {
        for (size_t k = 0; k < puzzles_.size(); ++k) {
            if (plan.partsOf[k] > 1) {
                for (const SheetPage& part : SplitSheet(*puzzles_[k].clues, options_.paper)) {
                    NewPage();
                    PaintHeaded(k, part.AsSheet(), Slot(0, 1, 1));
                }
                continue;
            }
            if (plan.pageOf[k] > page_) NewPage();
            PaintHeaded(k, *puzzles_[k].clues,
                        Slot(plan.slotOf[k], plan.sheetsAcross, plan.sheetsDown));
        }
    }

    void PaintKeys(const Plan& plan) {
        for (size_t k = 0; k < puzzles_.size(); ++k) {
            int index = plan.keyIndex[k];
            if (index < 0) continue;
            if (index % kKeysPerPage == 0) NewPage();
            PaintIn(*puzzles_[k].key, Slot(index % kKeysPerPage, kKeysAcross, kKeysDown));
        }
    }

    QPdfWriter& writer_;
    const std::vector<BookPuzzle>& puzzles_;
    const BookOptions& options_;
    QPainter painter_;
    int page_ = 1;
};

}  // namespace

std::string DrawBook(const std::vector<BookPuzzle>& puzzles, const BookOptions& options) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        SetUpPdf(writer, options.paper, QString::fromStdString(options.title));
        BookPainter(writer, puzzles, options).Paint();
    }
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace hintloom
