// A small tool for the scripts that start Pelnaro under Wine: waits until a visible top-level
// dialog with the given caption appears, prints how long that took from this program's own start
// in milliseconds, then closes it with WM_CLOSE as the close box would.
//
//   close_window.exe CAPTION [LIMIT_SECONDS]
// Exit status: 0 closed, 1 no such window within the limit (default 60 s), 2 wrong command line.

#include <windows.h>
// After the platform's types.
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Search {
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK Visit(HWND wnd, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    wchar_t cls[16] = {};
    wchar_t text[256] = {};
    GetClassNameW(wnd, cls, 16);
    GetWindowTextW(wnd, text, 256);
    if (IsWindowVisible(wnd) && std::wcscmp(cls, L"#32770") == 0 &&
        std::wcscmp(text, search->caption) == 0) {
        search->found = wnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main() {
    const ULONGLONG start = GetTickCount64();
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 2) {
        std::fputs("usage: close_window CAPTION [LIMIT_SECONDS]\n", stderr);
        return 2;
    }
    const ULONGLONG limitMs = argc > 2 ? std::wcstoull(argv[2], nullptr, 10) * 1000 : 60000;
    Search search{argv[1], nullptr};
    while (search.found == nullptr) {
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            break;
        }
        if (GetTickCount64() - start > limitMs) {
            std::fputs("close_window: no such window\n", stderr);
            return 1;
        }
        Sleep(10);
    }
    std::printf("%llu\n", GetTickCount64() - start);
    std::fflush(stdout);
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    LocalFree(argv);
    return 0;
}
