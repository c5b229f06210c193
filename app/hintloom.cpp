#include "app/hintloom.h"

#include <QFile>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include "app/ofn_flags.h"
#include "conversion/write_it.h"
#include "formats/tsq/dump/dump.h"
#include "workbench/messages.h"

namespace hintloom {

namespace {

constexpr char kDescriptionFilter[] = "Text files (*.txt;*.non)|*.txt;*.non|All files (*.*)|*.*";
constexpr char kPuzzleFileFilter[] = "TSQ files (*.tsq)|*.tsq|All files (*.*)|*.*";

std::filesystem::path ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString ToQString(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

}  // namespace

Hintloom::Hintloom(Desktop& desktop, QString description)
    : CommonDialog1(desktop), desktop_(desktop), description_(std::move(description)) {
    setWindowTitle(QString::fromLatin1(kApplicationTitle));
    resize(312, 206);
}

int Hintloom::Form_Load() {
    try {
        CommonDialog1.CancelError = true;
        if (description_.isEmpty()) {
            CommonDialog1.Filter = QString::fromLatin1(kDescriptionFilter);
            CommonDialog1.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
            CommonDialog1.ShowOpen();
        } else {
            CommonDialog1.FileName = description_;
        }
        const QString strFileIn = CommonDialog1.FileName;
        QString strFileOut = ToQString(ProposedOutputPath(ToPath(strFileIn)));
        CommonDialog1.FileName = strFileOut;
        CommonDialog1.Filter = QString::fromLatin1(kPuzzleFileFilter);
        CommonDialog1.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
        CommonDialog1.ShowSave();
        strFileOut = CommonDialog1.FileName;
        WriteIt(strFileIn, strFileOut);
        return EXIT_SUCCESS;
    } catch (const DialogCancelled&) {
        return EXIT_SUCCESS;
    } catch (const Failure& failure) {
        // The warnings before it often say why it failed.
        desktop_.ShowWarning(
            QString::fromLocal8Bit(EarlierWarningLines(failure, "") + failure.what()));
        return EXIT_FAILURE;
    } catch (const std::exception& failure) {
        // A silent end would look like a clean conversion and leave the author with an old file.
        desktop_.ShowWarning(QString::fromLocal8Bit(failure.what()));
        return EXIT_FAILURE;
    }
}

void Hintloom::WriteIt(const QString& strFileIn, const QString& strFileOut) {
    for (const TotalsMismatch& mismatch :
         hintloom::WriteIt(ToPath(strFileIn), ToPath(strFileOut))) {
        desktop_.ShowMessage(QString::fromLocal8Bit(MismatchMessage(mismatch, "\r\n")));
    }
}

void Hintloom::LoadIt() { DumpPuzzleFileTo(FixedDumpPuzzlePath(), FixedDumpTextPath()); }

}  // namespace hintloom
