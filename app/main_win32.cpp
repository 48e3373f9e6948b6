// The entry point on Windows: the Win32 window system, the resources, then the framework's own
// start-up. The command line is not the program's business; its name comes from its own file.

#include <string>

#include "framework/cwinapp.h"
#include "framework/resources.h"
#include "framework/win32/win32windowsystem.h"
#include "res/pelnaro_res.h"

int main() {
    const std::string exePath = Win32WindowSystem::ExecutablePath();
    Win32WindowSystem windowSystem;
    AfxSetResourceTable(&PelnaroResources());
    return AfxWinMain(exePath.empty() ? std::string("Pelnaro") : exePath);
}
