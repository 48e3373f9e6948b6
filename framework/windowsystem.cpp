/*
 * Holds a borrowed pointer to the current window system; asking for it while none is set ends the
 * program with a message.
 */
#include "framework/windowsystem.h"

#include <cstdio>
#include <cstdlib>

namespace {
WindowSystem* g_windowSystem = nullptr;
}  // namespace

WindowSystem& AfxGetWindowSystem() {
    if (g_windowSystem == nullptr) {
        std::fputs("Pelnaro: no window system has been set up\n", stderr);
        std::abort();
    }
    return *g_windowSystem;
}

void AfxSetWindowSystem(WindowSystem* windowSystem) {
    g_windowSystem = windowSystem;
}
