#include "studio/main_window.h"

#include <QActionGroup>
#include <QDockWidget>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoCommand>
#include <algorithm>
#include <new>

#include "base/failure.h"
#include "base/windows1252.h"
#include "formats/common/clues.h"
#include "render/sheet_painter.h"
#include "studio/palette_panel.h"
#include "studio/sheet_area.h"

namespace hintloom {

namespace {

const QString kProgram = QStringLiteral("Hintloom Studio");
constexpr int kZoomStep = 4;
constexpr int kPanelWidth = 260;
// Room for the whole sheet of a 15 x 15 puzzle with deep clues, on a 1280 x 800 screen.
constexpr QSize kOpeningSize(1240, 780);
constexpr int kRecoveryDelayMs = 1500;

// The platform's keys for the action, or `fallback` where it binds none, as some do to Quit and
// Save As.
void BindKeys(QAction& action, QKeySequence::StandardKey keys, const QKeySequence& fallback) {
    action.setShortcuts(keys);
    if (action.shortcuts().isEmpty()) action.setShortcut(fallback);
}

QString Shown(const std::string& text) { return QString::fromStdString(ShownAsUtf8(text)); }

std::vector<std::string> NotesOf(const QString& text) {
    std::vector<std::string> notes;
    if (text.isEmpty()) return notes;
    for (const QString& line : text.split(u'\n')) notes.push_back(line.toStdString());
    return notes;
}

QString NotesText(const std::vector<std::string>& notes) {
    QStringList lines;
    for (const std::string& note : notes) lines << Shown(note);
    return lines.join(u'\n');
}

// The verdict in a word or two, as the window's headline.
QString Headline(const VerdictReport& report) {
    if (!report.verdict) return QStringLiteral("Not checked");
    switch (*report.verdict) {
        case Verdict::Unique:
            return QStringLiteral("One picture (%1)")
                .arg(QString::fromLatin1(NameOf(report.difficulty.value_or(Difficulty::Line))));
        case Verdict::Multiple:
            return QStringLiteral("Several pictures");
        case Verdict::None:
            return QStringLiteral("No picture");
        case Verdict::Undecided:
            return QStringLiteral("Undecided");
        case Verdict::TooLarge:
            break;
    }
    return QStringLiteral("Too large to solve");
}

}  // namespace

MainWindow::MainWindow(StudioSetup setup)
    : ownPrompts_(setup.prompts ? nullptr : std::make_unique<QtPrompts>(this)),
      prompts_(setup.prompts ? setup.prompts : ownPrompts_.get()),
      recovery_(setup.recoveryFolder),
      document_(new StudioDocument(setup.verdict, this)),
      suggest_(setup.suggest ? setup.suggest : SuggestSquares),
      suggestJob_(new LatestJob(this)) {
    BuildPanels();
    BuildMenus();
    Connect();
    recoveryTimer_.setSingleShot(true);
    resize(kOpeningSize);
    Refresh();
    // The arrow keys and Space work on the grid from the start.
    grid_->setFocus();
}

// The document's undo stack clears itself as it goes, which would call back into members already
// gone.
MainWindow::~MainWindow() {
    document_->UndoStack().disconnect(this);
    document_->disconnect(this);
}

void MainWindow::BuildPanels() {
    grid_ = new GridView;
    grid_->setObjectName(QStringLiteral("grid"));
    setCentralWidget(new SheetArea(grid_));

    palette_ = new PalettePanel;
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(palette_);
    leftLayout->addWidget(BuildTextFields());
    // Panels of fixed widths, so that what they show never narrows the grid's area and moves it.
    left->setFixedWidth(kPanelWidth);
    auto* dock = new QDockWidget(QStringLiteral("Puzzle"), this);
    dock->setObjectName(QStringLiteral("puzzleDock"));
    dock->setWidget(left);
    dock->setFeatures(QDockWidget::DockWidgetMovable);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    AddClueEditor(*dock);
    AddCreditsPanel(*dock);

    auto* verdictDock = new QDockWidget(QStringLiteral("Verdict"), this);
    verdictDock->setObjectName(QStringLiteral("verdictDock"));
    verdictDock->setWidget(BuildVerdictPanel());
    verdictDock->setFeatures(QDockWidget::DockWidgetMovable);
    addDockWidget(Qt::RightDockWidgetArea, verdictDock);

    sizeLabel_ = new QLabel;
    pointerLabel_ = new QLabel;
    toolLabel_ = new QLabel;
    toolLabel_->setObjectName(QStringLiteral("toolText"));
    // In a place of its own size, so that showing and hiding it, as every edit does, does not lay
    // the status line out anew.
    auto* busyPlace = new QWidget;
    busyLabel_ = new QLabel(QStringLiteral("checking…"), busyPlace);
    busyLabel_->setObjectName(QStringLiteral("busy"));
    busyPlace->setFixedSize(busyLabel_->sizeHint());
    busyLabel_->hide();
    statusBar()->addWidget(sizeLabel_);
    statusBar()->addWidget(pointerLabel_);
    statusBar()->addWidget(toolLabel_);
    statusBar()->addPermanentWidget(busyPlace);
}

QWidget* MainWindow::BuildTextFields() {
    auto* fields = new QWidget;
    auto* form = new QFormLayout(fields);
    title_ = new QLineEdit;
    title_->setObjectName(QStringLiteral("title"));
    number_ = new QLineEdit;
    number_->setObjectName(QStringLiteral("number"));
    notes_ = new QPlainTextEdit;
    notes_->setObjectName(QStringLiteral("notes"));
    form->addRow(QStringLiteral("&Title:"), title_);
    form->addRow(QStringLiteral("N&umber:"), number_);
    form->addRow(QStringLiteral("No&tes:"), notes_);
    return fields;
}

QWidget* MainWindow::BuildVerdictPanel() {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    verdictLabel_ = new QLabel;
    verdictLabel_->setObjectName(QStringLiteral("verdict"));
    verdictLabel_->setWordWrap(true);
    verdictLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    totalsLabel_ = new QLabel;
    totalsLabel_->setObjectName(QStringLiteral("totals"));
    layout->addWidget(verdictLabel_);
    layout->addWidget(totalsLabel_);
    AddSuggestPanel(*layout);
    AddMakeUnique(*layout);
    layout->addStretch();
    panel->setFixedWidth(kPanelWidth);
    return panel;
}

void MainWindow::BuildMenus() {
    BuildFileMenu();
    BuildEditMenu();
    BuildToolMenu();
    BuildGridMenu();
    BuildPuzzleMenu();
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(QStringLiteral("Zoom &in"), QKeySequence::ZoomIn, this,
                    [this] { grid_->SetCellPixels(grid_->CellPixels() + kZoomStep); });
    view->addAction(QStringLiteral("Zoom &out"), QKeySequence::ZoomOut, this,
                    [this] { grid_->SetCellPixels(grid_->CellPixels() - kZoomStep); });
    QAction* fit =
        view->addAction(QStringLiteral("Zoom to &fit"), QKeySequence(Qt::CTRL | Qt::Key_0), this,
                        &MainWindow::ZoomToFit);
    fit->setIconText(QStringLiteral("Fit"));
    fit->setStatusTip(QStringLiteral("The largest squares at which the whole sheet shows"));
    findChild<QToolBar*>(QStringLiteral("tools"))->addAction(fit);
}

void MainWindow::BuildFileMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New…"), QKeySequence::New, this, &MainWindow::ChooseNew);
    file->addAction(QStringLiteral("&Open…"), QKeySequence::Open, this, &MainWindow::OpenChosen);
    recentMenu_ = file->addMenu(QStringLiteral("Open &Recent"));
    file->addAction(QStringLiteral("&Save"), QKeySequence::Save, this, &MainWindow::Save);
    BindKeys(*file->addAction(QStringLiteral("Save &As…"), this, &MainWindow::SaveAs),
             QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QMenu* exports = file->addMenu(QStringLiteral("&Export"));
    for (const ExportChoice& choice : kExports) {
        exports->addAction(QString::fromUtf8(choice.menuText), this,
                           [this, &choice] { ChooseExport(choice); });
    }
    file->addAction(QStringLiteral("&Print…"), QKeySequence::Print, this, &MainWindow::ChoosePrint);
    file->addSeparator();
    BindKeys(*file->addAction(QStringLiteral("&Quit"), this, &QWidget::close), QKeySequence::Quit,
             QKeySequence(Qt::CTRL | Qt::Key_Q));
    RebuildRecentMenu();
}

void MainWindow::BuildEditMenu() {
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* undo = UndoStack().createUndoAction(this, QStringLiteral("&Undo"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = UndoStack().createRedoAction(this, QStringLiteral("&Redo"));
    redo->setShortcuts(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    BuildSelectionMenu(*edit);
}

void MainWindow::BuildGridMenu() {
    QMenu* grid = menuBar()->addMenu(QStringLiteral("&Grid"));
    AddShiftActions(*grid);
    const std::pair<const char*, Side> sides[] = {{"row at the top", Side::Top},
                                                  {"row at the bottom", Side::Bottom},
                                                  {"column at the left", Side::Left},
                                                  {"column at the right", Side::Right}};
    for (int count : {1, -1}) {
        for (const auto& [where, side] : sides) {
            QString text = (count > 0 ? QStringLiteral("Add a ") : QStringLiteral("Remove a ")) +
                           QString::fromUtf8(where);
            grid->addAction(text, this,
                            [this, side = side, count] { Edit([&] { GrowSide(side, count); }); });
        }
        grid->addSeparator();
    }
}

void MainWindow::Connect() {
    // What the mouse does edits, and an edit of a large picture may run out of memory.
    connect(grid_, &GridView::squarePressed, this,
            [this](GridSquare square, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                Edit([&] { Pressed(square, button, modifiers); });
            });
    connect(grid_, &GridView::squareDragged, this,
            [this](GridSquare square) { Edit([&] { Dragged(square); }); });
    connect(grid_, &GridView::released, this, [this] { Edit([this] { Released(); }); });
    connect(grid_, &GridView::hovered, this, &MainWindow::Hovered);
    connect(grid_, &GridView::cellPixelsChanged, this, &MainWindow::KeepZoom);
    connect(grid_, &GridView::cursorMoved, this, [this](GridSquare square) { Hovered(square); });
    ConnectPalette();
    connect(title_, &QLineEdit::textEdited, this, &MainWindow::TextEdited);
    connect(number_, &QLineEdit::textEdited, this, &MainWindow::TextEdited);
    connect(notes_, &QPlainTextEdit::textChanged, this, &MainWindow::TextEdited);
    QUndoStack* undo = &UndoStack();
    connect(undo, &QUndoStack::cleanChanged, this, &MainWindow::RefreshTitle);
    connect(undo, &QUndoStack::indexChanged, this, &MainWindow::FollowChanges);
    connect(undo, &QUndoStack::cleanChanged, this, &MainWindow::FollowChanges);
    connect(&recoveryTimer_, &QTimer::timeout, this, &MainWindow::WriteRecoveryCopy);
    connect(document_, &StudioDocument::changed, this, &MainWindow::ShowChange);
    connect(document_, &StudioDocument::fileChanged, this, &MainWindow::RefreshTitle);
    connect(document_, &StudioDocument::verdictReady, this, &MainWindow::ShowVerdict);
    connect(document_, &StudioDocument::verdictBusyChanged, busyLabel_, &QWidget::setVisible);
}

void MainWindow::ConnectPalette() {
    connect(palette_, &PalettePanel::currentChanged, this, &MainWindow::SetCurrentColour);
    connect(palette_, &PalettePanel::addRequested, this, &MainWindow::AddPaletteColour);
    connect(palette_, &PalettePanel::removeRequested, this,
            [this](int colour) { Edit([&] { RemovePaletteColour(colour); }); });
    connect(palette_, &PalettePanel::recolourRequested, this, [this](int colour) {
        QColor initial =
            ShownColour(CurrentDrawing().puzzle.colours.at(static_cast<size_t>(colour) - 1));
        if (std::optional<QColor> chosen = prompts_->ChooseColour(initial)) {
            SetColourRgb(colour, *chosen);
        }
    });
    connect(palette_, &PalettePanel::recodeRequested, this, [this](int colour) {
        const std::string& code =
            CurrentDrawing().puzzle.colours.at(static_cast<size_t>(colour) - 1).code;
        if (std::optional<QString> chosen = prompts_->AskCode(Shown(code))) {
            SetColourCode(colour, *chosen);
        }
    });
}

// The recovery copy is kept for unsaved work only, and follows it a moment after each change.
void MainWindow::FollowChanges() {
    if (!document_->Modified()) {
        recoveryTimer_.stop();
        recovery_.Remove();
    } else {
        recoveryTimer_.start(kRecoveryDelayMs);
    }
}

void MainWindow::ShowChange(bool resized) {
    // Marks and the square under the pointer name squares of the old size.
    if (resized) {
        solvedMarks_ = {};
        Hovered(std::nullopt);
        Select(std::nullopt);
    }
    // A paint, and the undo of one, changes no text or colour: only what it touched is shown anew,
    // so that a step of a stroke over a large picture costs what it paints.
    if (!document_->LastChange().whole) return RefreshPainted();
    Refresh();
}

void MainWindow::RefreshPainted() {
    const Drawing& drawing = CurrentDrawing();
    grid_->ChangeSheet(drawing.puzzle, drawing.picture, document_->LastChange());
    clueEditor_->ShowChanged(drawing.puzzle, document_->LastChange());
    totalsLabel_->setText(ShownTotals());
    RefreshTitle();
    ClearSuggestions();
    busyLabel_->show();
}

void MainWindow::Edit(const std::function<void()>& edit) {
    Guarded(QStringLiteral("make the edit"), edit);
}

void MainWindow::Refresh() {
    showing_ = true;
    const Puzzle& puzzle = CurrentDrawing().puzzle;
    if (title_->text() != Shown(puzzle.title)) title_->setText(Shown(puzzle.title));
    if (number_->text() != Shown(puzzle.number)) number_->setText(Shown(puzzle.number));
    if (notes_->toPlainText() != NotesText(puzzle.notes))
        notes_->setPlainText(NotesText(puzzle.notes));
    showing_ = false;
    currentColour_ = std::clamp(currentColour_, 1, static_cast<int>(puzzle.colours.size()));
    palette_->SetColours(puzzle.colours, currentColour_);
    grid_->SetSheet(puzzle, CurrentDrawing().picture);
    clueEditor_->Show(puzzle);
    credits_->Show(puzzle.credits);
    grid_->SetMarks(solvedMarks_);
    sizeLabel_->setText(QStringLiteral("%1 × %2").arg(puzzle.width).arg(puzzle.height));
    totalsLabel_->setText(ShownTotals());
    RefreshTitle();
    ClearSuggestions();
    busyLabel_->show();
}

void MainWindow::RefreshTitle() {
    const QString& path = document_->FilePath();
    QString name = path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path).fileName();
    setWindowTitle(name + QStringLiteral("[*] — ") + kProgram);
    setWindowModified(document_->Modified());
}

void MainWindow::ShowVerdict(const VerdictReport& report) {
    busyLabel_->setVisible(document_->VerdictPending());
    // Check's lines keep their line breaks and indentation, as a terminal shows them.
    QString text = QString::fromStdString(ShownAsUtf8(report.text)).toHtmlEscaped();
    verdictLabel_->setText(
        QStringLiteral("<b>%1</b><br><span style=\"white-space:pre-wrap\">%2</span>")
            .arg(Headline(report), text));
    shownVerdict_ = QString::fromStdString(report.text);
    // The suggestions, if any, are of this drawing too.
    std::vector<uint8_t> suggested = std::move(solvedMarks_.suggested);
    solvedMarks_ = report.marks;
    solvedMarks_.suggested = std::move(suggested);
    grid_->SetMarks(solvedMarks_);
}

QString MainWindow::ShownVerdict() const { return shownVerdict_; }

QString MainWindow::ShownTotals() const {
    const Puzzle& puzzle = CurrentDrawing().puzzle;
    const std::vector<int64_t>& counts = document_->SquaresByColour();
    QStringList lines;
    for (size_t c = 0; c < puzzle.colours.size(); ++c) {
        lines << QStringLiteral("%1: %2 squares")
                     .arg(Shown(puzzle.colours[c].code))
                     .arg(counts[c + 1]);
    }
    return lines.join(u'\n');
}

QString MainWindow::PointerText() const { return pointerLabel_->text(); }

void MainWindow::TextEdited() {
    if (showing_) return;
    if (sender() == title_) {
        document_->EditPuzzle(
            QStringLiteral("Title"),
            [&](Puzzle& puzzle) { puzzle.title = title_->text().toStdString(); }, kTitleMerge);
    } else if (sender() == number_) {
        document_->EditPuzzle(
            QStringLiteral("Number"),
            [&](Puzzle& puzzle) { puzzle.number = number_->text().toStdString(); }, kNumberMerge);
    } else {
        document_->EditPuzzle(
            QStringLiteral("Notes"),
            [&](Puzzle& puzzle) { puzzle.notes = NotesOf(notes_->toPlainText()); }, kNotesMerge);
    }
}

void MainWindow::Fail(const std::exception& failure) {
    prompts_->ShowError(QString::fromStdString(ShownAsUtf8(failure.what())));
}

// Memory that runs out in an event handler would end the program, and the author's unsaved work
// with it; the memory the action took is given back as it unwinds, so the message can be shown.
bool MainWindow::Guarded(const QString& doing, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const Failure& failure) {
        Fail(failure);
    } catch (const std::bad_alloc&) {
        prompts_->ShowError(QStringLiteral("There is not enough memory to %1. The drawing is as it "
                                           "was: save it, close what you can spare, and try again.")
                                .arg(doing));
    }
    return false;
}

}  // namespace hintloom
