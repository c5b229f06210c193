#include <QDialog>
#include <QMenuBar>
#include <QVBoxLayout>

#include "studio/main_window.h"
#include "studio/play/play_widget.h"

namespace hintloom {

void MainWindow::BuildPuzzleMenu() {
    QMenu* puzzle = menuBar()->addMenu(QStringLiteral("&Puzzle"));
    QAction* play = puzzle->addAction(QStringLiteral("&Play…"), this, &MainWindow::OpenPlay);
    play->setShortcut(QKeySequence(Qt::Key_F5));
    play->setObjectName(QStringLiteral("play"));
    AddSuggestAction(*puzzle);
    AddMakeUniqueAction(*puzzle);
}

// A window of its own over the editor, so that the editor's keys and undo stay the drawing's while
// the player's moves have theirs.
void MainWindow::OpenPlay() {
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("playDialog"));
    dialog->setWindowTitle(QStringLiteral("Play: ") + windowTitle().remove(QStringLiteral("[*]")));
    auto* play = new studio::PlayWidget(dialog);
    play->SetPuzzle(PuzzleToWrite(CurrentDrawing()));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(play);
    dialog->resize(size());
    dialog->open();
}

}  // namespace hintloom
