// The platform half of the Win32 window system: dialogs made by the platform's dialog manager from
// in-memory templates, its keyboard handling (IsDialogMessageW), message boxes, timers, the system
// menu and the help viewer. Includes <windows.h> and no framework header (see native.h).

#include "framework/win32/native.h"

#include <windows.h>
// The common controls need the platform's types first.
#include <commctrl.h>
#include <oleacc.h>
// The names of native.h, not the platform's A/W switches.
#undef GetWindowText
#undef SetWindowText
#undef MessageBox
#undef LoadIcon

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "framework/win32/helptext.h"

namespace win32native {

namespace {

// --- Texts at the boundary
// ------------------------------------------------------------------------

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(std::min<std::size_t>(utf8.size(), 0x7FFFFFFF));
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(std::max(n, 0)), L'\0');
    if (n > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), n);
    }
    return out;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(std::min<std::size_t>(wide.size(), 0x7FFFFFFF));
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
    if (n > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), n, nullptr, nullptr);
    }
    return out;
}

HWND Wnd(Handle h) {
    return static_cast<HWND>(h);
}

// --- Handles owned by small types
// -----------------------------------------------------------------

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using ScopedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct ComDeleter {
    void operator()(IUnknown* object) const { object->Release(); }
};

struct GdiDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using ScopedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDeleter>;

struct HookDeleter {
    void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};
using ScopedHook = std::unique_ptr<std::remove_pointer_t<HHOOK>, HookDeleter>;

// --- The dialogs
// ----------------------------------------------------------------------------------

struct Dialog {
    HWND hwnd = nullptr;
    HWND owner = nullptr;
    Deliver deliver = nullptr;
    void* sink = nullptr;
    bool ended = false;
    int result = 0;
    HWND pendingFocus = nullptr;  // the focus asked for while the dialog was hidden
    bool activateWhenEnabled = false;
    PAINTSTRUCT paint{};
    bool painting = false;  // the framework opened a paint context in this WM_PAINT

    std::intptr_t Send(UINT message, WPARAM wParam, LPARAM lParam) {
        return deliver(sink, message, wParam, lParam);
    }

    // Every message after creation: those the framework's window answers go to it; the rest get
    // the dialog manager's own handling (FALSE).
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_COMMAND:
            case WM_TIMER:
            case WM_CLOSE:
                Send(message, wParam, lParam);
                return TRUE;
            case WM_HELP:
                Send(WM_HELP, 0, 0);
                SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, TRUE);
                return TRUE;
            case WM_SYSCOMMAND:
                // The close command and the program's own entries (below the platform's range) go
                // to the window; moving, sizing and the keyboard menu stay the platform's.
                if ((wParam & 0xFFF0u) == SC_CLOSE || (wParam & 0xFFF0u) < 0xF000u) {
                    Send(message, wParam, lParam);
                    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);
                    return TRUE;
                }
                return FALSE;
            case WM_PAINT: {
                // The window paints itself only when it asks for a paint context (minimized);
                // otherwise the dialog manager paints it as usual.
                painting = false;
                Send(message, wParam, lParam);
                const bool painted = painting;
                if (painted) {
                    ::EndPaint(hwnd, &paint);
                    painting = false;
                }
                return painted ? TRUE : FALSE;
            }
            case WM_QUERYDRAGICON:
                return static_cast<INT_PTR>(Send(message, wParam, lParam));
            default:
                return FALSE;
        }
    }
};

std::vector<std::unique_ptr<Dialog>>& Dialogs() {
    static std::vector<std::unique_ptr<Dialog>> dialogs;
    return dialogs;
}

Dialog* Find(HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    for (const auto& d : Dialogs()) {
        if (d->hwnd == hwnd) {
            return d.get();
        }
    }
    return nullptr;
}

// The dialog of ours that holds the window (a control, or the dialog itself).
Dialog* DialogOf(HWND hwnd) {
    return hwnd != nullptr ? Find(GetAncestor(hwnd, GA_ROOT)) : nullptr;
}

std::vector<std::pair<HWND, ScopedIcon>>& StaticIcons() {
    static std::vector<std::pair<HWND, ScopedIcon>> icons;
    return icons;
}

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The framework sends its own WM_INITDIALOG once the window is complete; the platform's
        // only ties the window to its record. FALSE: the framework places the focus itself.
        auto* dialog = reinterpret_cast<Dialog*>(lParam);
        dialog->hwnd = hwnd;
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        return FALSE;
    }
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (dialog == nullptr || dialog->deliver == nullptr) {
        return FALSE;  // the messages of creation, before the window is tied to its record
    }
    return dialog->OnMessage(message, wParam, lParam);
}

// One in-memory DLGTEMPLATE: the header, the caption and font, then each item on a DWORD boundary.
class TemplateWriter {
public:
    void Word(WORD w) { m_words.push_back(w); }
    void Dword(DWORD d) {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void String(std::string_view utf8) {
        for (wchar_t c : Wide(utf8)) {
            Word(static_cast<WORD>(c));
        }
        Word(0);
    }
    void AlignDword() {
        if (m_words.size() % 2 != 0) {
            Word(0);
        }
    }
    const DLGTEMPLATE* Data() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    std::vector<WORD> m_words;
};

constexpr DWORD kIconStyle = SS_ICON;

bool IsIconStatic(const ControlShape& item) {
    return item.cls == "Static" && (item.style & SS_TYPEMASK) == kIconStyle;
}

TemplateWriter BuildTemplate(const DialogShape& shape) {
    TemplateWriter t;
    // Hidden whatever the template says: the framework shows the window once it is ready.
    t.Dword((shape.style & ~static_cast<DWORD>(WS_VISIBLE)) | DS_SETFONT);
    t.Dword(shape.exStyle);
    t.Word(static_cast<WORD>(shape.items.size()));
    t.Word(static_cast<WORD>(shape.x));
    t.Word(static_cast<WORD>(shape.y));
    t.Word(static_cast<WORD>(shape.cx));
    t.Word(static_cast<WORD>(shape.cy));
    t.Word(0);  // no menu
    t.Word(0);  // the dialog class
    t.String(shape.caption);
    t.Word(static_cast<WORD>(shape.pointSize));
    t.String(shape.faceName);
    for (const ControlShape& item : shape.items) {
        t.AlignDword();
        t.Dword(item.style);
        t.Dword(0);
        t.Word(static_cast<WORD>(item.x));
        t.Word(static_cast<WORD>(item.y));
        t.Word(static_cast<WORD>(item.cx));
        t.Word(static_cast<WORD>(item.cy));
        t.Word(static_cast<WORD>(item.id));
        t.String(item.cls);
        // An icon static gets its icon after creation, from the program's own bytes.
        t.String(IsIconStatic(item) ? std::string_view() : item.text);
        t.Word(0);  // no creation data
    }
    return t;
}

// The image of an .ico file nearest to cx x cy, as a platform icon.
HICON IconFromFile(std::span<const unsigned char> ico, int cx, int cy) {
    auto word = [&](std::size_t at) { return static_cast<unsigned>(ico[at] | (ico[at + 1] << 8)); };
    auto dword = [&](std::size_t at) { return word(at) | (word(at + 2) << 16); };
    if (ico.size() < 6 || word(0) != 0 || word(2) != 1) {
        return nullptr;
    }
    const unsigned count = word(4);
    if (ico.size() < 6 + 16u * count) {
        return nullptr;
    }
    int best = -1;
    int bestScore = 0;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t e = 6 + 16u * i;
        const int w = ico[e] == 0 ? 256 : ico[e];
        const int h = ico[e + 1] == 0 ? 256 : ico[e + 1];
        const unsigned size = dword(e + 8);
        const unsigned offset = dword(e + 12);
        if (offset > ico.size() || size > ico.size() - offset) {
            continue;
        }
        const int score = std::abs(w - cx) + std::abs(h - cy);
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    if (best < 0) {
        return nullptr;
    }
    const std::size_t e = 6 + 16u * static_cast<unsigned>(best);
    const unsigned size = dword(e + 8);
    const unsigned offset = dword(e + 12);
    // The bytes are only read, whatever the signature says.
    auto* bits = const_cast<BYTE*>(ico.data() + offset);
    return CreateIconFromResourceEx(bits, size, TRUE, 0x00030000, cx, cy, LR_DEFAULTCOLOR);
}

struct LoadedIcon {
    const unsigned char* source;
    ScopedIcon icon;
};

std::vector<LoadedIcon>& LoadedIcons() {
    static std::vector<LoadedIcon> icons;
    return icons;
}

// --- Accessible names
// -----------------------------------------------------------------------------

// The platform's store of names that screen readers ask for; null where there is none.
IAccPropServices* AccessibleNames() {
    static const std::unique_ptr<IAccPropServices, ComDeleter> services = [] {
        IAccPropServices* created = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&created)))) {
            created = nullptr;
        }
        return std::unique_ptr<IAccPropServices, ComDeleter>(created);
    }();
    return services.get();
}

// A control whose text alone does not tell it apart ("dB" three times) gets the name made from
// the window's own texts. A screen reader that cannot be told keeps the control's text.
void NameForScreenReaders(HWND control, const ControlShape& item) {
    if (item.accName.empty() || item.accName == item.text) {
        return;
    }
    if (IAccPropServices* names = AccessibleNames()) {
        const std::wstring name = Wide(item.accName);
        names->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                              PROPID_ACC_NAME, name.c_str());
    }
}

// --- F1
// -------------------------------------------------------------------------------------------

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
    Dialog* dialog = Find(root);
    if (dialog == nullptr && root != nullptr) {
        dialog = Find(GetWindow(root, GW_OWNER));  // a message box
    }
    if (dialog == nullptr) {
        return false;
    }
    if (dialog->hwnd == root && !::IsWindowEnabled(root)) {
        return true;
    }
    dialog->Send(WM_HELP, 0, 0);
    return true;
}

LRESULT CALLBACK BoxFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0 && RouteF1(*reinterpret_cast<const MSG*>(lParam))) {
        return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// --- The help viewer
// ------------------------------------------------------------------------------

constexpr wchar_t kHelpClass[] = L"PelnaroHelpViewer";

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
            if (v.text != nullptr) {
                ::MoveWindow(v.text, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            }
            return 0;
        case WM_SETFOCUS:
            if (v.text != nullptr) {
                ::SetFocus(v.text);
            }
            return 0;
        case WM_DESTROY:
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
    const UINT dpi = GetDpiForSystem();
    v.frame = CreateWindowExW(0, kHelpClass, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              MulDiv(560, static_cast<int>(dpi), 96),
                              MulDiv(600, static_cast<int>(dpi), 96), nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (v.frame == nullptr) {
        return false;
    }
    v.text = CreateWindowExW(
        0, L"EDIT", L"",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 0,
        0, v.frame, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (v.text == nullptr) {
        ::DestroyWindow(v.frame);
        return false;
    }
    SendMessageW(v.text, EM_SETLIMITTEXT, 0, 0);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (v.font == nullptr &&
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        v.font.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    }
    if (v.font != nullptr) {
        SendMessageW(v.text, WM_SETFONT, reinterpret_cast<WPARAM>(v.font.get()), FALSE);
    }
    RECT client{};
    ::GetClientRect(v.frame, &client);
    ::MoveWindow(v.text, 0, 0, client.right, client.bottom, FALSE);
    return true;
}

constexpr long long kMaxHelpFileBytes = 8 * 1024 * 1024;

bool ReadHelpFile(std::string_view path, std::string& out) {
    std::wstring wide = Wide(path);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    struct Closer {
        HANDLE h;
        ~Closer() { CloseHandle(h); }
    } closer{file};
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) ||
        size.QuadPart > kMaxHelpFileBytes) {
        return false;
    }
    out.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    return out.empty() ||
           (ReadFile(file, out.data(), static_cast<DWORD>(out.size()), &got, nullptr) &&
            got == out.size());
}

}  // namespace

// --- Set-up
// ---------------------------------------------------------------------------------------

std::string ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) {
            return {};
        }
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        if (path.size() >= 32768) {
            return {};
        }
        path.resize(path.size() * 2);
    }
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return Utf8(path);
}

bool Initialise() {
    // The accessible names go through COM; a thread that has it already keeps its own set-up.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_DATE_CLASSES | ICC_STANDARD_CLASSES;
    return InitCommonControlsEx(&icc) != FALSE;
}

// --- Windows
// --------------------------------------------------------------------------------------

Handle CreateDialogWindow(const DialogShape& shape, Handle owner, Deliver deliver, void* sink) {
    auto dialog = std::make_unique<Dialog>();
    dialog->owner = Wnd(owner);
    const TemplateWriter t = BuildTemplate(shape);
    HWND hwnd = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), t.Data(), Wnd(owner),
                                           DialogProc, reinterpret_cast<LPARAM>(dialog.get()));
    if (hwnd == nullptr) {
        return nullptr;
    }
    // Every control must be there, as the template asks, or there is no window.
    for (const ControlShape& item : shape.items) {
        if (item.id != -1 && ::GetDlgItem(hwnd, item.id) == nullptr) {
            ::DestroyWindow(hwnd);
            return nullptr;
        }
    }
    // In template order: each control's accessible name, no limit on a field's text, and an
    // icon static's icon at the standard size.
    HWND child = GetWindow(hwnd, GW_CHILD);
    for (const ControlShape& item : shape.items) {
        if (child == nullptr) {
            break;
        }
        NameForScreenReaders(child, item);
        if (item.cls == "Edit") {
            // A pasted text is kept whole, however long: the reader looks at its start only.
            SendMessageW(child, EM_SETLIMITTEXT, 0, 0);
        }
        if (IsIconStatic(item) && !item.icoFile.empty()) {
            if (HICON icon = IconFromFile(item.icoFile, ::GetSystemMetrics(SM_CXICON),
                                          ::GetSystemMetrics(SM_CYICON))) {
                SendMessageW(child, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
                StaticIcons().emplace_back(child, ScopedIcon(icon));
            }
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
    dialog->deliver = deliver;
    dialog->sink = sink;
    Dialogs().push_back(std::move(dialog));
    return hwnd;
}

void DestroyWindow(Handle wnd) {
    HWND hwnd = Wnd(wnd);
    if (hwnd == nullptr || !IsWindow(hwnd)) {
        return;
    }
    ::DestroyWindow(hwnd);
    std::erase_if(StaticIcons(), [](const auto& entry) { return !IsWindow(entry.first); });
    std::erase_if(Dialogs(),
                  [hwnd](const auto& d) { return d->hwnd == hwnd || !IsWindow(d->hwnd); });
}

void ShowWindow(Handle wnd, bool show) {
    HWND hwnd = Wnd(wnd);
    Dialog* dialog = Find(hwnd);
    if (!show) {
        const bool wasActive = GetActiveWindow() == hwnd;
        ::ShowWindow(hwnd, SW_HIDE);
        // The activation goes back to the owner, as when a modal dialog ends; a disabled owner
        // takes it when it is enabled again.
        if (wasActive && dialog != nullptr && dialog->owner != nullptr) {
            if (::IsWindowEnabled(dialog->owner)) {
                SetActiveWindow(dialog->owner);
            } else if (Dialog* owner = Find(dialog->owner)) {
                owner->activateWhenEnabled = true;
            }
        }
        return;
    }
    ::ShowWindow(hwnd, SW_SHOW);
    if (dialog != nullptr) {
        SetForegroundWindow(hwnd);
        if (dialog->pendingFocus != nullptr && IsWindow(dialog->pendingFocus)) {
            SendMessageW(hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(dialog->pendingFocus), TRUE);
        }
        dialog->pendingFocus = nullptr;
    }
}

void EnableWindow(Handle wnd, bool enable) {
    HWND hwnd = Wnd(wnd);
    ::EnableWindow(hwnd, enable ? TRUE : FALSE);
    if (Dialog* dialog = Find(hwnd); enable && dialog != nullptr && dialog->activateWhenEnabled) {
        dialog->activateWhenEnabled = false;
        if (::IsWindowVisible(hwnd)) {
            SetActiveWindow(hwnd);
        }
    }
}

bool IsWindowEnabled(Handle wnd) {
    return Wnd(wnd) != nullptr && ::IsWindowEnabled(Wnd(wnd)) != FALSE;
}

bool IsWindowVisible(Handle wnd) {
    return Wnd(wnd) != nullptr && ::IsWindowVisible(Wnd(wnd)) != FALSE;
}

bool IsIconic(Handle wnd) {
    return Wnd(wnd) != nullptr && ::IsIconic(Wnd(wnd)) != FALSE;
}

Handle GetDlgItem(Handle dialog, int id) {
    return Find(Wnd(dialog)) != nullptr ? ::GetDlgItem(Wnd(dialog), id) : nullptr;
}

Handle GetTopLevel(Handle wnd) {
    Dialog* dialog = DialogOf(Wnd(wnd));
    return dialog != nullptr ? dialog->hwnd : nullptr;
}

// The newest dialog of ours owned by the window, followed down the chain of owners.
Handle GetLastActivePopup(Handle wnd) {
    Dialog* current = Find(Wnd(wnd));
    if (current == nullptr) {
        return wnd;
    }
    for (bool found = true; found;) {
        found = false;
        for (auto it = Dialogs().rbegin(); it != Dialogs().rend(); ++it) {
            if ((*it)->owner == current->hwnd) {
                current = it->get();
                found = true;
                break;
            }
        }
    }
    return current->hwnd;
}

// --- Geometry
// -------------------------------------------------------------------------------------

Rect GetWindowRect(Handle wnd) {
    RECT r{};
    ::GetWindowRect(Wnd(wnd), &r);
    return {r.left, r.top, r.right, r.bottom};
}

Rect GetClientRect(Handle wnd) {
    RECT r{};
    ::GetClientRect(Wnd(wnd), &r);
    return {r.left, r.top, r.right, r.bottom};
}

Rect GetWorkArea(Handle wnd) {
    HMONITOR monitor = Wnd(wnd) != nullptr
                           ? MonitorFromWindow(Wnd(wnd), MONITOR_DEFAULTTONEAREST)
                           : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) {
        return {};
    }
    return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

void MoveWindow(Handle wnd, int x, int y) {
    HWND hwnd = Wnd(wnd);
    if (HWND parent = GetAncestor(hwnd, GA_PARENT);
        parent != nullptr && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0) {
        POINT p{x, y};
        ScreenToClient(parent, &p);
        x = p.x;
        y = p.y;
    }
    SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- Texts, focus, selection
// ----------------------------------------------------------------------

std::string GetWindowText(Handle wnd, std::size_t maxBytes) {
    HWND hwnd = Wnd(wnd);
    if (hwnd == nullptr || !IsWindow(hwnd)) {
        return {};
    }
    // Every UTF-16 unit gives at least one byte, so maxBytes units (and one more, for the second
    // half of a pair that the last one may start) hold the first maxBytes bytes: a long pasted
    // text is not converted whole to read a number from its start.
    const std::size_t length = static_cast<std::size_t>(std::max(GetWindowTextLengthW(hwnd), 0));
    const std::size_t wanted = maxBytes < length ? maxBytes + 1 : length;
    std::wstring text(wanted + 1, L'\0');
    const int got = ::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    std::string utf8 = Utf8(text);
    if (utf8.size() > maxBytes) {
        utf8.resize(maxBytes);
    }
    return utf8;
}

void SetWindowText(Handle wnd, std::string_view text) {
    HWND hwnd = Wnd(wnd);
    if (hwnd == nullptr) {
        return;
    }
    wchar_t cls[32] = {};
    GetClassNameW(hwnd, cls, 32);
    if (_wcsicmp(cls, DATETIMEPICK_CLASSW) == 0) {
        return;  // a date picker keeps its date: its text is not set from outside
    }
    ::SetWindowTextW(hwnd, Wide(text).c_str());
}

void SetFocus(Handle wnd) {
    HWND hwnd = Wnd(wnd);
    Dialog* dialog = DialogOf(hwnd);
    if (dialog == nullptr) {
        return;
    }
    if (hwnd == dialog->hwnd) {
        ::SetFocus(hwnd);
        return;
    }
    if (!::IsWindowVisible(dialog->hwnd)) {
        dialog->pendingFocus = hwnd;
        return;
    }
    // Through the dialog manager, so that the default button follows the focus.
    SendMessageW(dialog->hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hwnd), TRUE);
}

Handle GetFocus() {
    HWND focus = ::GetFocus();
    // A part of a control (the field of a date picker) stands for the control.
    while (focus != nullptr) {
        HWND parent = GetAncestor(focus, GA_PARENT);
        if (parent == nullptr || Find(parent) != nullptr || Find(focus) != nullptr) {
            break;
        }
        focus = parent;
    }
    if (focus != nullptr && DialogOf(focus) == nullptr) {
        return nullptr;
    }
    if (focus == nullptr) {
        if (Dialog* dialog = DialogOf(GetActiveWindow()); dialog != nullptr) {
            return dialog->pendingFocus;
        }
    }
    return focus;
}

void SelectAllText(Handle edit) {
    SendMessageW(Wnd(edit), EM_SETSEL, 0, -1);
}

// --- Modal loops, boxes, timers
// -------------------------------------------------------------------

int RunModalLoop(Handle wnd) {
    HWND hwnd = Wnd(wnd);
    Dialog* dialog = Find(hwnd);
    if (dialog == nullptr) {
        return -1;
    }
    dialog->ended = false;
    MSG msg{};
    for (;;) {
        dialog = Find(hwnd);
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
        if (root != nullptr && Find(root) != nullptr && IsDialogMessageW(root, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return dialog->result;
}

void EndModalLoop(Handle wnd, int result) {
    if (Dialog* dialog = Find(Wnd(wnd))) {
        dialog->ended = true;
        dialog->result = result;
        PostMessageW(dialog->hwnd, WM_NULL, 0, 0);  // wakes the loop
    }
}

int MessageBox(Handle owner, std::string_view text, std::string_view caption, unsigned type) {
    // F1 under the box reaches the owner's help, as in the owner itself.
    ScopedHook filter(SetWindowsHookExW(WH_MSGFILTER, BoxFilter, nullptr, GetCurrentThreadId()));
    const int answer =
        MessageBoxW(Wnd(owner), Wide(text).c_str(), Wide(caption).c_str(), type | MB_SETFOREGROUND);
    return answer;
}

bool SetTimer(Handle wnd, std::uintptr_t id, unsigned elapseMs) {
    return Find(Wnd(wnd)) != nullptr && ::SetTimer(Wnd(wnd), id, elapseMs, nullptr) != 0;
}

// --- Painting and icons
// ---------------------------------------------------------------------------

Handle LoadIcon(std::span<const unsigned char> icoFile) {
    for (const LoadedIcon& loaded : LoadedIcons()) {
        if (loaded.source == icoFile.data()) {
            return loaded.icon.get();
        }
    }
    HICON icon =
        IconFromFile(icoFile, ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
    if (icon == nullptr) {
        return nullptr;
    }
    LoadedIcons().push_back({icoFile.data(), ScopedIcon(icon)});
    return icon;
}

int GetSystemMetrics(int index) {
    return ::GetSystemMetrics(index);
}

Handle BeginPaint(Handle wnd) {
    Dialog* dialog = Find(Wnd(wnd));
    if (dialog == nullptr || dialog->painting) {
        return nullptr;
    }
    HDC dc = ::BeginPaint(dialog->hwnd, &dialog->paint);
    dialog->painting = dc != nullptr;
    return dc;
}

void EndPaint(Handle, Handle) {
    // The paint context is closed when the window's WM_PAINT returns (DialogProc).
}

void DrawIcon(Handle dc, int x, int y, Handle icon) {
    if (dc != nullptr && icon != nullptr) {
        ::DrawIcon(static_cast<HDC>(dc), x, y, static_cast<HICON>(icon));
    }
}

// --- The system menu
// ------------------------------------------------------------------------------

void AddSystemMenuItems(Handle wnd, std::span<const MenuItem> items) {
    HMENU menu = GetSystemMenu(Wnd(wnd), FALSE);
    if (menu == nullptr || items.empty()) {
        return;
    }
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (const MenuItem& item : items) {
        AppendMenuW(menu, MF_STRING, item.id, Wide(item.text).c_str());
    }
}

// --- Help
// -----------------------------------------------------------------------------------------

bool ShowHelp(std::string_view helpFile, unsigned long context) {
    std::string html;
    if (!ReadHelpFile(helpFile, html) || !EnsureViewer()) {
        return false;
    }
    const helptext::Document doc = helptext::FromHtml(html);
    HelpViewer& v = Viewer();
    ::SetWindowTextW(v.frame,
                     Wide(doc.title.empty() ? std::string_view("帮助") : doc.title).c_str());
    ::SetWindowTextW(v.text, Wide(doc.text).c_str());
    // The topic's first line at the top of the view, the caret on it.
    const std::size_t offset = helptext::AnchorOffset(doc, helptext::AnchorOfContext(context));
    const auto caret =
        static_cast<WPARAM>(Wide(std::string_view(doc.text).substr(0, offset)).size());
    SendMessageW(v.text, EM_SETSEL, caret, static_cast<LPARAM>(caret));
    const auto line = SendMessageW(v.text, EM_LINEFROMCHAR, caret, 0);
    const auto first = SendMessageW(v.text, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageW(v.text, EM_LINESCROLL, 0, static_cast<LPARAM>(line - first));
    ::ShowWindow(v.frame, SW_SHOWNORMAL);
    SetForegroundWindow(v.frame);
    return true;
}

}  // namespace win32native
