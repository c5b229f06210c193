// Hints typed in: the clue editor, and the questions before an edit replaces hints that lead.
#include <QDockWidget>
#include <QStatusBar>

#include "base/windows1252.h"
#include "studio/main_window.h"
#include "studio/studio_document.h"
#include "studio/typed_hints.h"

namespace hintloom {

namespace {

// Consecutive typing in the clue editor is one change to undo: an id apart from EditMerge's.
constexpr int kTypedHintsMerge = 16;

}  // namespace

// Tabs the new dock with the one given and leaves that one in front. The window is the dock's
// parent and so deletes it.
QDockWidget* MainWindow::AddDockBehind(QDockWidget& besides, const QString& title,
                                       QWidget* widget) {
    auto* dock = new QDockWidget(title, this);
    // The dock's name derives from the widget's, so the widget must be named before the call:
    // "clueEditor" gives "clueEditorDock".
    dock->setObjectName(widget->objectName() + QStringLiteral("Dock"));
    dock->setWidget(widget);
    // Movable alone: the dock can be neither closed nor floated off the window.
    dock->setFeatures(QDockWidget::DockWidgetMovable);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    tabifyDockWidget(&besides, dock);
    // Tabbing puts the newcomer on top, so the earlier dock is raised again.
    besides.raise();
    return dock;
}

void MainWindow::AddClueEditor(QDockWidget& besides) {
    // The editor gets a function instead of a puzzle, so that each call reaches the drawing open
    // at that moment, also after another file is opened.
    clueEditor_ = new ClueEditor([this]() -> const Puzzle& { return CurrentDrawing().puzzle; });
    clueEditor_->setObjectName(QStringLiteral("clueEditor"));
    hintsDock_ = AddDockBehind(besides, QStringLiteral("Hints"), clueEditor_);
    connect(hintsDock_, &QDockWidget::visibilityChanged, clueEditor_, &ClueEditor::SetInSight);
    connect(clueEditor_, &ClueEditor::typed, this, &MainWindow::TypeHintLines);
    connect(clueEditor_, &ClueEditor::readable, this, [this](bool all) {
        if (all) return statusBar()->clearMessage();
        statusBar()->showMessage(QStringLiteral(
            "Some hint lines typed do not read: the verdict is of the hints before them"));
    });
}

void MainWindow::TypeHintLines(const std::vector<HintLine>& columns,
                               const std::vector<HintLine>& rows) {
    document_->TypeHints(QStringLiteral("Type hints"), columns, rows, kTypedHintsMerge);
}

// Asks before a picture edit costs the author hints that lead, and returns whether the edit may go
// on. Callers ask before they change anything. Where the picture leads, the answer is yes without
// a question.
bool MainWindow::MayRebuildHints() {
    if (!CurrentDrawing().hintsLead) return true;
    // The rebuild is tried on a copy. If each line keeps its runs, nothing would be lost and no
    // question is needed.
    Drawing rebuilt = CurrentDrawing();
    RebuildHints(rebuilt);
    if (SameRuns(rebuilt.puzzle.columns, CurrentDrawing().puzzle.columns) &&
        SameRuns(rebuilt.puzzle.rows, CurrentDrawing().puzzle.rows)) {
        return true;
    }
    return prompts_->Confirm(
        QStringLiteral("The hints are the puzzle here, and the picture shows only what line "
                       "logic decides of them. Editing the picture gives the puzzle the "
                       "picture's hints in their place (undo brings them back)."),
        QStringLiteral("Edit the picture"));
}

// The colour is its number in the palette counted from 1, as 0 is an empty square; colour 3 is
// therefore entry 2 of the puzzle's colours.
bool MainWindow::MayRemoveColour(int colour) {
    const auto value = static_cast<uint8_t>(colour);
    auto squares = std::ranges::count(CurrentDrawing().picture, value);
    auto uses = [value](const HintLine& line) {
        return std::ranges::any_of(line.runs,
                                   [value](const Run& run) { return run.colour == value; });
    };
    // The hints are searched too, since hints that lead can use a colour that no square of the
    // picture shows yet.
    bool hinted = std::ranges::any_of(CurrentDrawing().puzzle.columns, uses) ||
                  std::ranges::any_of(CurrentDrawing().puzzle.rows, uses);
    if (squares == 0 && !hinted) return true;
    const QString code = QString::fromStdString(
        ShownAsUtf8(CurrentDrawing().puzzle.colours.at(static_cast<size_t>(colour) - 1).code));
    return prompts_->Confirm(
        QStringLiteral("Colour %1 fills %2 squares; removing it empties them and takes its runs "
                       "out of the hints.")
            .arg(code)
            .arg(squares),
        QStringLiteral("Remove %1").arg(code));
}

}  // namespace hintloom
