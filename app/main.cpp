// The entry point: a Qt application that knows only the program's name (the command line is not
// the program's business), the Qt window system, the resources, then the framework's own start-up.

#include <QApplication>
#include <filesystem>
#include <string>
#include <system_error>

#include "framework/cwinapp.h"
#include "framework/qt/qtwindowsystem.h"
#include "framework/resources.h"
#include "res/pelnaro_res.h"

int main(int, char**) {
    std::error_code error;
    const std::string exePath = std::filesystem::read_symlink("/proc/self/exe", error).string();

    static char programName[] = "Pelnaro";
    static char* qtArgv[] = {programName, nullptr};
    static int qtArgc = 1;
    QApplication application(qtArgc, qtArgv);

    QtWindowSystem windowSystem;
    AfxSetResourceTable(&PelnaroResources());
    return AfxWinMain(exePath.empty() ? std::string("Pelnaro") : exePath);
}
