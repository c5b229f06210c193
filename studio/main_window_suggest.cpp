// Suggested edits: the squares whose change helps the puzzle, tinted on the sheet, each with what
// it achieves, and applied as one change.
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/failure.h"
#include "base/windows1252.h"
#include "studio/main_window.h"

namespace hintloom {

namespace {

QString Shown(const std::string& text) { return QString::fromStdString(ShownAsUtf8(text)); }

}  // namespace

void MainWindow::AddSuggestAction(QMenu& menu) {
    QAction* suggest = menu.addAction(QStringLiteral("&Suggest edits"), this, &MainWindow::Suggest);
    suggest->setShortcut(QKeySequence(Qt::Key_F6));
    suggest->setObjectName(QStringLiteral("suggestAction"));
}

// In the verdict panel's own layout: a label that wraps, in a layout nested deeper, is not given
// the height its lines take.
void MainWindow::AddSuggestPanel(QVBoxLayout& layout) {
    suggestButton_ = new QPushButton(QStringLiteral("Suggest"));
    suggestButton_->setObjectName(QStringLiteral("suggest"));
    suggestButton_->setToolTip(
        QStringLiteral("The squares whose change helps, tinted on the grid"));
    suggestionList_ = new QListWidget;
    suggestionList_->setObjectName(QStringLiteral("suggestions"));
    suggestionList_->setTextElideMode(Qt::ElideRight);
    suggestionList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    suggestionDetail_ = new QLabel;
    suggestionDetail_->setObjectName(QStringLiteral("suggestionDetail"));
    suggestionDetail_->setWordWrap(true);
    suggestionDetail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    applySuggestion_ = new QPushButton(QStringLiteral("Apply"));
    applySuggestion_->setObjectName(QStringLiteral("applySuggestion"));
    for (QWidget* part : std::initializer_list<QWidget*>{suggestButton_, suggestionList_,
                                                         suggestionDetail_, applySuggestion_}) {
        layout.addWidget(part);
    }
    connect(suggestButton_, &QPushButton::clicked, this, &MainWindow::Suggest);
    connect(suggestionList_, &QListWidget::currentRowChanged, this, &MainWindow::ChooseSuggestion);
    connect(applySuggestion_, &QPushButton::clicked, this, &MainWindow::ApplyChosenSuggestion);
}

void MainWindow::Suggest() {
    ClearSuggestions();
    Puzzle puzzle;
    try {
        puzzle = PuzzleToWrite(CurrentDrawing());
    } catch (const Failure& failure) {
        suggestionDetail_->setText(Shown(failure.what()));
        return;
    }
    puzzle.source = document_->SourceName();
    suggestionDetail_->setText(QStringLiteral("working out suggestions…"));
    suggestJob_->Start<SuggestReport>(
        [suggest = suggest_, puzzle, picture = CurrentDrawing().picture](const AbortHook& abort) {
            return SuggestReportOf(suggest, puzzle, picture, abort);
        },
        [this](const SuggestReport& report) { ShowSuggestions(report); });
}

void MainWindow::ShowSuggestions(const SuggestReport& report) {
    suggestions_ = report;
    const std::vector<Suggestion>& list = report.suggestions.list;
    for (const Suggestion& suggestion : list) {
        auto* item = new QListWidgetItem(Shown(SuggestionSummary(suggestion, report.puzzle)));
        item->setToolTip(item->text());
        suggestionList_->addItem(item);
    }
    suggestionDetail_->setText(Shown(SuggestionsHeadline(report)));
    solvedMarks_.suggested =
        SuggestionStrengths(list, CurrentDrawing().width(), CurrentDrawing().height());
    grid_->SetMarks(solvedMarks_);
}

void MainWindow::ClearSuggestions() {
    suggestJob_->Cancel();
    suggestions_.reset();
    // Emptying the list chooses no row, which calls back here through ChooseSuggestion.
    suggestionList_->blockSignals(true);
    suggestionList_->clear();
    suggestionList_->blockSignals(false);
    suggestionDetail_->clear();
    applySuggestion_->setEnabled(false);
    if (solvedMarks_.suggested.empty()) return;
    solvedMarks_.suggested.clear();
    grid_->SetMarks(solvedMarks_);
}

void MainWindow::ChooseSuggestion(int rank) {
    if (!suggestions_ || rank < 0) return;
    const Suggestion& suggestion = suggestions_->suggestions.list.at(static_cast<size_t>(rank));
    suggestionDetail_->setText(Shown(SuggestionDetail(suggestion, suggestions_->puzzle)));
    applySuggestion_->setEnabled(true);
}

bool MainWindow::ChooseSuggestionAt(GridSquare square) {
    if (!suggestions_) return false;
    const std::vector<Suggestion>& list = suggestions_->suggestions.list;
    for (size_t rank = 0; rank < list.size(); ++rank) {
        for (const SquareEdit& edit : list[rank].edits) {
            if (edit.row - 1 != square.row || edit.column - 1 != square.column) continue;
            suggestionList_->setCurrentRow(static_cast<int>(rank));
            return true;
        }
    }
    return false;
}

void MainWindow::ApplyChosenSuggestion() {
    int rank = suggestionList_->currentRow();
    if (!suggestions_ || rank < 0) return;
    // The change clears the suggestions, this one among them.
    const std::vector<SquareEdit> edits =
        suggestions_->suggestions.list.at(static_cast<size_t>(rank)).edits;
    const Drawing& drawing = CurrentDrawing();
    std::vector<std::pair<size_t, uint8_t>> squares;
    for (const SquareEdit& edit : edits) {
        squares.emplace_back(drawing.IndexOf(edit.row - 1, edit.column - 1), edit.value);
    }
    document_->SetSquares(QStringLiteral("Apply a suggestion"), squares);
}

}  // namespace hintloom
