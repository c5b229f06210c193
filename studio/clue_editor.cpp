/*
 * Keeps a puzzle's hints and two text fields, one text line for each column or row, in step in
 * both directions. Show and ShowChanged write hints into the fields; Read runs on edits, parses
 * both fields together, marks the errors and emits typed only when there are none. All three keep
 * puzzle_ as the last hints shown or read without error. While showing_ is set, Read ignores the
 * change signals that the program's own writing causes. Out of sight, Show only sets stale_, and
 * SetInSight fetches the current puzzle through current_ later.
 */
#include "studio/clue_editor.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTextBlock>
#include <QVBoxLayout>

#include "base/windows1252.h"
#include "workbench/suggest_report.h"

namespace hintloom {

namespace {

// Nine errors give six lines and then "and 3 more".
constexpr int kMostErrorsShown = 6;

QString Shown(const std::string& text) { return QString::fromStdString(ShownAsUtf8(text)); }

QString ErrorLine(const TypedHintError& error) {
    const QString item =
        error.axis == Axis::Columns ? QStringLiteral("column %1") : QStringLiteral("row %1");
    QString where = item.arg(error.line + 1);
    QString message = Shown(error.message);
    // The reader names the line already; the character is what the editor adds.
    if (message.startsWith(where + QStringLiteral(": "))) message.remove(0, where.size() + 2);
    // The message goes in last, so that a percent sign and digit in it are not taken for a
    // placeholder.
    return QStringLiteral("%1, character %2: %3").arg(where).arg(error.column).arg(message);
}

}  // namespace

// Hands its painting to the edit, as the block geometry it needs is protected in QPlainTextEdit.
class LineNumbers : public QWidget {
  public:
    explicit LineNumbers(HintLinesEdit* edit) : QWidget(edit), edit_(edit) {}

  protected:
    void paintEvent(QPaintEvent* event) override { edit_->PaintMargin(event); }

  private:
    HintLinesEdit* edit_;
};

HintLinesEdit::HintLinesEdit(QWidget* parent) : QPlainTextEdit(parent) {
    margin_ = new LineNumbers(this);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setViewportMargins(MarginWidth(), 0, 0, 0);
    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this] { setViewportMargins(MarginWidth(), 0, 0, 0); });
    // A scroll moves the numbers already painted by dy; otherwise only the strip beside the
    // changed text is painted again.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0) {
            margin_->scroll(0, dy);
        } else {
            margin_->update(0, rect.y(), margin_->width(), rect.height());
        }
    });
}

// An empty document gives one empty line, not none.
std::vector<std::string> HintLinesEdit::Lines() const {
    std::vector<std::string> lines;
    const QString text = toPlainText();
    for (const QString& line : text.split(u'\n')) lines.push_back(line.toStdString());
    return lines;
}

void HintLinesEdit::SetLines(const std::vector<std::string>& lines) {
    QStringList shown;
    for (const std::string& line : lines) shown << Shown(line);
    setPlainText(shown.join(u'\n'));
}

// The line must exist. Turning undo off also drops the steps recorded so far, whose positions the
// new text could shift.
void HintLinesEdit::SetLine(uint32_t index, const std::string& text) {
    // Not a step of the typing to undo, as setting every line is not either.
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document()->findBlockByNumber(static_cast<int>(index)));
    // The selection stops short of the line's end mark, so the insertion replaces the text and
    // keeps the lines apart.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(Shown(text));
    document()->setUndoRedoEnabled(true);
}

// Replaces all earlier marks, so an empty list clears them.
void HintLinesEdit::MarkErrors(const std::vector<TypedHintError>& errors) {
    QList<QTextEdit::ExtraSelection> marks;
    for (const TypedHintError& error : errors) {
        QTextBlock block = document()->findBlockByNumber(error.line);
        // An error past the last line is marked on the last one.
        if (!block.isValid()) block = document()->lastBlock();
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        // A block's length counts its end mark: "3 1" has length 4, so column 3 starts at offset 2
        // and column 9 is held to offset 3, the end of the text.
        mark.cursor.setPosition(block.position() + std::min(error.column - 1, block.length() - 1));
        mark.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(Qt::red);
        mark.format.setBackground(QColor(255, 220, 220));
        marks << mark;
    }
    setExtraSelections(marks);
}

// Return adds no line: it selects the next line's text, ready to be typed over, and does nothing
// on the last line.
void HintLinesEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QTextCursor cursor = textCursor();
    if (!cursor.movePosition(QTextCursor::NextBlock)) return;
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void HintLinesEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    QRect inside = contentsRect();
    margin_->setGeometry(inside.left(), inside.top(), MarginWidth(), inside.height());
}

int HintLinesEdit::MarginWidth() const {
    // Going from 99 to 100 lines adds a third digit; blockCountChanged then sets the viewport
    // margin again.
    int digits = static_cast<int>(QString::number(std::max(1, blockCount())).size());
    return 8 + fontMetrics().horizontalAdvance(u'9') * digits;
}

void HintLinesEdit::PaintMargin(QPaintEvent* event) {
    QPainter painter(margin_);
    painter.fillRect(event->rect(), palette().window());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    // The content offset turns the block's document position into a viewport one, which the strip
    // shares vertically.
    auto top = static_cast<int>(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        auto height = static_cast<int>(blockBoundingRect(block).height());
        painter.drawText(0, top, margin_->width() - 4, height, Qt::AlignRight,
                         QString::number(block.blockNumber() + 1));
        block = block.next();
        top += height;
    }
}

ClueEditor::ClueEditor(std::function<const Puzzle&()> current, QWidget* parent)
    : QWidget(parent), current_(std::move(current)) {
    columns_ = new HintLinesEdit;
    columns_->setObjectName(QStringLiteral("columnHints"));
    rows_ = new HintLinesEdit;
    rows_->setObjectName(QStringLiteral("rowHints"));
    errors_ = new QLabel;
    errors_->setObjectName(QStringLiteral("hintErrors"));
    errors_->setWordWrap(true);
    errors_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    errors_->setStyleSheet(QStringLiteral("color: #b00020"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("&Columns, top to bottom:")));
    layout->addWidget(columns_);
    layout->addWidget(new QLabel(QStringLiteral("&Rows, left to right:")));
    layout->addWidget(rows_);
    layout->addWidget(errors_);
    // Relies on the order of creation: the two captions come before errors_, and another label
    // ahead of them would shift the buddies.
    auto labels = findChildren<QLabel*>();
    labels.at(0)->setBuddy(columns_);
    labels.at(1)->setBuddy(rows_);
    for (HintLinesEdit* edit : {columns_, rows_}) {
        connect(edit, &QPlainTextEdit::textChanged, this, &ClueEditor::Read);
    }
}

void ClueEditor::SetInSight(bool inSight) {
    // Set before the call, as Show reads it to decide whether to write or stay stale.
    inSight_ = inSight;
    if (inSight_ && stale_) Show(current_());
}

void ClueEditor::Show(const Puzzle& puzzle) {
    stale_ = !inSight_;
    if (stale_) return;
    // Only the codes change how the lines read.
    bool same =
        SameRuns(puzzle.columns, puzzle_.columns) && SameRuns(puzzle.rows, puzzle_.rows) &&
        std::ranges::equal(puzzle.colours, puzzle_.colours, {}, &Colour::code, &Colour::code);
    // Taken over even when the text stays, since Read parses against puzzle_; the comparison must
    // therefore come first.
    puzzle_ = puzzle;
    // Leaves the typed text, cursor and undo steps alone, even text with errors, when the hints
    // are those last shown or read.
    if (same && !columns_->document()->isEmpty()) return;
    // Otherwise Read would run once the columns are replaced and parse them beside the old rows.
    showing_ = true;
    for (Axis axis : {Axis::Columns, Axis::Rows}) {
        std::vector<std::string> lines;
        for (const HintLine& line : axis == Axis::Columns ? puzzle.columns : puzzle.rows)
            lines.push_back(HintText(line, puzzle));
        Lines(axis).SetLines(lines);
        Lines(axis).MarkErrors({});
    }
    errors_->clear();
    showing_ = false;
}

// Rewrites just the lines that the change names; the others are not compared, so it must name each
// one that differs from puzzle_. Line counts that disagree, or errors on display, mean the text
// may not match puzzle_, and everything is shown anew.
void ClueEditor::ShowChanged(const Puzzle& puzzle, const DrawingChange& change) {
    const bool sameShape = puzzle.columns.size() == puzzle_.columns.size() &&
                           puzzle.rows.size() == puzzle_.rows.size() &&
                           static_cast<size_t>(columns_->blockCount()) == puzzle_.columns.size() &&
                           static_cast<size_t>(rows_->blockCount()) == puzzle_.rows.size();
    if (change.whole || !sameShape || !inSight_ || stale_ || !errors_->text().isEmpty()) {
        return Show(puzzle);
    }
    showing_ = true;
    for (Axis axis : {Axis::Columns, Axis::Rows}) {
        const std::vector<HintLine>& now = axis == Axis::Columns ? puzzle.columns : puzzle.rows;
        std::vector<HintLine>& shown = axis == Axis::Columns ? puzzle_.columns : puzzle_.rows;
        for (uint32_t k : axis == Axis::Columns ? change.columns : change.rows) {
            shown[k] = now[k];
            Lines(axis).SetLine(k, HintText(now[k], puzzle));
        }
    }
    showing_ = false;
}

QString ClueEditor::ErrorText() const { return errors_->text(); }

void ClueEditor::Read() {
    if (showing_) return;
    TypedHints hints = ReadTypedHints(columns_->Lines(), rows_->Lines(), puzzle_);
    for (Axis axis : {Axis::Columns, Axis::Rows}) {
        std::vector<TypedHintError> errors;
        std::ranges::copy_if(hints.errors, std::back_inserter(errors),
                             [axis](const TypedHintError& e) { return e.axis == axis; });
        // Runs for an axis without errors too, which clears its old marks.
        Lines(axis).MarkErrors(errors);
    }
    QStringList lines;
    for (const TypedHintError& error : hints.errors) {
        if (lines.size() == kMostErrorsShown) {
            lines << QStringLiteral("and %1 more").arg(hints.errors.size() - kMostErrorsShown);
            break;
        }
        lines << ErrorLine(error);
    }
    errors_->setText(lines.join(u'\n'));
    emit readable(hints.errors.empty());
    if (!hints.errors.empty()) return;
    // Stored before typed is emitted, so that a receiver answering with Show and the same hints
    // does not rewrite the text under the cursor.
    puzzle_.columns = hints.columns;
    puzzle_.rows = hints.rows;
    emit typed(hints.columns, hints.rows);
}

}  // namespace hintloom
