// The entry point: a Qt application that knows only the program's name (Qt's options are not the
// program's business), the program's one option, the Qt window system, the resources, then the
// framework's own start-up.

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/Pelnaro.h"
#include "app/display_guard.h"
#include "framework/cwinapp.h"
#include "framework/qt/dialogwindow.h"
#include "framework/qt/qtwindowsystem.h"
#include "framework/resources.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"

int main(int argc, char** argv) {
    // --toolbox opens the RF toolbox beside the window (the desktop entry's action starts it so);
    // any other argument is ignored, as it always was.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--toolbox") {
            theApp.m_bToolboxAtStart = true;
        }
    }

    std::error_code error;
    const std::string exePath = std::filesystem::read_symlink("/proc/self/exe", error).string();

    // Said in the program's own name, as its message boxes are.
    const std::string_view title = AfxExeNameFromPath(exePath);
    const std::string_view name = title.empty() ? std::string_view("Pelnaro") : title;
    if (!display_guard::DisplayNamed(name)) {
        return 1;
    }

    // Idle, the window repaints only its clock, a few hundred bytes of pixels a second. Sent over
    // the X connection as they are, they need no shared-memory image, whose completion event would
    // wake the program's X reader and then its main thread again after every tick: so the idle
    // window wakes once a second, for its clock, instead of three times.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    static char programName[] = "Pelnaro";
    static char* qtArgv[] = {programName, nullptr};
    static int qtArgc = 1;
    std::optional<display_guard::FatalMessagesEndQuietly> guard(std::in_place, name);
    QApplication application(qtArgc, qtArgv);
    guard.reset();
    // The desktop finds the program's menu entry and icon under this name (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pelnaro.Pelnaro"));

    QtWindowSystem windowSystem;
    AfxSetResourceTable(&PelnaroResources());
    if (const DIALOGTEMPLATE* window = AfxFindDialogTemplate(IDD_PELNARO_DIALOG);
        window != nullptr && !CanShowChinese(DialogFont(*window))) {
        // The window still opens; the terminal is where a user can learn why it shows boxes.
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(kNoChineseFontHint.size()), kNoChineseFontHint.data());
    }
    return AfxWinMain(exePath.empty() ? std::string("Pelnaro") : exePath);
}
