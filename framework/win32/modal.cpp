#include "framework/win32/modal.h"

#include "framework/win32/dialogs.h"
#include "framework/win32/handles.h"
#include "framework/win32/utf16.h"

namespace win32 {
namespace {

bool IsPlainF1(const MSG& msg) {
    return msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && GetKeyState(VK_SHIFT) >= 0 &&
           GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
}

// F1 in one of our dialogs, or in a message box one of them owns, asks that dialog for help.
bool RouteF1(const MSG& msg) {
    if (!IsPlainF1(msg)) {
        return false;
    }
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    Dialog* dialog = FindDialog(root);
    if (dialog == nullptr && root != nullptr) {
        dialog = FindDialog(GetWindow(root, GW_OWNER));  // a message box
    }
    if (dialog == nullptr) {
        return false;
    }
    if (dialog->hwnd == root && !IsWindowEnabled(root)) {
        return true;
    }
    dialog->Send(WM_HELP, 0, 0);
    return true;
}

// A box runs its own loop: the keys of its messages are seen here first.
LRESULT CALLBACK BoxFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0 && RouteF1(*reinterpret_cast<const MSG*>(lParam))) {
        return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

int RunModalLoop(HWND hwnd) {
    Dialog* dialog = FindDialog(hwnd);
    if (dialog == nullptr) {
        return -1;
    }
    dialog->ended = false;
    MSG msg{};
    for (;;) {
        dialog = FindDialog(hwnd);
        if (dialog == nullptr) {
            return -1;
        }
        if (dialog->ended) {
            break;
        }
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // for the loops further out
            dialog->result = -1;
            break;
        }
        if (got < 0 || RouteF1(msg)) {
            continue;
        }
        HWND root = msg.hwnd != nullptr ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        if (root != nullptr && FindDialog(root) != nullptr && IsDialogMessageW(root, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return dialog->result;
}

void EndModalLoop(HWND hwnd, int result) {
    if (Dialog* dialog = FindDialog(hwnd)) {
        dialog->ended = true;
        dialog->result = result;
        PostMessageW(dialog->hwnd, WM_NULL, 0, 0);  // wakes the loop
    }
}

int ShowMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) {
    const ScopedHook filter(
        SetWindowsHookExW(WH_MSGFILTER, BoxFilter, nullptr, GetCurrentThreadId()));
    return MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), type | MB_SETFOREGROUND);
}

}  // namespace win32
