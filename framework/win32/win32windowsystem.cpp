#include "framework/win32/win32windowsystem.h"

#include <vector>

#include "framework/resources.h"
#include "framework/win32/native.h"

namespace {

win32native::Handle Native(HWND wnd) {
    return static_cast<win32native::Handle>(wnd);
}

template <typename H>
H Framework(win32native::Handle handle) {
    return static_cast<H>(handle);
}

RECT FromNative(const win32native::Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

std::intptr_t DeliverToSink(void* sink, unsigned message, std::uintptr_t wParam,
                            std::intptr_t lParam) {
    return static_cast<MessageSink*>(sink)->WindowProc(message, wParam, lParam);
}

}  // namespace

Win32WindowSystem::Win32WindowSystem() {
    win32native::Initialise();
    AfxSetWindowSystem(this);
}

Win32WindowSystem::~Win32WindowSystem() {
    AfxSetWindowSystem(nullptr);
}

std::string Win32WindowSystem::ExecutablePath() {
    return win32native::ExecutablePath();
}

HWND Win32WindowSystem::CreateDialogWindow(const DIALOGTEMPLATE& tmpl, HWND owner,
                                           MessageSink* sink) {
    std::vector<win32native::ControlShape> items;
    items.reserve(tmpl.items.size());
    for (const DIALOGITEMTEMPLATE& item : tmpl.items) {
        win32native::ControlShape& control = items.emplace_back();
        control.id = item.id;
        control.cls = item.cls;
        control.style = item.style;
        control.x = item.x;
        control.y = item.y;
        control.cx = item.cx;
        control.cy = item.cy;
        control.text = item.text;
        control.accName = AccessibleName(item);
        if (const ICONRESOURCE* icon = AfxFindIconOfStatic(item)) {
            control.icoFile = icon->icoFile;
        }
    }
    const win32native::DialogShape shape{tmpl.style,     tmpl.exStyle, tmpl.x,       tmpl.y,
                                         tmpl.cx,        tmpl.cy,      tmpl.caption, tmpl.faceName,
                                         tmpl.pointSize, items};
    return Framework<HWND>(
        win32native::CreateDialogWindow(shape, Native(owner), DeliverToSink, sink));
}

void Win32WindowSystem::DestroyWindow(HWND wnd) {
    win32native::DestroyWindow(Native(wnd));
}
void Win32WindowSystem::ShowWindow(HWND wnd, bool show) {
    win32native::ShowWindow(Native(wnd), show);
}
void Win32WindowSystem::EnableWindow(HWND wnd, bool enable) {
    win32native::EnableWindow(Native(wnd), enable);
}
bool Win32WindowSystem::IsWindowEnabled(HWND wnd) {
    return win32native::IsWindowEnabled(Native(wnd));
}
bool Win32WindowSystem::IsWindowVisible(HWND wnd) {
    return win32native::IsWindowVisible(Native(wnd));
}
bool Win32WindowSystem::IsIconic(HWND wnd) {
    return win32native::IsIconic(Native(wnd));
}
HWND Win32WindowSystem::GetDlgItem(HWND dialog, int id) {
    return Framework<HWND>(win32native::GetDlgItem(Native(dialog), id));
}
HWND Win32WindowSystem::GetTopLevel(HWND wnd) {
    return Framework<HWND>(win32native::GetTopLevel(Native(wnd)));
}
HWND Win32WindowSystem::GetLastActivePopup(HWND wnd) {
    return Framework<HWND>(win32native::GetLastActivePopup(Native(wnd)));
}

void Win32WindowSystem::SetSystemMenuItems(HWND wnd, std::span<const SYSTEMMENUITEM> items) {
    std::vector<win32native::MenuItem> native;
    native.reserve(items.size());
    for (const SYSTEMMENUITEM& item : items) {
        native.push_back({item.nID, item.text});
    }
    win32native::AddSystemMenuItems(Native(wnd), native);
}

RECT Win32WindowSystem::GetWindowRect(HWND wnd) {
    return FromNative(win32native::GetWindowRect(Native(wnd)));
}
RECT Win32WindowSystem::GetClientRect(HWND wnd) {
    return FromNative(win32native::GetClientRect(Native(wnd)));
}
RECT Win32WindowSystem::GetWorkArea(HWND wnd) {
    return FromNative(win32native::GetWorkArea(Native(wnd)));
}
void Win32WindowSystem::MoveWindow(HWND wnd, int x, int y) {
    win32native::MoveWindow(Native(wnd), x, y);
}

std::string Win32WindowSystem::GetWindowText(HWND wnd, std::size_t maxBytes) {
    return win32native::GetWindowText(Native(wnd), maxBytes);
}
void Win32WindowSystem::SetWindowText(HWND wnd, std::string_view text) {
    win32native::SetWindowText(Native(wnd), text);
}
void Win32WindowSystem::SetFocus(HWND wnd) {
    win32native::SetFocus(Native(wnd));
}
HWND Win32WindowSystem::GetFocus() {
    return Framework<HWND>(win32native::GetFocus());
}
void Win32WindowSystem::SelectAllText(HWND edit) {
    win32native::SelectAllText(Native(edit));
}

int Win32WindowSystem::RunModalLoop(HWND wnd) {
    return win32native::RunModalLoop(Native(wnd));
}
void Win32WindowSystem::EndModalLoop(HWND wnd, int result) {
    win32native::EndModalLoop(Native(wnd), result);
}
int Win32WindowSystem::MessageBox(HWND owner, std::string_view text, std::string_view caption,
                                  UINT type) {
    return win32native::MessageBox(Native(owner), text, caption, type);
}
bool Win32WindowSystem::SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs) {
    return win32native::SetTimer(Native(wnd), id, elapseMs);
}

HICON Win32WindowSystem::LoadIcon(const ICONRESOURCE& icon) {
    return Framework<HICON>(win32native::LoadIcon(icon.icoFile));
}
int Win32WindowSystem::GetSystemMetrics(int index) {
    return win32native::GetSystemMetrics(index);
}
HDC Win32WindowSystem::BeginPaint(HWND wnd) {
    return Framework<HDC>(win32native::BeginPaint(Native(wnd)));
}
void Win32WindowSystem::EndPaint(HWND wnd, HDC dc) {
    win32native::EndPaint(Native(wnd), static_cast<win32native::Handle>(dc));
}
void Win32WindowSystem::DrawIcon(HDC dc, int x, int y, HICON icon) {
    win32native::DrawIcon(static_cast<win32native::Handle>(dc), x, y,
                          static_cast<win32native::Handle>(icon));
}

bool Win32WindowSystem::WinHelp(HWND wnd, std::string_view helpFile, UINT command, DWORD_PTR data) {
    if (helpHook) {
        return helpHook(wnd, std::string(helpFile), command, data);
    }
    return command == HELP_CONTEXT &&
           win32native::ShowHelp(helpFile, static_cast<unsigned long>(data));
}
