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
#include "studio/studio_document.h"

namespace hintloom {

namespace {

QString Shown(const std::string& text) { return QString::fromStdString(ShownAsUtf8(text)); }

}  // namespace

void MainWindow::AddSuggestAction(QMenu& menu) {
    QAction* suggest = menu.addAction(QStringLiteral("&Suggest edits"), this, &MainWindow::Suggest);
    suggest->setShortcut(QKeySequence(Qt::Key_F6));
    // Also from a dock floated off the window, or the Play window.
    suggest->setShortcutContext(Qt::ApplicationShortcut);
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
    // Each entry whole, its verdict above all, wrapped to the panel's width.
    suggestionList_->setWordWrap(true);
    suggestionList_->setTextElideMode(Qt::ElideNone);
    suggestionList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    suggestionList_->setResizeMode(QListView::Adjust);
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
    connect(applySuggestion_, &QPushButton::clicked, this,
            [this] { Edit([this] { ApplyChosenSuggestion(); }); });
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
    // Hints that lead have no picture of the author's to edit: the edits are of the hints, or of
    // the first picture they give.
    const bool hintsLead = CurrentDrawing().hintsLead;
    std::optional<Contradiction> known =
        hintsLead ? ContradictionOf(document_->LatestVerdict(), puzzle) : std::nullopt;
    suggestJob_->Start<SuggestReport>(
        [suggest = suggest_, puzzle, picture = CurrentDrawing().picture, hintsLead,
         known = std::move(known)](const AbortHook& abort) {
            return hintsLead ? SuggestForHints(puzzle, abort, known)
                             : SuggestReportOf(suggest, puzzle, picture, abort);
        },
        [this](const SuggestReport& report) { ShowSuggestions(report); });
}

void MainWindow::ShowSuggestions(const SuggestReport& report) {
    suggestions_ = report;
    const std::vector<Suggestion>& list = report.suggestions.list;
    QStringList entries;
    for (const Suggestion& suggestion : list)
        entries << Shown(SuggestionSummary(suggestion, report.puzzle));
    if (report.mends) {
        for (const HintMend& mend : report.mends->list)
            entries << Shown(MendSummary(mend, report.puzzle));
    }
    for (const QString& entry : entries) {
        auto* item = new QListWidgetItem(entry);
        item->setToolTip(entry);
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
    const auto chosen = static_cast<size_t>(rank);
    const Puzzle& puzzle = suggestions_->puzzle;
    suggestionDetail_->setText(Shown(
        suggestions_->mends ? MendDetail(suggestions_->mends->list.at(chosen), puzzle)
                            : SuggestionDetail(suggestions_->suggestions.list.at(chosen), puzzle)));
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
    const auto chosen = static_cast<size_t>(rank);
    if (suggestions_->mends) {
        const Puzzle mended =
            ApplyHintMend(suggestions_->puzzle, suggestions_->mends->list.at(chosen));
        return document_->TypeHints(QStringLiteral("Apply a mend"), mended.columns, mended.rows,
                                    kNoMerge);
    }
    if (!MayRebuildHints()) return;
    // The goal with the edit made, which for hints that lead is the first picture they give. The
    // change clears the suggestions, this one among them.
    const Suggestions& found = suggestions_->suggestions;
    const Drawing& drawing = CurrentDrawing();
    Picture picture = found.goal.empty() ? drawing.picture : found.goal;
    for (const SquareEdit& edit : found.list.at(chosen).edits)
        picture[drawing.IndexOf(edit.row - 1, edit.column - 1)] = edit.value;
    std::vector<std::pair<size_t, uint8_t>> squares;
    for (size_t k = 0; k < picture.size(); ++k) squares.emplace_back(k, picture[k]);
    document_->SetSquares(QStringLiteral("Apply a suggestion"), squares);
}

}  // namespace hintloom
