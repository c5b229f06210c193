#include <gtest/gtest.h>

#include <QApplication>

// The tests drive real dialogs and boxes, drawn off screen: CI has no display, and a desktop
// theme would bring the desktop's own dialogs, which need one.
int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    // CTest lists the tests while building; that needs no application, and one would only warn.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
