#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "base/process.h"
#include "base/version.h"
#include "studio/command_line.h"
#include "studio/main_window.h"

int main(int argc, char* argv[]) {
    hintloom::PrepareProcess();
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const hintloom::StudioStart start = hintloom::ReadStudioCommandLine(arguments);
    if (start.exitStatus) {
        std::fputs(start.out.toLocal8Bit().constData(), stdout);
        std::fputs(start.err.toLocal8Bit().constData(), stderr);
        return *start.exitStatus;
    }

    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Hintloom"));
    QApplication::setApplicationName(QStringLiteral("Hintloom Studio"));
    QApplication::setApplicationVersion(QString::fromLatin1(hintloom::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("io.github.hintloom.HintloomStudio"));

    hintloom::MainWindow window;
    window.show();
    // Once the window is up, so that the questions have it to stand over.
    QTimer::singleShot(0, &window, [&window, file = start.file] {
        window.OfferRecovery();
        if (!file.isEmpty()) window.OpenFile(file);
    });
    return application.exec();
}
