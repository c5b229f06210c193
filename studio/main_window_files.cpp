// The window's files: opening, saving, exporting, the recent files and the recovery copy.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QSettings>
#include <QStatusBar>
#include <new>
#include <utility>

#include "base/failure.h"
#include "base/file_identity.h"
#include "base/windows1252.h"
#include "studio/main_window.h"

namespace hintloom {

namespace {

// Moves drawings between the window and disk, and keeps filePath_, descriptionFile_ and the undo
// stack's clean mark in step with what was read or written. The clean mark decides whether there
// is unsaved work: MaySetAside asks about it before a drawing is replaced or the window closes,
// and WriteRecoveryCopy writes only when it is unset. Paths chosen in a dialog go on to OpenFile,
// SaveTo or ExportTo, which also take a path directly.
const QString kRecentKey = QStringLiteral("recentFiles");
constexpr int kMostRecent = 8;

const QString kOpenFilter = QStringLiteral(
    "Puzzles (*.txt *.tsq *.non *.xml *.g *.png *.gif *.bmp *.jpg *.jpeg);;Descriptions (*.txt);;"
    "Puzzle files (*.tsq);;Pictures (*.png *.gif *.bmp *.jpg *.jpeg);;"
    "All files (*)");
const QString kDescriptionFilter = QStringLiteral("Descriptions (*.txt);;All files (*)");
// Every image format the renderer draws, the first proposed.
QString ImageFilter() {
    QStringList filters;
    for (const ImageFormatName& format : kImageFormats) {
        filters << QStringLiteral("%1 (*.%2)")
                       .arg(QString::fromUtf8(format.what), QString::fromUtf8(format.name));
    }
    return filters.join(QStringLiteral(";;"));
}

ImageFormat ImageFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return ImageFormatNamed(suffix.toStdString()).value_or(kImageFormats[0].format);
}

// A file name made of the title's words, lower case and joined by hyphens, as a name to propose:
// "Summer Strawberry" -> "summer-strawberry"; "untitled" for a title without a letter or digit.
QString NameFromTitle(const std::string& title) {
    QStringList words;
    QString word;
    for (QChar c : QString::fromStdString(ShownAsUtf8(title)) + u' ') {
        if (c.isLetterOrNumber()) {
            word += c.toLower();
        } else if (!word.isEmpty()) {
            words << std::exchange(word, {});
        }
    }
    return words.isEmpty() ? QStringLiteral("untitled") : words.join(u'-');
}

// The path with its extension replaced, for a proposed name; for a drawing of no file, the name
// its title makes.
QString WithExtension(const QString& path, const std::string& title, const char* extension) {
    if (path.isEmpty()) return NameFromTitle(title) + u'.' + QString::fromLatin1(extension);
    QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + u'.' + QString::fromLatin1(extension));
}

// The busy pointer while it lives, whatever ends the work.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

bool MainWindow::OpenFile(const QString& path) { return MaySetAside() && OpenSetAside(path); }

bool MainWindow::OpenSetAside(const QString& path) {
    OpenedDrawing opened;
    std::string description;
    // Solving the hints into the picture may take a while.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = Guarded(QStringLiteral("open the file"), [&] {
        opened = OpenDrawing(path.toStdString());
        description = DescriptionBytes(path.toStdString());
    });
    QApplication::restoreOverrideCursor();
    if (!read) return false;
    const bool inPlace = !description.empty();
    document_->Reset(std::move(opened.drawing), path, inPlace, std::move(description));
    // Hints without a whole picture are what the author works on.
    if (CurrentDrawing().hintsLead) hintsDock_->raise();
    RestoreZoom();
    solvedMarks_ = {};
    solvedMarks_.ambiguous = std::move(opened.ambiguous);
    grid_->SetMarks(solvedMarks_);
    AddRecentFile(path);
    if (!opened.notice.empty()) prompts_->ShowNotice(QString::fromStdString(opened.notice));
    return true;
}

void MainWindow::OpenChosen() {
    // The unsaved changes first, so that the file chosen is opened at once.
    if (!MaySetAside()) return;
    if (std::optional<QString> path = prompts_->ChooseFileToOpen(kOpenFilter)) OpenSetAside(*path);
}

void MainWindow::StartNew(const NewDrawingRequest& request) {
    solvedMarks_ = {};
    document_->Reset(NewDrawing(request.width, request.height, request.colours), {}, false);
    RestoreZoom();
}

void MainWindow::ChooseNew() {
    if (!MaySetAside()) return;
    if (std::optional<NewDrawingRequest> request = prompts_->AskNewDrawing()) StartNew(*request);
}

bool MainWindow::SaveTo(const QString& path) {
    if (!Guarded(QStringLiteral("save the file"), [&] { document_->SaveTo(path); })) return false;
    AddRecentFile(path);
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(path), 3000);
    return true;
}

bool MainWindow::Save() {
    if (!document_->SavesInPlace()) return SaveAs();
    return SaveTo(document_->FilePath());
}

bool MainWindow::SaveAs() {
    std::optional<QString> path = prompts_->ChooseFileToSave(
        QStringLiteral("Save as a description"), kDescriptionFilter,
        WithExtension(document_->FilePath(), CurrentDrawing().puzzle.title, "txt"));
    return path && SaveTo(*path);
}

void MainWindow::ExportTo(std::string_view format, const QString& path) {
    Guarded(QStringLiteral("export the drawing"), [&] {
        // A format that holds the picture solves the hints first, which may take a while.
        const WaitCursor waiting;
        // The description open here is the author's own, which Save writes and no export may
        // take the place of; a puzzle file or picture opened may be exported over.
        if (document_->SavesInPlace()) {
            RefuseToWriteOver(path.toStdString(), IdentityOf(document_->FilePath().toStdString()),
                              "the file open in Studio", "for the export");
        }
        Export(CurrentDrawing(), ExportNamed(format), ImageFormatOf(path), path.toStdString());
        statusBar()->showMessage(QStringLiteral("Exported %1").arg(path), 3000);
    });
}

void MainWindow::ChooseExport(const ExportChoice& choice) {
    QString filter = choice.filter ? QString::fromUtf8(choice.filter) : ImageFilter();
    std::optional<QString> path = prompts_->ChooseFileToSave(
        QString::fromUtf8(choice.title), filter,
        WithExtension(document_->FilePath(), CurrentDrawing().puzzle.title, ExtensionOf(choice)));
    if (path) ExportTo(choice.format, *path);
}

void MainWindow::ChoosePrint() {
    QPrinter printer;
    printer.setDocName(QFileInfo(document_->FilePath()).completeBaseName());
    std::optional<PrintContent> content = prompts_->AskPrint(printer);
    if (!content) return;
    Guarded(QStringLiteral("print the drawing"),
            [&] { PrintDrawing(printer, CurrentDrawing(), *content); });
}

QStringList MainWindow::RecentFiles() const { return QSettings().value(kRecentKey).toStringList(); }

void MainWindow::AddRecentFile(const QString& path) {
    QStringList recent = RecentFiles();
    // Stored as an absolute path, so a file opened by a relative path is not listed twice.
    // Removing it before prepending moves a known file to the front; a ninth file pushes out the
    // oldest.
    QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kMostRecent) recent.removeLast();
    QSettings().setValue(kRecentKey, recent);
    RebuildRecentMenu();
}

void MainWindow::RebuildRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = RecentFiles();
    for (const QString& path : recent) {
        // The path is captured by value because the list is gone by the time the action is
        // triggered.
        recentMenu_->addAction(path, this, [this, path] { OpenFile(path); });
    }
    recentMenu_->setEnabled(!recent.isEmpty());
}

bool MainWindow::MaySetAside() {
    if (!document_->Modified()) return true;
    const QString& path = document_->FilePath();
    QString name =
        path.isEmpty() ? QStringLiteral("the untitled drawing") : QFileInfo(path).fileName();
    switch (prompts_->AskUnsaved(name)) {
        case UnsavedChoice::Save:
            return Save();
        case UnsavedChoice::Discard:
            return true;
        case UnsavedChoice::Cancel:
            break;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!MaySetAside()) {
        event->ignore();
        return;
    }
    // Stopped before the copy is removed, so that a pending timer cannot write it again. An
    // accepted close thus leaves no copy to offer at the next start.
    recoveryTimer_.stop();
    recovery_.Remove();
    event->accept();
}

void MainWindow::WriteRecoveryCopy() {
    recoveryTimer_.stop();
    if (!document_->Modified()) return;
    // From a timer, with no one waiting for it: a message box would come out of nowhere.
    try {
        recovery_.Write(CurrentDrawing(), document_->FilePath());
    } catch (const Failure& failure) {
        statusBar()->showMessage(QString::fromStdString(failure.what()), 5000);
    } catch (const std::bad_alloc&) {
        statusBar()->showMessage(
            QStringLiteral("Not enough memory to write the recovery copy; save the drawing"), 5000);
    }
}

void MainWindow::OfferRecovery() {
    // A copy that could not be read for want of memory is kept for the next start.
    Guarded(QStringLiteral("look at the copies of unsaved work"), [this] {
        auto [copies, unfit] = recovery_.FindOrphans();
        if (!unfit.empty()) {
            QString text = QStringLiteral("Left out, since no puzzle can be what they hold:");
            for (const RecoveryStore::UnfitCopy& copy : unfit) {
                text += QStringLiteral("\n%1: %2").arg(copy.path, copy.why);
                RecoveryStore::SetAside(copy);
            }
            prompts_->ShowNotice(text);
        }
        if (copies.empty()) return;
        RecoveryCopy& copy = copies.front();
        QString when = QFileInfo(copy.path).lastModified().toString(Qt::TextDate);
        QString what = copy.file.isEmpty() ? QStringLiteral("an untitled drawing") : copy.file;
        if (prompts_->AskRestore(QStringLiteral("%1, made %2").arg(what, when), copy.drawing)) {
            StartNew({});
            std::string description =
                copy.file.isEmpty() ? std::string() : DescriptionBytes(copy.file.toStdString());
            const bool inPlace = !description.empty();
            document_->SetFile(copy.file, inPlace, std::move(description));
            document_->EditStructure(QStringLiteral("Restore"),
                                     [&](Drawing& drawing) { drawing = copy.drawing; });
            RestoreZoom();
        }
        QFile::remove(copy.path);
    });
}

}  // namespace hintloom
