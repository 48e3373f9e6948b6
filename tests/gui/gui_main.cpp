// The GUI tests' entry point: the application object exists before any test, on the offscreen
// platform unless the caller chose one, with the locale and the screen resolution pinned so that
// dates and dialog units come out the same everywhere.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QLocale::setDefault(QLocale::c());

    // Qt sees only the program name; the test options are GoogleTest's.
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
