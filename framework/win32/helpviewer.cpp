/*
 * Shows the help file as plain text in one top-level window filled by a read-only edit control.
 * ShowHelp reads the file, has EnsureViewer make the window if there is none, converts the HTML
 * with helptext and then scrolls to the topic. The window handles live in a single static record
 * that HelpProc clears when the window is destroyed, so the next request builds a new window. The
 * font in that record is kept and used again.
 */
#include "framework/win32/helpviewer.h"

#include <algorithm>
#include <string>

#include "framework/resources.h"
#include "framework/win32/handles.h"
#include "framework/win32/helptext.h"
#include "framework/win32/utf16.h"

namespace win32 {
namespace {

constexpr wchar_t kHelpClass[] = L"PelnaroHelpViewer";
// The limit also keeps the size within the DWORD that ReadFile takes.
constexpr long long kMaxHelpFileBytes = 8 * 1024 * 1024;

// A null frame means there is no viewer at present. The text control is a child of the frame and
// is destroyed with it, so neither handle is owned here.
struct HelpViewer {
    HWND frame = nullptr;
    HWND text = nullptr;
    ScopedFont font;
};

HelpViewer& Viewer() {
    static HelpViewer viewer;
    return viewer;
}

LRESULT CALLBACK HelpProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HelpViewer& v = Viewer();
    switch (message) {
        case WM_SIZE:
            // The frame can get messages while it is being created, before the text control
            // exists.
            if (v.text != nullptr) {
                MoveWindow(v.text, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            }
            return 0;
        case WM_SETFOCUS:
            if (v.text != nullptr) {
                SetFocus(v.text);
            }
            return 0;
        case WM_DESTROY:
            // Clearing both handles is what lets EnsureViewer start afresh. No quit message is
            // posted, so closing the help leaves the program running.
            v.frame = nullptr;
            v.text = nullptr;
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

bool EnsureViewer() {
    HelpViewer& v = Viewer();
    if (v.frame != nullptr) {
        return true;
    }
    // Registered once for the process; the result is kept, so a failure is not tried again.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = HelpProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kHelpClass;
        return RegisterClassExW(&wc) != 0;
    }();
    if (!registered) {
        return false;
    }
    // A window of its own, owned by nobody: it stays usable while a box disables the program's.
    const int dpi = static_cast<int>(GetDpiForSystem());
    // The size is meant for 96 dpi and scaled: at 144 dpi it becomes 840 by 900. The window stays
    // hidden until ShowHelp has filled and scrolled it.
    v.frame = CreateWindowExW(0, kHelpClass, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              MulDiv(560, dpi, 96), MulDiv(600, dpi, 96), nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (v.frame == nullptr) {
        return false;
    }
    // Having no horizontal scrolling style, the control wraps long paragraphs at its width.
    v.text = CreateWindowExW(
        0, L"EDIT", L"",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 0,
        0, v.frame, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (v.text == nullptr) {
        // WM_DESTROY clears the record during this call, so a later request can try again.
        DestroyWindow(v.frame);
        return false;
    }
    SendMessageW(v.text, EM_SETLIMITTEXT, 0, 0);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (v.font == nullptr &&
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        // Must outlive the control, which uses the font without owning it.
        v.font.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    }
    if (v.font != nullptr) {
        SendMessageW(v.text, WM_SETFONT, reinterpret_cast<WPARAM>(v.font.get()), FALSE);
    }
    RECT client{};
    GetClientRect(v.frame, &client);
    MoveWindow(v.text, 0, 0, client.right, client.bottom, FALSE);
    return true;
}

// The whole file, if it is a disk file of a reasonable size.
bool ReadHelpFile(std::string_view path, std::string& out) {
    std::wstring wide = Wide(path);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    const ScopedHandle file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // An empty file passes and counts as read; anything but a disk file is refused before its size
    // is asked for.
    if (!file || GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size) ||
        size.QuadPart > kMaxHelpFileBytes) {
        return false;
    }
    out.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    // A read that returns fewer bytes than the size promised counts as a failure.
    return out.empty() ||
           (ReadFile(file.get(), out.data(), static_cast<DWORD>(out.size()), &got, nullptr) &&
            got == out.size());
}

}  // namespace

bool ShowHelp(std::string_view helpFile, DWORD context) {
    std::string html;
    // The file is read first, so an unreadable one opens no window and leaves a viewer already
    // open as it was.
    if (!ReadHelpFile(helpFile, html) || !EnsureViewer()) {
        return false;
    }
    const helptext::Document doc = helptext::FromHtml(html);
    HelpViewer& v = Viewer();
    SetWindowTextW(v.frame,
                   Wide(doc.title.empty() ? AfxLoadString(AFX_IDS_HELP) : doc.title).c_str());
    SetWindowTextW(v.text, Wide(doc.text).c_str());
    // The topic's first line at the top of the view, the caret on it.
    const std::size_t offset = helptext::AnchorOffset(doc, helptext::AnchorOfContext(context));
    // The anchor's offset counts UTF-8 bytes but the control counts UTF-16 units, so the text
    // before the anchor is converted and measured: an ohm sign and a line break are 4 bytes but 3
    // units.
    const auto caret =
        static_cast<WPARAM>(Wide(std::string_view(doc.text).substr(0, offset)).size());
    SendMessageW(v.text, EM_SETSEL, caret, static_cast<LPARAM>(caret));
    // Wrapped lines count as lines here, so the control must already have its font, width and
    // text.
    const auto line = SendMessageW(v.text, EM_LINEFROMCHAR, caret, 0);
    const auto first = SendMessageW(v.text, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageW(v.text, EM_LINESCROLL, 0, static_cast<LPARAM>(line - first));
    ShowWindow(v.frame, SW_SHOWNORMAL);
    SetForegroundWindow(v.frame);
    return true;
}

}  // namespace win32
