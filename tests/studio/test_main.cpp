#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "studio/main_window.h"

namespace {

// Set, the program is the child of the recovery test: a window with unsaved work that is killed
// as a crash would end it, leaving its recovery copy in the folder named.
constexpr char kKilledChild[] = "HINTLOOM_STUDIO_KILLED_CHILD";

[[noreturn]] void RunKilledChild(const QString& recoveryFolder) {
    hintloom::StudioSetup setup;
    setup.recoveryFolder = recoveryFolder;
    hintloom::MainWindow window(setup);
    window.GrowSide(hintloom::Side::Right, 2);
    window.WriteRecoveryCopy();
    raise(SIGKILL);
    std::abort();
}

}  // namespace

// Every window is drawn off screen, as CI has no display, with its settings and data in a folder
// of the run's own rather than the user's.
int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty(kKilledChild)) {
        qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toUtf8());
    }
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Hintloom"));
    QApplication::setApplicationName(QStringLiteral("Hintloom Studio test"));
    if (!qEnvironmentVariableIsEmpty(kKilledChild)) {
        RunKilledChild(qEnvironmentVariable(kKilledChild));
    }
    return RUN_ALL_TESTS();
}
