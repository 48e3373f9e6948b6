#include "framework/win32/helpviewer.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "framework/dialogmanager.h"
#include "framework/help/helpfile.h"
#include "framework/help/history.h"
#include "framework/help/placement.h"
#include "framework/help/rtfwriter.h"
#include "framework/resources.h"
#include "framework/win32/modal.h"
#include "framework/win32/utf16.h"

namespace win32 {
namespace {

constexpr wchar_t kHelpClass[] = L"PelnaroHelpViewer";
constexpr UINT kShowOffset = WM_APP + 1;  // wParam: the character offset to bring to the top
constexpr int kMargin = 8;                // pixels at 96 dots per inch, left and right of the text

struct HelpViewer {
    HWND frame = nullptr;
    HWND text = nullptr;
    helpdoc::RtfDocument rtf;
    int layoutDpi = 96;            // the resolution the control sets its text at when not zoomed
    helpdoc::HelpHistory history;  // by the character at the top of the view
};

HelpViewer& Viewer() {
    static HelpViewer viewer;
    return viewer;
}

helpdoc::Rect RectOf(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// The rich-edit class: Msftedit's where the system has it, riched20's else. Both keep real tables
// and take the same rich text.
const wchar_t* RichEditClass() {
    static const wchar_t* const name = []() -> const wchar_t* {
        if (LoadLibraryW(L"Msftedit.dll") != nullptr) {
            return MSFTEDIT_CLASS;
        }
        if (LoadLibraryW(L"Riched20.dll") != nullptr) {
            return RICHEDIT_CLASSW;
        }
        return nullptr;
    }();
    return name;
}

void Select(HWND text, LONG begin, LONG end) {
    CHARRANGE range{begin, end};
    SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// The character at `offset` on the top line of the view, the caret before it.
void ShowAt(const HelpViewer& v, std::size_t offset) {
    // From the end, scrolling back to the caret stops with its line at the top.
    Select(v.text, -1, -1);
    SendMessageW(v.text, EM_SCROLLCARET, 0, 0);
    const auto at = static_cast<LONG>(offset);
    Select(v.text, at, at);
    SendMessageW(v.text, EM_SCROLLCARET, 0, 0);
}

// The character that begins the top line of the view.
std::size_t TopOfView(const HelpViewer& v) {
    const LRESULT line = SendMessageW(v.text, EM_GETFIRSTVISIBLELINE, 0, 0);
    const LRESULT first = SendMessageW(v.text, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    return first > 0 ? static_cast<std::size_t>(first) : 0;
}

// The text as large as the window's resolution asks: the control sets its points at the
// resolution it started with.
void Zoom(const HelpViewer& v, int dpi) {
    const bool own = dpi == v.layoutDpi || dpi <= 0;
    SendMessageW(v.text, EM_SETZOOM, own ? 0 : static_cast<WPARAM>(dpi),
                 own ? 0 : static_cast<LPARAM>(v.layoutDpi));
    const int margin = MulDiv(kMargin, dpi > 0 ? dpi : v.layoutDpi, 96);
    SendMessageW(v.text, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(margin, margin));
}

struct RtfSource {
    const std::string& rtf;
    std::size_t at = 0;
};

DWORD CALLBACK ReadRtf(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* got) {
    auto& source = *reinterpret_cast<RtfSource*>(cookie);
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(size, 0L)), source.rtf.size() - source.at);
    std::memcpy(buffer, source.rtf.data() + source.at, n);
    source.at += n;
    *got = static_cast<LONG>(n);
    return 0;
}

void Load(HelpViewer& v, const helpdoc::Document& document) {
    // Tables as wide as the text's room at most, in twips of the window's resolution.
    RECT client{};
    GetClientRect(v.text, &client);
    const int dpi = static_cast<int>(GetDpiForWindow(v.frame));
    helpdoc::RtfOptions options;
    // The scroll bar comes when the text is longer than the view.
    const int room = MulDiv(client.right - 2 * MulDiv(kMargin, dpi, 96) -
                                GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi)) - 4,
                            1440, dpi);
    options.tableWidth = std::clamp(room, 2400, options.tableWidth);
    v.rtf = helpdoc::WriteRtf(document, options);
    SetWindowTextW(v.frame, Wide(helpdoc::Caption(document, AfxLoadString(AFX_IDS_HELP))).c_str());

    SendMessageW(v.text, EM_EXLIMITTEXT, 0,
                 static_cast<LPARAM>(std::max<std::size_t>(v.rtf.length + 1, 64 * 1024)));
    RtfSource source{v.rtf.rtf};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = ReadRtf;
    SendMessageW(v.text, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    // The links are marked where the writer says they are, so that a click on one is reported.
    CHARFORMAT2W link{};
    link.cbSize = sizeof link;
    link.dwMask = CFM_LINK;
    link.dwEffects = CFE_LINK;
    for (const helpdoc::RtfLink& l : v.rtf.links) {
        Select(v.text, static_cast<LONG>(l.begin), static_cast<LONG>(l.end));
        SendMessageW(v.text, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&link));
    }
    Select(v.text, 0, 0);
}

// The frame to remember: where it stands, or where it stood before it was minimised or maximised.
helpdoc::Rect FrameOf(HWND frame) {
    RECT r{};
    if (IsIconic(frame) || IsZoomed(frame)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(frame, &placement);
        // Those are in work-area coordinates.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(frame, MONITOR_DEFAULTTONEAREST), &monitor);
        r = placement.rcNormalPosition;
        OffsetRect(&r, monitor.rcWork.left - monitor.rcMonitor.left,
                   monitor.rcWork.top - monitor.rcMonitor.top);
    } else {
        GetWindowRect(frame, &r);
    }
    return RectOf(r);
}

// To where the last link was followed from, if one was.
void GoBack(HelpViewer& v) {
    if (const std::optional<std::size_t> place = v.history.Back()) {
        ShowAt(v, *place);
    }
}

LRESULT CALLBACK TextProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        PostMessageW(GetParent(hwnd), WM_CLOSE, 0, 0);
        return 0;
    }
    // Back along the links followed, by the framework's keys for it. A system key (Alt held)
    // still goes on to the default handling: kept from it, Alt's release would count as Alt
    // pressed alone and put the window into its menu mode, which takes the next keys.
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) &&
        AfxIsHelpBackKey(static_cast<UINT>(wParam), HeldModifiers())) {
        GoBack(Viewer());
        if (message == WM_KEYDOWN) {
            return 0;
        }
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK HelpProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HelpViewer& v = Viewer();
    switch (message) {
        case WM_SIZE:
            if (v.text != nullptr) {
                MoveWindow(v.text, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            }
            return 0;
        case WM_SETFOCUS:
            if (v.text != nullptr) {
                SetFocus(v.text);
            }
            return 0;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (v.text == nullptr || header->hwndFrom != v.text || header->code != EN_LINK) {
                break;
            }
            const auto* link = reinterpret_cast<const ENLINK*>(lParam);
            if (link->msg == WM_LBUTTONUP) {
                if (const helpdoc::RtfLink* l =
                        helpdoc::LinkAt(v.rtf, static_cast<std::size_t>(link->chrg.cpMin))) {
                    // After the control is done with the click, which would put the caret there.
                    v.history.Followed(TopOfView(v));
                    PostMessageW(hwnd, kShowOffset, helpdoc::AnchorOffset(v.rtf, l->target), 0);
                }
                return 1;
            }
            return 0;
        }
        case kShowOffset:
            if (v.text != nullptr) {
                ShowAt(v, static_cast<std::size_t>(wParam));
            }
            return 0;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            if (v.text != nullptr) {
                Zoom(v, HIWORD(wParam));
            }
            return 0;
        }
        case WM_DESTROY:
            helpdoc::HelpWindowPlaceOfTheRun().Remember(FrameOf(hwnd));
            v.frame = nullptr;
            v.text = nullptr;
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The viewer's frame for this opening: beside the owner the first time, else where it was left;
// inside the work area of the owner's monitor (with no owner, the primary one's).
helpdoc::Rect Placement(HWND owner) {
    HWND root = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    const HMONITOR monitor = root != nullptr ? MonitorFromWindow(root, MONITOR_DEFAULTTONEAREST)
                                             : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const helpdoc::Rect area = RectOf(info.rcWork);
    const int dpi = static_cast<int>(root != nullptr ? GetDpiForWindow(root) : GetDpiForSystem());
    if (RECT r{}; root != nullptr && IsWindowVisible(root) && GetWindowRect(root, &r)) {
        return helpdoc::HelpWindowPlaceOfTheRun().OpenAt(RectOf(r), area, dpi,
                                                         AfxOwnedFramesShown(root));
    }
    return helpdoc::HelpWindowPlaceOfTheRun().OpenAlone(area, dpi);
}

// The executable's own icon at the size asked for, as Explorer shows it (its first icon group),
// for the caption and the taskbar button of the help window; null when it has none.
HICON ProgramIcon(int size) {
    struct Wanted {
        int size;
        HICON icon;
    } wanted{size, nullptr};
    EnumResourceNamesW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */,
        [](HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR param) -> BOOL {
            auto& w = *reinterpret_cast<Wanted*>(param);
            w.icon = static_cast<HICON>(
                LoadImageW(module, name, IMAGE_ICON, w.size, w.size, LR_DEFAULTCOLOR | LR_SHARED));
            return FALSE;  // the first group is the program's icon
        },
        reinterpret_cast<LONG_PTR>(&wanted));
    return wanted.icon;
}

bool EnsureViewer(HWND owner) {
    HelpViewer& v = Viewer();
    if (v.frame != nullptr) {
        return true;
    }
    const wchar_t* richEdit = RichEditClass();
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = HelpProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
        wc.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kHelpClass;
        return RegisterClassExW(&wc) != 0;
    }();
    if (richEdit == nullptr || !registered) {
        return false;
    }
    // A window of its own, owned by nobody: it stays usable while a box disables the program's.
    const helpdoc::Rect place = Placement(owner);
    // Its caption is the document's, given when a document is loaded (Load), before it shows.
    v.frame = CreateWindowExW(0, kHelpClass, L"", WS_OVERLAPPEDWINDOW, place.left, place.top,
                              helpdoc::Width(place), helpdoc::Height(place), nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (v.frame == nullptr) {
        return false;
    }
    RECT client{};
    GetClientRect(v.frame, &client);
    v.text = CreateWindowExW(
        0, richEdit, L"",
        // No ES_DISABLENOSCROLL: Wine's riched20 then wraps the lines as if
        // the scroll bar took no room.
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
        client.right, client.bottom, v.frame, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (v.text == nullptr) {
        DestroyWindow(v.frame);
        return false;
    }
    if (HDC dc = GetDC(v.text)) {
        v.layoutDpi = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(v.text, dc);
    }
    SetWindowSubclass(v.text, TextProc, 1, 0);
    SendMessageW(v.text, EM_SETEVENTMASK, 0, ENM_LINK);
    Zoom(v, static_cast<int>(GetDpiForWindow(v.frame)));
    return true;
}

}  // namespace

bool ShowHelp(HWND owner, std::string_view helpFile, DWORD context) {
    const bool opening = Viewer().frame == nullptr;
    if (!EnsureViewer(owner)) {
        return false;
    }
    HelpViewer& v = Viewer();
    const helpdoc::LoadedHelp help = helpdoc::LoadHelpDocument(helpFile, helpdoc::Platform::kWin32);
    Load(v, help.document);
    v.history.Clear();
    ShowWindow(v.frame, opening ? SW_SHOWNORMAL : (IsIconic(v.frame) ? SW_RESTORE : SW_SHOW));
    UpdateWindow(v.frame);
    ShowAt(v, helpdoc::AnchorOffset(v.rtf, helpdoc::TopicOfContext(help.document, context)));
    SetForegroundWindow(v.frame);
    return true;
}

}  // namespace win32
