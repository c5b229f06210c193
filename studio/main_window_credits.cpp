// The credits: who made the puzzle and on what terms, kept through every save.
#include "studio/main_window.h"
#include "studio/studio_document.h"

namespace hintloom {

namespace {

// Consecutive typing in one field of the credits is one change to undo.
constexpr int kFirstCreditsMerge = 32;

}  // namespace

void MainWindow::AddCreditsPanel(QDockWidget& besides) {
    credits_ = new CreditsPanel;
    credits_->setObjectName(QStringLiteral("credits"));
    AddDockBehind(besides, QStringLiteral("Credits"), credits_);
    connect(credits_, &CreditsPanel::edited, this, [this](const Credits& credits, int field) {
        document_->EditPuzzle(
            QStringLiteral("Credits"), [&](Puzzle& puzzle) { puzzle.credits = credits; },
            kFirstCreditsMerge + field);
    });
}

}  // namespace hintloom
