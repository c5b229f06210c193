// Make unique: a plan of edits of the picture to one picture, worked out in the background and made
// as one change.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/failure.h"
#include "base/windows1252.h"
#include "studio/main_window.h"
#include "studio/studio_document.h"

namespace hintloom {

void MainWindow::AddMakeUniqueAction(QMenu& menu) {
    QAction* action = menu.addAction(QStringLiteral("Make &unique"), this, &MainWindow::MakeUnique);
    action->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    // Application context lets the shortcut work while another of the program's windows is active,
    // not only the one that owns the menu.
    action->setShortcutContext(Qt::ApplicationShortcut);
    action->setObjectName(QStringLiteral("makeUniqueAction"));
}

void MainWindow::AddMakeUnique(QVBoxLayout& layout) {
    auto* button = new QPushButton(QStringLiteral("Make unique"));
    button->setObjectName(QStringLiteral("makeUnique"));
    button->setToolTip(
        QStringLiteral("Edits of the picture, as few as can be found, after which its hints give "
                       "it alone; made as one change"));
    // Beside Suggest, whose list and detail it shares.
    layout.insertWidget(layout.indexOf(suggestButton_) + 1, button);
    connect(button, &QPushButton::clicked, this, &MainWindow::MakeUnique);
}

// The drawing stays as it is while the plan is worked out; the change is made by ApplyPlan, which
// gets the finished report and runs inside Edit.
void MainWindow::MakeUnique() {
    if (!MayRebuildHints()) return;
    ClearSuggestions();
    Puzzle puzzle;
    try {
        // When this throws a Failure, its message goes to the detail text and no job is started.
        puzzle = PuzzleToWrite(CurrentDrawing());
    } catch (const Failure& failure) {
        suggestionDetail_->setText(QString::fromStdString(ShownAsUtf8(failure.what())));
        return;
    }
    puzzle.source = document_->SourceName();
    suggestionDetail_->setText(QStringLiteral("working out a plan to one picture…"));
    // The job captures its own copies of the puzzle and the picture, so it reads nothing of the
    // document while that may be edited.
    suggestJob_->Start<PlanReport>(
        [puzzle, picture = CurrentDrawing().picture](const AbortHook& abort) {
            return PlanReportOf(PlanToOnePicture, puzzle, picture, abort);
        },
        [this](const PlanReport& report) { Edit([&] { ApplyPlan(report); }); });
}

void MainWindow::ApplyPlan(const PlanReport& report) {
    const UniquePlan& plan = report.plan;
    // A plan that failed, fell short or has no steps makes no change at all, not even an empty
    // one; the text below still tells how it ended.
    if (report.failure.empty() && plan.reached && !plan.steps.empty()) {
        std::vector<std::pair<size_t, uint8_t>> squares;
        // Takes each square of the plan's final picture with its index, changed or not, so the
        // steps need not be replayed in turn.
        for (size_t k = 0; k < plan.picture.size(); ++k) squares.emplace_back(k, plan.picture[k]);
        document_->SetSquares(QStringLiteral("Make unique"), squares);
    }
    // After the change, which clears what the panel said.
    suggestionDetail_->setText(QString::fromStdString(ShownAsUtf8(PlanSummary(report))));
}

}  // namespace hintloom
