// A measurement for scripts/measure-paste-windows.sh: how long pasting a long text into a number
// field takes, in the platform's edit control alone (a field of this tool's own) and in the
// running Pelnaro window's field, for a text of digits and one of letters.
//
//   time_paste.exe CAPTION COUNT
// Exit status: 0 measured, 1 no such window, 2 wrong command line.

#include <windows.h>
// After the platform's types.
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "res/resource.h"

namespace {

double Since(LARGE_INTEGER start) {
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now;
}

bool PutOnClipboard(const std::wstring& text) {
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    void* data = memory != nullptr ? GlobalLock(memory) : nullptr;
    if (data != nullptr) {
        std::memcpy(data, text.c_str(), bytes);
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);  // the clipboard owns it from here
    }
    CloseClipboard();
    return data != nullptr;
}

// A single-line field as the dialog makes it (its style, its face at 9 points), in a window of
// this tool's own: the paste, then the painting it causes.
void TimeOwnField(const std::wstring& text, double& pasteMs, double& paintMs) {
    const int height = -MulDiv(9, static_cast<int>(GetDpiForSystem()), 72);
    HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, L"宋体");
    HWND frame = CreateWindowExW(0, L"#32770", L"time_paste", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0,
                                 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                10, 10, 120, 20, frame, nullptr, nullptr, nullptr);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    SetFocus(edit);
    UpdateWindow(frame);
    PutOnClipboard(text);
    const LARGE_INTEGER start = Now();
    SendMessageW(edit, WM_PASTE, 0, 0);
    pasteMs = Since(start);
    const LARGE_INTEGER painting = Now();
    UpdateWindow(frame);
    paintMs = Since(painting);
    DestroyWindow(frame);
    DeleteObject(font);
}

// The running program's field: the paste, then the time until its window answers again (the
// painting that follows the paste holds its thread).
void TimeProgramField(HWND main, const std::wstring& text, double& pasteMs, double& busyMs) {
    HWND edit = GetDlgItem(main, IDC_EDIT_DB1);
    SetWindowTextW(edit, L"");
    PutOnClipboard(text);
    const LARGE_INTEGER start = Now();
    SendMessageW(edit, WM_PASTE, 0, 0);
    pasteMs = Since(start);
    const LARGE_INTEGER after = Now();
    Sleep(100);  // its thread is back in its loop and painting
    SendMessageW(main, WM_NULL, 0, 0);
    busyMs = Since(after);
    SetWindowTextW(edit, L"");
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 3) {
        std::fprintf(stderr, "usage: time_paste CAPTION COUNT\n");
        return 2;
    }
    const std::size_t count = std::wcstoul(argv[2], nullptr, 10);
    HWND main = nullptr;
    for (int i = 0; i < 600 && main == nullptr; ++i) {
        main = FindWindowW(L"#32770", argv[1]);
        Sleep(100);
    }
    if (main == nullptr) {
        std::fprintf(stderr, "time_paste: no window\n");
        return 1;
    }
    for (const wchar_t c : {L'7', L'x'}) {
        const std::wstring text(count, c);
        double ownPaste = 0;
        double ownPaint = 0;
        double paste = 0;
        double busy = 0;
        TimeOwnField(text, ownPaste, ownPaint);
        TimeProgramField(main, text, paste, busy);
        std::printf(
            "%zu x '%lc': the edit control alone: paste %.0f ms, one painting %.0f ms; "
            "Pelnaro's field: paste %.0f ms, window answering again after %.0f ms\n",
            count, static_cast<wint_t>(c), ownPaste, ownPaint, paste, busy);
    }
    LocalFree(argv);
    return 0;
}
