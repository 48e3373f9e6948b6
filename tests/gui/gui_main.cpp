// The GUI tests' entry point: the application object exists before any test, on the offscreen
// platform unless the caller chose one, with the locale and the screen resolution pinned so that
// dates and dialog units come out the same everywhere. The fit tests are the same program run at
// several scales: built with PELNARO_SCALE_FROM_ENVIRONMENT they take QT_SCALE_FACTOR from their
// test entry, and with PELNARO_CHINESE_DATES they show dates as the program's readers see them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QT_FONT_DPI", "96");
#ifndef PELNARO_SCALE_FROM_ENVIRONMENT
    qputenv("QT_SCALE_FACTOR", "1");
#endif
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
#ifdef PELNARO_CHINESE_DATES
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
#else
    QLocale::setDefault(QLocale::c());
#endif

    // Qt sees only the program name; the test options are GoogleTest's.
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
