#include <QApplication>

#include "app/hintloom.h"
#include "app/qt_desktop.h"
#include "base/process.h"
#include "base/version.h"

int main(int argc, char* argv[]) {
    hintloom::PrepareProcess();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hintloom"));
    QApplication::setApplicationVersion(QString::fromLatin1(hintloom::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("hintloom"));

    hintloom::QtDesktop desktop;
    hintloom::Hintloom form(desktop);
    return form.Form_Load();
}
