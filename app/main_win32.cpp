// The entry point on Windows: the Win32 window system, the resources, then the framework's own
// start-up. The program's name comes from its own file; of the command line it reads one option,
// `/toolbox` (or `--toolbox`), which opens the RF toolbox beside the main window. Windows options
// are read without regard to case; anything else on the line is left alone, as a shortcut or a
// file manager may add words of its own.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "app/Pelnaro.h"
#include "framework/cwinapp.h"
#include "framework/resources.h"
#include "framework/win32/win32windowsystem.h"
#include "res/pelnaro_res.h"

namespace {

bool IsToolboxOption(std::string_view arg) {
    const auto same = [](std::string_view a, std::string_view b) {
        return std::ranges::equal(a, b, [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) ==
                   std::tolower(static_cast<unsigned char>(y));
        });
    };
    return same(arg, "/toolbox") || same(arg, "--toolbox");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (IsToolboxOption(argv[i])) {
            theApp.m_bToolboxAtStart = true;
        }
    }
    const std::string exePath = Win32WindowSystem::ExecutablePath();
    Win32WindowSystem windowSystem;
    AfxSetResourceTable(&PelnaroResources());
    return AfxWinMain(exePath.empty() ? std::string("Pelnaro") : exePath);
}
