#include "app/qt_desktop.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "app/dialog_settings.h"

namespace hintloom {

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QString::fromLatin1(kApplicationTitle),
                    QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::Ok);
    // Rich text would collapse the runs of spaces that align the totals.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool FolderExists(const QString& path) { return QFileInfo(path).dir().exists(); }

void WarnFolderMissing(const QFileDialog& dialog, const QString& path) {
    QMessageBox::warning(
        nullptr, dialog.windowTitle(),
        QStringLiteral("%1\nThe folder does not exist.\nCheck the path and try again.")
            .arg(QFileInfo(path).absolutePath()));
}

}  // namespace

std::optional<QString> QtDesktop::ChooseFile(const FileDialogRequest& request) {
    const DialogBehaviour behaviour = BehaviourFor(request.flags);
    // Not a subclass: Qt offers the native dialog only to QFileDialog itself.
    QFileDialog dialog;
    const bool opening = request.kind == DialogKind::Open;
    dialog.setAcceptMode(opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Qt's own dialog titles itself so, but hands the GTK dialog an empty title unless told.
    dialog.setWindowTitle(opening ? QStringLiteral("Open") : QStringLiteral("Save As"));
    dialog.setFileMode(behaviour.fileMode);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !behaviour.confirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(QtNameFilters(request.filter));
    // After the filters: setting them rewrites the extension of a name already in the dialog.
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    while (dialog.exec() == QDialog::Accepted) {
        const QString chosen = dialog.selectedFiles().value(0);
        if (!behaviour.folderMustExist || FolderExists(chosen)) {
            return chosen;
        }
        WarnFolderMissing(dialog, chosen);
    }
    return std::nullopt;
}

void QtDesktop::ShowMessage(const QString& text) { ShowBox(QMessageBox::NoIcon, text); }

void QtDesktop::ShowWarning(const QString& text) { ShowBox(QMessageBox::Warning, text); }

}  // namespace hintloom
