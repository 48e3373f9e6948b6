#pragma once
// The seam between the two halves of the Win32 window system. <windows.h> and the framework's
// scalar header both define BOOL, DWORD, HWND, RECT, WM_PAINT and MB_OK, and cannot meet in one
// translation unit: win32windowsystem.cpp speaks the framework's words and native.cpp the
// platform's, and this header, which includes neither, joins them with types of its own.
//
// Texts cross it as UTF-8; native.cpp turns them into UTF-16 for the W functions and back.
// Message, style and command numbers are the platform's own on both sides, so they pass as they
// are.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace win32native {

// A window, icon or paint context of the platform.
using Handle = void*;

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct ControlShape {
    int id = 0;
    std::string_view cls;
    std::uint32_t style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string_view text;
    std::string_view accName;                // the accessible name; empty: the text is the name
    std::span<const unsigned char> icoFile;  // for an icon static: the .ico file it shows
};

struct DialogShape {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string_view caption;
    std::string_view faceName;
    int pointSize = 0;
    std::span<const ControlShape> items;
};

// Where a dialog's messages go: the framework's window behind `sink`.
using Deliver = std::intptr_t (*)(void* sink, unsigned message, std::uintptr_t wParam,
                                  std::intptr_t lParam);

struct MenuItem {
    unsigned id = 0;
    std::string_view text;
};

// The running program's file in UTF-8, with '/' between folders; empty when it cannot be had.
std::string ExecutablePath();

// Sets up the common controls (the date picker among them). False when they cannot be loaded.
bool Initialise();

Handle CreateDialogWindow(const DialogShape& shape, Handle owner, Deliver deliver, void* sink);
void DestroyWindow(Handle wnd);
void ShowWindow(Handle wnd, bool show);
void EnableWindow(Handle wnd, bool enable);
bool IsWindowEnabled(Handle wnd);
bool IsWindowVisible(Handle wnd);
bool IsIconic(Handle wnd);
Handle GetDlgItem(Handle dialog, int id);
Handle GetTopLevel(Handle wnd);
Handle GetLastActivePopup(Handle wnd);

Rect GetWindowRect(Handle wnd);
Rect GetClientRect(Handle wnd);
Rect GetWorkArea(Handle wnd);
void MoveWindow(Handle wnd, int x, int y);

std::string GetWindowText(Handle wnd, std::size_t maxBytes);
void SetWindowText(Handle wnd, std::string_view text);
void SetFocus(Handle wnd);
Handle GetFocus();
void SelectAllText(Handle edit);

int RunModalLoop(Handle wnd);
void EndModalLoop(Handle wnd, int result);
int MessageBox(Handle owner, std::string_view text, std::string_view caption, unsigned type);
bool SetTimer(Handle wnd, std::uintptr_t id, unsigned elapseMs);

Handle LoadIcon(std::span<const unsigned char> icoFile);
int GetSystemMetrics(int index);
Handle BeginPaint(Handle wnd);
void EndPaint(Handle wnd, Handle dc);
void DrawIcon(Handle dc, int x, int y, Handle icon);

void AddSystemMenuItems(Handle wnd, std::span<const MenuItem> items);

// Shows the help document at `helpFile` (UTF-8, either slash) at the topic of `context`, in a
// viewer window of the program's own. False when the document cannot be read.
bool ShowHelp(std::string_view helpFile, unsigned long context);

}  // namespace win32native
