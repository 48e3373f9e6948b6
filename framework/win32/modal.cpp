#include "framework/win32/modal.h"

#include "framework/win32/dialogs.h"
#include "framework/win32/handles.h"
#include "framework/win32/scrolling.h"
#include "framework/win32/utf16.h"

namespace win32 {

UINT HeldModifiers() {
    const auto down = [](int key) { return GetKeyState(key) < 0; };
    UINT held = 0;
    held |= down(VK_SHIFT) ? MOD_SHIFT : 0u;
    held |= down(VK_CONTROL) ? MOD_CONTROL : 0u;
    held |= down(VK_MENU) ? MOD_ALT : 0u;
    held |= down(VK_LWIN) || down(VK_RWIN) ? MOD_WIN : 0u;
    return held;
}

namespace {

bool IsKeyDown(const MSG& msg) {
    return msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
}

// The keys whose rules are the framework's (framework/dialogmanager.h): one it leaves to the
// control goes to the control, and the platform's dialog manager must not act on it either.
bool IsFrameworksKey(WPARAM key) {
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
}

// Set while the box's loop hands a message of one of our dialogs on: that handling asks the
// platform's dialog manager, which calls the filter again.
bool g_handingOn = false;

// A box runs its own loop: the keys of its messages are offered to the dialog that owns it, and
// the messages of our other dialogs (a modeless one beside the box's owner, which the box does not
// disable) are handled as our own loop handles them, their keys going to their framework windows.
LRESULT CALLBACK BoxFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && !g_handingOn) {
        MSG& msg = *reinterpret_cast<MSG*>(lParam);
        HWND box = msg.hwnd != nullptr ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        if (box != nullptr && FindDialog(box) != nullptr) {
            g_handingOn = true;
            HandleMessage(msg);
            g_handingOn = false;
            return TRUE;
        }
        if (IsKeyDown(msg) && box != nullptr && FindDialog(box) == nullptr) {
            if (Dialog* owner = FindDialog(GetWindow(box, GW_OWNER));
                owner != nullptr && owner->sink != nullptr &&
                owner->Send(WM_KEYDOWN, msg.wParam, HeldModifiers() | AFX_KEY_IN_MESSAGEBOX) != 0) {
                return TRUE;
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Enter and Escape in a combo box whose list is dropped down close the list: the list is the
// combo box's own, as a menu is the platform's.
bool InDroppedList(HWND focus) {
    for (HWND wnd = focus; wnd != nullptr && (GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD) != 0;
         wnd = GetParent(wnd)) {
        wchar_t cls[16] = {};
        GetClassNameW(wnd, cls, 16);
        if (lstrcmpiW(cls, L"ComboBox") == 0) {
            return SendMessageW(wnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
        }
    }
    return false;
}

}  // namespace

void HandleMessage(MSG& msg) {
    if (IsKeyDown(msg) && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) &&
        InDroppedList(msg.hwnd)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ReportFocus();
        return;
    }
    if (IsKeyDown(msg)) {
        if (Dialog* dialog = DialogHolding(msg.hwnd);
            dialog != nullptr && dialog->sink != nullptr) {
            if (dialog->Send(WM_KEYDOWN, msg.wParam, HeldModifiers()) != 0) {
                return;
            }
            if (IsFrameworksKey(msg.wParam)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
                ReportFocus();
                return;
            }
        }
    }
    if (msg.message == WM_MOUSEWHEEL && TakeWheel(msg)) {
        return;
    }
    HWND root = msg.hwnd != nullptr ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root == nullptr || FindDialog(root) == nullptr || !IsDialogMessageW(root, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    ReportFocus();
}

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
        // A focus given while no message was being handled (the first one, after a box).
        ReportFocus();
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // for the loops further out
            dialog->result = -1;
            break;
        }
        if (got > 0) {
            HandleMessage(msg);
        }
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
