#include "studio/play/play_widget.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <new>
#include <stdexcept>
#include <utility>

#include "render/render.h"
#include "render/sheet_painter.h"
#include "solver/picture.h"
#include "solver/player_marks.h"

namespace hintloom::studio {
namespace {

// Long enough for any puzzle a person plays by hand; Check waits for it.
constexpr std::chrono::seconds kCheckTime{10};
constexpr int kSwatchPixels = 16;

// "1 square differs", "2 squares differ": the count with the words that agree with it.
QString Counted(size_t count, const char* one, const char* more) {
    return QStringLiteral("%1 ").arg(count) + QString::fromLatin1(count == 1 ? one : more);
}

QString LineName(const LineStep& step) {
    return (step.axis == Axis::Rows ? QStringLiteral("Row %1") : QStringLiteral("Column %1"))
        .arg(step.index);
}

QString SeveralPicturesText(const MarksCheck& check) {
    QString text = QStringLiteral(
        "These hints have several pictures, so the marks are checked against the hints: ");
    if (!check.wrong.empty()) {
        text += Counted(check.wrong.size(), "square fits", "squares fit") +
                QStringLiteral(" no picture (crossed out).");
    } else if (check.fitTogether) {
        text += QStringLiteral("every mark fits a picture.");
    } else {
        text += QStringLiteral("each mark fits some picture, but no one picture has them all.");
    }
    if (!check.complete) text += QStringLiteral(" Time ran out before every mark was checked.");
    return text;
}

QString CheckText(const MarksCheck& check) {
    switch (check.verdict) {
        case Verdict::None:
            return QStringLiteral("These hints have no picture to check against.");
        case Verdict::TooLarge:
            return QStringLiteral("This puzzle is too large for the solver to check.");
        case Verdict::Undecided:
            return QStringLiteral("The solver did not decide the hints in time; nothing checked.");
        case Verdict::Unique:
            if (check.wrong.empty()) return QStringLiteral("No mistakes so far.");
            return Counted(check.wrong.size(), "square differs", "squares differ") +
                   QStringLiteral(" from the picture (crossed out).");
        case Verdict::Multiple:
            return SeveralPicturesText(check);
    }
    return {};
}

QString HintText(const std::optional<LineStep>& step) {
    if (!step) return QStringLiteral("Line logic decides no more squares from these marks.");
    if (step->contradiction && step->afterNarrowing) {
        return LineName(*step) + QStringLiteral(
                                     " cannot be completed once line logic rules "
                                     "colours out elsewhere: a mark is wrong.");
    }
    if (step->contradiction) {
        return LineName(*step) +
               QStringLiteral(" cannot be completed as marked: a mark in it is wrong.");
    }
    const QString from = step->afterNarrowing ? QStringLiteral(
                                                    " from these marks and the colours other lines "
                                                    "rule out (outlined).")
                                              : QStringLiteral(" from these marks (outlined).");
    return LineName(*step) + QStringLiteral(": line logic decides ") +
           Counted(step->decided.size(), "square", "squares") + from;
}

QString MoveText(Tool tool) {
    switch (tool) {
        case Tool::Fill:
            return QStringLiteral("Fill");
        case Tool::Mark:
            return QStringLiteral("Mark empty");
        case Tool::Clear:
            return QStringLiteral("Clear");
    }
    return {};
}

// The renderer paints a run's colour from the puzzle's list, which must hold it.
void RequireDefinedColours(const Puzzle& puzzle) {
    for (const auto* lines : {&puzzle.columns, &puzzle.rows}) {
        for (const HintLine& line : *lines) {
            for (const Run& run : line.shownRuns()) {
                if (run.colour < 1 || run.colour > puzzle.colours.size()) {
                    throw std::invalid_argument("a played puzzle's runs must be of its colours");
                }
            }
        }
    }
}

QPixmap Swatch(const Colour& colour) {
    QPixmap swatch(kSwatchPixels, kSwatchPixels);
    swatch.fill(ShownColour(colour));
    QPainter painter(&swatch);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, kSwatchPixels - 1, kSwatchPixels - 1);
    return swatch;
}

}  // namespace

PlayWidget::PlayWidget(QWidget* parent)
    : QWidget(parent),
      board_(new PlayBoard(puzzle_, squares_, this)),
      palette_(new QHBoxLayout),
      colours_(new QButtonGroup(this)),
      status_(new QLabel(this)),
      solvedLabel_(new QLabel(this)) {
    auto* tools = new QHBoxLayout;
    tools->addLayout(palette_);
    tools->addStretch();
    const std::pair<const char*, void (PlayWidget::*)()> buttons[] = {
        {"Undo", &PlayWidget::Undo},
        {"Redo", &PlayWidget::Redo},
        {"Start over", &PlayWidget::StartOver},
        {"Hint", &PlayWidget::Hint},
        {"Check", &PlayWidget::Check},
    };
    for (const auto& [text, slot] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::fromLatin1(text).remove(u' ').toLower());
        connect(button, &QPushButton::clicked, this, slot);
        tools->addWidget(button);
    }
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    solvedLabel_->setObjectName(QStringLiteral("solved"));
    QFont bold = solvedLabel_->font();
    bold.setBold(true);
    solvedLabel_->setFont(bold);
    auto* footer = new QHBoxLayout;
    footer->addWidget(status_, 1);
    footer->addWidget(solvedLabel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(board_, 1);
    layout->addLayout(footer);

    connect(colours_, &QButtonGroup::idClicked, this, &PlayWidget::SetColour);
    connect(board_, &PlayBoard::colourChosen, this, &PlayWidget::SetColour);
    connect(board_, &PlayBoard::strokeStarted, this, &PlayWidget::StartStroke);
    connect(board_, &PlayBoard::strokeExtended, this, &PlayWidget::ExtendStroke);
    connect(board_, &PlayBoard::strokeEnded, this, &PlayWidget::EndStroke);
    connect(&moves_, &QUndoStack::indexChanged, this, &PlayWidget::AfterMove);
    undoButton_ = findChild<QPushButton*>(QStringLiteral("undo"));
    redoButton_ = findChild<QPushButton*>(QStringLiteral("redo"));
    ShowMoves();
}

void PlayWidget::Undo() { moves_.undo(); }

void PlayWidget::Redo() { moves_.redo(); }

void PlayWidget::SetPuzzle(const Puzzle& puzzle) {
    RequireDefinedColours(puzzle);
    stroke_.reset();
    {
        // The moves of the old puzzle go without a word: the new one is announced once below.
        const QSignalBlocker quiet(moves_);
        moves_.clear();
    }
    puzzle_ = puzzle;
    squares_.assign(static_cast<size_t>(std::max(puzzle.width * puzzle.height, 0)), kOpenSquare);
    board_->Restart();
    BuildPalette();
    solved_ = MatchesHints();
    ShowMoves();
    emit movesChanged();
}

void PlayWidget::SetColour(int colour) {
    if (colour < 1 || colour > static_cast<int>(puzzle_.colours.size())) return;
    colour_ = colour;
    if (QAbstractButton* button = colours_->button(colour)) button->setChecked(true);
}

QString PlayWidget::status() const { return status_->text(); }

// Memory that runs out while the marks are looked at ends the look alone, on the GUI thread where
// it would end the program: the marks are the player's, and stay.
bool PlayWidget::Looked(const QString& what, const std::function<void()>& look) {
    try {
        look();
        return true;
    } catch (const std::bad_alloc&) {
        status_->setText(
            QStringLiteral("Not enough memory to %1; they are kept as they are").arg(what));
        return false;
    }
}

void PlayWidget::Check() {
    SolveOptions options;
    options.timeLimit = kCheckTime;
    std::optional<MarksCheck> result;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Looked(QStringLiteral("check the marks"),
           [&] { result = CheckMarks(puzzle_, Marks(), options); });
    QGuiApplication::restoreOverrideCursor();
    if (!result) return;
    board_->ClearOverlays();
    board_->ShowMistakes(result->wrong);
    status_->setText(CheckText(*result));
}

void PlayWidget::Hint() {
    std::optional<LineStep> step;
    if (!Looked(QStringLiteral("find a hint from the marks"),
                [&] { step = NextLineStep(puzzle_, Marks()); })) {
        return;
    }
    status_->setText(HintText(step));
    board_->ClearOverlays();
    board_->ShowHint(std::move(step));
}

void PlayWidget::StartOver() {
    std::vector<SquareChange> changes;
    for (size_t square = 0; square < squares_.size(); ++square) {
        if (squares_[square] == kOpenSquare) continue;
        changes.push_back({square, squares_[square], kOpenSquare});
        squares_[square] = kOpenSquare;
    }
    Push(std::move(changes), QStringLiteral("Start over"));
}

// What the stroke sets is chosen where it begins: the tool's value, or where the square already
// shows that, open again over the squares that show it.
void PlayWidget::StartStroke(int square, Tool tool) {
    if (tool == Tool::Fill && puzzle_.colours.empty()) return;
    Stroke stroke;
    stroke.tool = tool;
    stroke.value = kOpenSquare;
    if (tool != Tool::Clear) {
        const auto value = static_cast<uint8_t>(tool == Tool::Fill ? colour_ : 0);
        if (squares_[static_cast<size_t>(square)] == value) {
            stroke.onlyOver = value;
        } else {
            stroke.value = value;
        }
    }
    stroke_ = std::move(stroke);
    board_->ClearOverlays();
    ExtendStroke(square);
}

void PlayWidget::ExtendStroke(int square) {
    if (!stroke_) return;
    const auto at = static_cast<size_t>(square);
    const uint8_t before = squares_[at];
    if (before == stroke_->value || (stroke_->onlyOver && before != *stroke_->onlyOver)) return;
    stroke_->changes.push_back({at, before, stroke_->value});
    squares_[at] = stroke_->value;
    board_->update();
}

void PlayWidget::EndStroke() {
    if (!stroke_) return;
    Stroke stroke = std::move(*stroke_);
    stroke_.reset();
    Push(std::move(stroke.changes),
         stroke.onlyOver ? QStringLiteral("Clear") : MoveText(stroke.tool));
}

void PlayWidget::Push(std::vector<SquareChange> changes, const QString& text) {
    if (changes.empty()) return;
    moves_.push(new SquareMove(squares_, std::move(changes), text));
}

void PlayWidget::AfterMove() {
    const bool was = solved_;
    solved_ = MatchesHints();
    ShowMoves();
    emit movesChanged();
    if (solved_ && !was) emit solved();
}

// What a Check or a Hint showed is of the squares before the move, and goes with it.
void PlayWidget::ShowMoves() {
    undoButton_->setEnabled(moves_.canUndo());
    redoButton_->setEnabled(moves_.canRedo());
    solvedLabel_->setText(solved_ ? QStringLiteral("Solved") : QString());
    status_->clear();
    board_->ClearOverlays();
}

void PlayWidget::BuildPalette() {
    for (QAbstractButton* button : colours_->buttons()) {
        colours_->removeButton(button);
        delete button;
    }
    colour_ = 1;
    if (puzzle_.colours.size() < 2) return;
    for (size_t k = 0; k < puzzle_.colours.size(); ++k) {
        const int colour = static_cast<int>(k) + 1;
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("colour%1").arg(colour));
        button->setIcon(Swatch(puzzle_.colours[k]));
        button->setToolTip(QString::fromStdString(puzzle_.colours[k].code));
        button->setCheckable(true);
        button->setChecked(colour == colour_);
        colours_->addButton(button, colour);
        palette_->addWidget(button);
    }
}

std::vector<Domain> PlayWidget::Marks() const {
    std::vector<Domain> marks;
    marks.reserve(squares_.size());
    for (const uint8_t square : squares_) {
        marks.push_back(square == kOpenSquare ? kUnmarked : DomainOf(square));
    }
    return marks;
}

bool PlayWidget::MatchesHints() const {
    Picture picture(squares_);
    for (uint8_t& square : picture) {
        if (square == kOpenSquare) square = 0;
    }
    return SatisfiesHints(puzzle_, picture);
}

}  // namespace hintloom::studio
