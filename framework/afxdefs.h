#pragma once
// The scalar types, handles and message numbers the framework speaks in. The numbers are the
// classic ones, so that message tables and tests read the way engineers of this field expect.
//
// Two parts. The platform's names (types, handles, messages, styles, commands): on Windows they
// are the platform's own, from <windows.h> and <commctrl.h>, so that the Win32 window system and
// the framework share one translation unit; elsewhere this header defines them with the same
// numbers. A new name that <windows.h> also has goes into that part, with the platform's number.
// The framework's own names (IDC_STATIC, ID_HELP, help context bases, its string numbers) follow,
// on every platform.

#if defined(_WIN32)

// Every translation unit must see the same names: with UNICODE the A/W macros (MessageBox,
// GetWindowText, SetWindowText, LoadIcon, WinHelp, SendMessage, DefWindowProc) rename the
// framework's functions of those names to their W forms, consistently everywhere.
#if !defined(UNICODE) || !defined(WIN32_LEAN_AND_MEAN) || !defined(NOMINMAX)
#error "The framework on Windows is built with UNICODE, WIN32_LEAN_AND_MEAN and NOMINMAX"
#endif
#include <windows.h>
// The date picker's styles; needs the platform's types first.
#include <commctrl.h>
// A 16-bit relic (GetTickCount) that would rename CTime::GetCurrentTime in some units only.
#undef GetCurrentTime

#else  // the platform's names, defined here

#include <cstdint>

using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
using UINT = unsigned int;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPCSTR = const char*;

// Opaque handles: each window system gives them its own meaning.
using HWND = struct HWND__*;
using HICON = struct HICON__*;
using HCURSOR = HICON;
using HDC = struct HDC__*;

constexpr WORD LOWORD(WPARAM w) {
    return static_cast<WORD>(w & 0xFFFFu);
}
constexpr WORD HIWORD(WPARAM w) {
    return static_cast<WORD>((w >> 16) & 0xFFFFu);
}
constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high) {
    return static_cast<WPARAM>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct SIZE {
    int cx = 0;
    int cy = 0;
};

// Window messages.
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_HELP = 0x0053;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;

// Keys (the virtual-key numbers) and the modifier bits that go with them.
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT MOD_ALT = 0x0001;
inline constexpr UINT MOD_CONTROL = 0x0002;
inline constexpr UINT MOD_SHIFT = 0x0004;
inline constexpr UINT MOD_WIN = 0x0008;

// Notifications and commands.
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT CBN_EDITCHANGE = 5;
inline constexpr UINT CBN_CLOSEUP = 8;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr UINT SC_CLOSE = 0xF060;

// Message boxes.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;
inline constexpr UINT MB_ICONMASK = 0x00F0;

// Help.
inline constexpr UINT HELP_CONTEXT = 0x0001;

// Timers: a shorter period is taken as this one.
inline constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;

// System metrics.
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

// Window and control styles (framework/dialogtemplate.h decodes them).
inline constexpr DWORD WS_POPUP = 0x80000000u;
inline constexpr DWORD WS_CHILD = 0x40000000u;
inline constexpr DWORD WS_VISIBLE = 0x10000000u;
inline constexpr DWORD WS_DISABLED = 0x08000000u;
inline constexpr DWORD WS_CAPTION = 0x00C00000u;
inline constexpr DWORD WS_BORDER = 0x00800000u;
inline constexpr DWORD WS_VSCROLL = 0x00200000u;
inline constexpr DWORD WS_SYSMENU = 0x00080000u;
inline constexpr DWORD WS_THICKFRAME = 0x00040000u;
inline constexpr DWORD WS_GROUP = 0x00020000u;
inline constexpr DWORD WS_TABSTOP = 0x00010000u;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000u;  // on a top-level window
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000u;  // on a top-level window
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000u;
inline constexpr DWORD DS_MODALFRAME = 0x0080u;
inline constexpr DWORD DS_SETFONT = 0x0040u;
inline constexpr DWORD BS_PUSHBUTTON = 0x0000u;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001u;
inline constexpr DWORD BS_GROUPBOX = 0x0007u;
inline constexpr DWORD BS_TYPEMASK = 0x000Fu;
inline constexpr DWORD BS_MULTILINE = 0x2000u;
inline constexpr DWORD ES_LEFT = 0x0000u;
inline constexpr DWORD ES_CENTER = 0x0001u;
inline constexpr DWORD ES_RIGHT = 0x0002u;
inline constexpr DWORD ES_MULTILINE = 0x0004u;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040u;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080u;
inline constexpr DWORD ES_READONLY = 0x0800u;
inline constexpr DWORD ES_WANTRETURN = 0x1000u;
inline constexpr DWORD SS_LEFT = 0x0000u;
inline constexpr DWORD SS_CENTER = 0x0001u;
inline constexpr DWORD SS_RIGHT = 0x0002u;
inline constexpr DWORD SS_ICON = 0x0003u;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x000Cu;
inline constexpr DWORD SS_TYPEMASK = 0x001Fu;
inline constexpr DWORD SS_NOPREFIX = 0x0080u;
inline constexpr DWORD DTS_RIGHTALIGN = 0x0020u;
inline constexpr DWORD CBS_DROPDOWN = 0x0002u;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003u;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040u;

// A combo box's answer when it has no item of that number, or none is selected.
inline constexpr int CB_ERR = -1;

#endif  // the platform's names

// --- The framework's own names, on every platform ----------------------------------------------

// The two bits of a combo box's style that choose its kind (CBS_SIMPLE, CBS_DROPDOWN,
// CBS_DROPDOWNLIST); the platform has no name for them.
inline constexpr DWORD AFX_CBS_TYPEMASK = 0x0003u;

// The control number of controls nobody addresses.
inline constexpr int IDC_STATIC = -1;
// The command that carries a dialog's help request on to the application.
inline constexpr UINT ID_HELP = 0xE146;  // 57670

// Help contexts: a dialog's is the base plus its template number, a message box's the base plus
// the number of its string.
inline constexpr DWORD HID_BASE_RESOURCE = 0x20000;
inline constexpr DWORD HID_BASE_PROMPT = 0x30000;

// With WM_KEYDOWN: the key went to a message box that the receiving dialog owns.
inline constexpr UINT AFX_KEY_IN_MESSAGEBOX = 0x0100;

// The framework's own strings (its string table lives in framework/resources.cpp).
inline constexpr UINT AFX_IDP_FAILED_TO_LAUNCH_HELP = 61703;
inline constexpr UINT AFX_IDP_INTERNAL_FAILURE = 61704;
inline constexpr UINT AFX_IDP_PARSE_REAL = 61713;
inline constexpr UINT AFX_IDS_MEMORY_EXCEPTION = 61729;
inline constexpr UINT AFX_IDS_NOT_SUPPORTED_EXCEPTION = 61730;
// The interface words a window system puts on what it draws itself: a message box's button, the
// help viewer's title, a close button.
inline constexpr UINT AFX_IDS_OK = 61856;
inline constexpr UINT AFX_IDS_HELP = 61857;
inline constexpr UINT AFX_IDS_CLOSE = 61858;
