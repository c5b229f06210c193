#include <QApplication>

#include "app/hintloom.h"
#include "app/qt_desktop.h"
#include "base/process.h"

int main(int argc, char* argv[]) {
    hintloom::PrepareProcess();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hintloom"));
    QApplication::setApplicationVersion(QStringLiteral(HINTLOOM_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("hintloom"));

    hintloom::QtDesktop desktop;
    hintloom::Hintloom form(desktop);
    return form.Form_Load();
}
