// A tool for the screenshots: waits for Pelnaro's window, types 0.001 into the mW field of the
// first group and clicks its "dB" button, as a user showing the program would; then, if asked,
// presses F1 in the window ("help") or chooses the about box from its system menu ("about").
// With "toolbox" the window of that caption is the RF toolbox, and a value goes into a field of
// each of its groups instead, and with "toolbox help" F1 is pressed in it after that.
//
//   show_conversion.exe CAPTION [help|about|toolbox [help]]
// Exit status: 0 done, 1 no such window within a minute, 2 wrong command line.

#include <windows.h>
// After the platform's types.
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

#include "res/resource.h"

namespace {

constexpr WPARAM kAboutBox = IDM_ABOUTBOX;

struct Search {
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK Visit(HWND wnd, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    wchar_t text[256] = {};
    GetWindowTextW(wnd, text, 256);
    if (IsWindowVisible(wnd) && std::wcscmp(text, search->caption) == 0) {
        search->found = wnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 2) {
        std::fputs("usage: show_conversion CAPTION\n", stderr);
        return 2;
    }
    Search search{argv[1], nullptr};
    for (int tries = 0; search.found == nullptr; ++tries) {
        if (tries == 6000) {
            return 1;
        }
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        Sleep(10);
    }
    if (argc > 2 && std::wcscmp(argv[2], L"toolbox") == 0) {
        // Each text set from outside arrives as the user's change, and the group recomputes.
        const struct {
            int id;
            const wchar_t* text;
        } values[] = {
            {IDC_LEVEL_VALUE, L"10"},
            {IDC_MATCH_VSWR, L"1.5"},
            {IDC_SUM_LIST, L"0\r\n3\r\n-6"},
            {IDC_PNR_CARRIER, L"-10"},
            {IDC_PNR_NOISE, L"-72"},
            {IDC_PNR_RBW, L"10k"},
            {IDC_JIT_CARRIER, L"2.4G"},
            {IDC_JIT_TABLE, L"1k,-80\r\n10k,-100\r\n100k,-120\r\n1M,-130"},
        };
        for (const auto& value : values) {
            // A multi-line field tells of no WM_SETTEXT: its text goes in as a paste would.
            HWND field = GetDlgItem(search.found, value.id);
            if ((GetWindowLongW(field, GWL_STYLE) & ES_MULTILINE) != 0) {
                SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(value.text));
            } else {
                SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.text));
            }
        }
        if (argc > 3 && std::wcscmp(argv[3], L"help") == 0) {
            PostMessageW(GetDlgItem(search.found, IDC_LEVEL_VALUE), WM_KEYDOWN, VK_F1, 1);
        }
        LocalFree(argv);
        return 0;
    }
    HWND edit = GetDlgItem(search.found, IDC_EDIT_MW1);
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"0.001"));
    SendMessageW(GetDlgItem(search.found, IDC_CALC_DB1), BM_CLICK, 0, 0);
    if (argc > 2 && std::wcscmp(argv[2], L"help") == 0) {
        PostMessageW(GetDlgItem(search.found, IDOK), WM_KEYDOWN, VK_F1, 1);
    } else if (argc > 2 && std::wcscmp(argv[2], L"about") == 0) {
        PostMessageW(search.found, WM_SYSCOMMAND, kAboutBox, 0);
    }
    LocalFree(argv);
    return 0;
}
