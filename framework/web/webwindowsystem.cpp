#include "framework/web/webwindowsystem.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <limits>

// The page side, in library.js and dom.js. Texts go as pointer and length in UTF-8.
extern "C" {
int pelnaro_dom_create_dialog(unsigned tmplId, unsigned style, int cx, int cy, const char* caption,
                              std::size_t captionLen, const char* face, std::size_t faceLen,
                              int pointSize, int owner);
int pelnaro_dom_add_control(int dialog, int id, const char* cls, std::size_t clsLen, unsigned style,
                            int x, int y, int cx, int cy, const char* text, std::size_t textLen,
                            const char* accName, std::size_t accNameLen, int zIndex,
                            const unsigned char* icon, std::size_t iconLen);
void pelnaro_dom_destroy(int wnd);
void pelnaro_dom_show(int wnd, int show);
void pelnaro_dom_enable(int wnd, int enable);
int pelnaro_dom_is_visible(int wnd);
void pelnaro_dom_rect(int wnd, int client, int* out);
void pelnaro_dom_work_area(int* out);
void pelnaro_dom_move(int wnd, int x, int y);
char* pelnaro_dom_get_text(int wnd, unsigned maxBytes, int* lenOut);
void pelnaro_dom_set_text(int wnd, const char* text, std::size_t len);
void pelnaro_dom_set_focus(int wnd);
int pelnaro_dom_get_focus();
void pelnaro_dom_select_all(int wnd);
void pelnaro_dom_set_timer(int wnd, unsigned id, unsigned ms);
int pelnaro_dom_open_box(int owner, const char* text, std::size_t textLen, const char* caption,
                         std::size_t captionLen, unsigned type);
void pelnaro_dom_close_box(int box);
int pelnaro_dom_show_help(int wnd, unsigned context);
void pelnaro_dom_set_menu_items(int wnd, const unsigned* ids, const char* const* texts,
                                const std::size_t* lens, int count);
int pelnaro_dom_take_event(int* out);
int pelnaro_dom_wait_event();
void pelnaro_dom_program_ended(int status);
}

namespace {

// The kinds of event the page queues (dom.js).
enum Event : int { kCommand = 1, kSysCommand = 2, kTimer = 3, kHelp = 4, kBoxOk = 5 };

constexpr int kIconSize = 32;  // CSS pixels; the page scales with the screen

HWND ToHwnd(int handle) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
}

int ToHandle(HWND wnd) {
    const auto value = reinterpret_cast<std::uintptr_t>(wnd);
    return value <= static_cast<std::uintptr_t>(std::numeric_limits<int>::max())
               ? static_cast<int>(value)
               : 0;
}

RECT ToRect(const int (&r)[4]) {
    return {r[0], r[1], r[2], r[3]};
}

}  // namespace

WebWindowSystem::WebWindowSystem() {
    AfxSetWindowSystem(this);
}

WebWindowSystem::~WebWindowSystem() {
    AfxSetWindowSystem(nullptr);
}

void WebWindowSystem::ProgramEnded(int status) {
    pelnaro_dom_program_ended(status);
}

WebWindowSystem::Dialog* WebWindowSystem::Find(int handle) {
    if (handle <= 0) {
        return nullptr;
    }
    for (const auto& dialog : m_dialogs) {
        if (dialog->handle == handle) {
            return dialog.get();
        }
    }
    return nullptr;
}

LRESULT WebWindowSystem::Send(Dialog& dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return dialog.sink != nullptr ? dialog.sink->WindowProc(message, wParam, lParam) : 0;
}

// --- Windows ------------------------------------------------------------------------------------

HWND WebWindowSystem::CreateDialogWindow(const DIALOGTEMPLATE& tmpl, HWND owner,
                                         MessageSink* sink) {
    const int ownerHandle = Find(ToHandle(owner)) != nullptr ? ToHandle(owner) : 0;
    const int handle = pelnaro_dom_create_dialog(
        tmpl.id, tmpl.style, tmpl.cx, tmpl.cy, tmpl.caption.data(), tmpl.caption.size(),
        tmpl.faceName.data(), tmpl.faceName.size(), tmpl.pointSize, ownerHandle);
    if (handle <= 0) {
        return nullptr;
    }
    auto dialog = std::make_unique<Dialog>();
    dialog->handle = handle;
    dialog->owner = ownerHandle;
    dialog->sink = sink;
    // The first control of the template lies on top.
    int zIndex = static_cast<int>(tmpl.items.size());
    for (const DIALOGITEMTEMPLATE& item : tmpl.items) {
        std::span<const unsigned char> icon;
        if (const ICONRESOURCE* found = AfxFindIconOfStatic(item)) {
            icon = found->icoFile;
        }
        const std::string_view name = AccessibleName(item);
        const int control = pelnaro_dom_add_control(
            handle, item.id, item.cls.data(), item.cls.size(), item.style, item.x, item.y, item.cx,
            item.cy, item.text.data(), item.text.size(), name.data(), name.size(), zIndex--,
            icon.data(), icon.size());
        if (control <= 0) {
            // A control of a kind the page cannot show: no window at all, as on the desktop.
            pelnaro_dom_destroy(handle);
            return nullptr;
        }
        dialog->controls.emplace_back(item.id, control);
    }
    m_dialogs.push_back(std::move(dialog));
    return ToHwnd(handle);
}

void WebWindowSystem::SetSystemMenuItems(HWND wnd, std::span<const SYSTEMMENUITEM> items) {
    if (Find(ToHandle(wnd)) == nullptr) {
        return;
    }
    std::vector<unsigned> ids;
    std::vector<const char*> texts;
    std::vector<std::size_t> lens;
    for (const SYSTEMMENUITEM& item : items) {
        ids.push_back(item.nID);
        texts.push_back(item.text.data());
        lens.push_back(item.text.size());
    }
    pelnaro_dom_set_menu_items(ToHandle(wnd), ids.data(), texts.data(), lens.data(),
                               static_cast<int>(ids.size()));
}

void WebWindowSystem::DestroyWindow(HWND wnd) {
    const int handle = ToHandle(wnd);
    if (Find(handle) != nullptr) {
        // Its owned dialogs go with it, as on the desktop.
        std::vector<int> gone{handle};
        for (std::size_t i = 0; i < gone.size(); ++i) {
            for (const auto& d : m_dialogs) {
                if (d->owner == gone[i]) {
                    gone.push_back(d->handle);
                }
            }
        }
        std::erase_if(m_dialogs, [&gone](const std::unique_ptr<Dialog>& d) {
            return std::find(gone.begin(), gone.end(), d->handle) != gone.end();
        });
        pelnaro_dom_destroy(handle);
        return;
    }
    for (const auto& d : m_dialogs) {
        const auto it = std::find_if(d->controls.begin(), d->controls.end(),
                                     [handle](const auto& c) { return c.second == handle; });
        if (it != d->controls.end()) {
            d->controls.erase(it);
            pelnaro_dom_destroy(handle);
            return;
        }
    }
}

void WebWindowSystem::ShowWindow(HWND wnd, bool show) {
    if (Dialog* dialog = Find(ToHandle(wnd))) {
        dialog->visible = show;
    }
    pelnaro_dom_show(ToHandle(wnd), show ? 1 : 0);
}

void WebWindowSystem::EnableWindow(HWND wnd, bool enable) {
    if (Dialog* dialog = Find(ToHandle(wnd))) {
        dialog->enabled = enable;
    }
    pelnaro_dom_enable(ToHandle(wnd), enable ? 1 : 0);
}

bool WebWindowSystem::IsWindowEnabled(HWND wnd) {
    if (Dialog* dialog = Find(ToHandle(wnd))) {
        return dialog->enabled;
    }
    return GetTopLevel(wnd) != nullptr;
}

bool WebWindowSystem::IsWindowVisible(HWND wnd) {
    return GetTopLevel(wnd) != nullptr && pelnaro_dom_is_visible(ToHandle(wnd)) != 0;
}

bool WebWindowSystem::IsIconic(HWND) {
    return false;  // a page has no minimized windows
}

HWND WebWindowSystem::GetDlgItem(HWND dialog, int id) {
    if (Dialog* d = Find(ToHandle(dialog))) {
        for (const auto& [number, handle] : d->controls) {
            if (number == id) {
                return ToHwnd(handle);
            }
        }
    }
    return nullptr;
}

HWND WebWindowSystem::GetTopLevel(HWND wnd) {
    const int handle = ToHandle(wnd);
    for (const auto& d : m_dialogs) {
        if (d->handle == handle) {
            return wnd;
        }
        for (const auto& control : d->controls) {
            if (control.second == handle) {
                return ToHwnd(d->handle);
            }
        }
    }
    return nullptr;
}

HWND WebWindowSystem::GetLastActivePopup(HWND wnd) {
    const int handle = ToHandle(wnd);
    for (auto it = m_dialogs.rbegin(); it != m_dialogs.rend(); ++it) {
        if ((*it)->owner == handle && handle != 0 && (*it)->visible) {
            return ToHwnd((*it)->handle);
        }
    }
    return wnd;
}

// --- Geometry: CSS pixels of the page, the page's area as the screen ----------------------------

RECT WebWindowSystem::GetWindowRect(HWND wnd) {
    int r[4] = {};
    pelnaro_dom_rect(ToHandle(wnd), 0, r);
    return ToRect(r);
}

RECT WebWindowSystem::GetClientRect(HWND wnd) {
    int r[4] = {};
    pelnaro_dom_rect(ToHandle(wnd), 1, r);
    return ToRect(r);
}

RECT WebWindowSystem::GetWorkArea(HWND) {
    int r[4] = {};
    pelnaro_dom_work_area(r);
    return ToRect(r);
}

void WebWindowSystem::MoveWindow(HWND wnd, int x, int y) {
    pelnaro_dom_move(ToHandle(wnd), x, y);
}

// --- Texts, focus, selection --------------------------------------------------------------------

std::string WebWindowSystem::GetWindowText(HWND wnd, std::size_t maxBytes) {
    int length = 0;
    const unsigned limit = static_cast<unsigned>(
        std::min<std::size_t>(maxBytes, std::numeric_limits<unsigned>::max()));
    char* text = pelnaro_dom_get_text(ToHandle(wnd), limit, &length);
    if (text == nullptr) {
        return {};
    }
    std::string result(text, static_cast<std::size_t>(std::max(length, 0)));
    std::free(text);
    return result;
}

void WebWindowSystem::SetWindowText(HWND wnd, std::string_view text) {
    pelnaro_dom_set_text(ToHandle(wnd), text.data(), text.size());
}

void WebWindowSystem::SetFocus(HWND wnd) {
    pelnaro_dom_set_focus(ToHandle(wnd));
}

HWND WebWindowSystem::GetFocus() {
    const int handle = pelnaro_dom_get_focus();
    return GetTopLevel(ToHwnd(handle)) != nullptr ? ToHwnd(handle) : nullptr;
}

void WebWindowSystem::SelectAllText(HWND edit) {
    pelnaro_dom_select_all(ToHandle(edit));
}

// --- Modal loops, boxes, timers -----------------------------------------------------------------

void WebWindowSystem::PumpOne() {
    int event[4] = {};
    while (pelnaro_dom_take_event(event) == 0) {
        pelnaro_dom_wait_event();
    }
    if (event[0] == kBoxOk) {
        m_answeredBoxes.push_back(event[1]);
        return;
    }
    const int handle = event[1];
    if (Find(handle) == nullptr) {
        return;  // its window has gone since
    }
    // Nothing that goes wrong in a handler may end the program in the page: a failure that the
    // framework did not handle itself is told, and the window goes on.
    try {
        Deliver(event);
    } catch (const std::exception&) {
        ReportFailure(handle);
    } catch (...) {
        ReportFailure(handle);
    }
}

void WebWindowSystem::ReportFailure(int handle) {
    if (Find(handle) != nullptr) {
        const HWND wnd = ToHwnd(handle);
        MessageBox(wnd, AfxLoadString(AFX_IDP_INTERNAL_FAILURE),
                   GetWindowText(wnd, std::string::npos), MB_OK | MB_ICONEXCLAMATION);
    }
}

void WebWindowSystem::Deliver(const int (&event)[4]) {
    Dialog* dialog = Find(event[1]);
    if (dialog == nullptr) {
        return;
    }
    // Input that was queued for a window before it was disabled (a second click while the first
    // one's message box opens) is dropped, as a disabled window's input is.
    switch (event[0]) {
        case kCommand:
            if (dialog->enabled) {
                Send(*dialog, WM_COMMAND,
                     MAKEWPARAM(static_cast<unsigned>(event[2]) & 0xFFFFu, BN_CLICKED),
                     static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(ToHwnd(event[3]))));
            }
            break;
        case kSysCommand:
            if (dialog->enabled) {
                Send(*dialog, WM_SYSCOMMAND, static_cast<WPARAM>(event[2]), 0);
            }
            break;
        case kTimer:
            Send(*dialog, WM_TIMER, static_cast<WPARAM>(event[2]), 0);
            break;
        case kHelp:
            // F1 in a message box asks on behalf of the box's owner, which the box disables.
            if (dialog->enabled || event[2] != 0) {
                Send(*dialog, WM_HELP, 0, 0);
            }
            break;
        default:
            break;
    }
}

int WebWindowSystem::RunModalLoop(HWND wnd) {
    const int handle = ToHandle(wnd);
    Dialog* dialog = Find(handle);
    if (dialog == nullptr) {
        return -1;
    }
    while (!dialog->ended) {
        PumpOne();
        dialog = Find(handle);  // a handler may have destroyed it
        if (dialog == nullptr) {
            return -1;
        }
    }
    dialog->ended = false;
    return dialog->result;
}

void WebWindowSystem::EndModalLoop(HWND wnd, int result) {
    if (Dialog* dialog = Find(ToHandle(wnd))) {
        dialog->ended = true;
        dialog->result = result;
    }
}

int WebWindowSystem::MessageBox(HWND owner, std::string_view text, std::string_view caption,
                                UINT type) {
    Dialog* ownerDialog = Find(ToHandle(GetTopLevel(owner)));
    const int ownerHandle = ownerDialog != nullptr ? ownerDialog->handle : 0;
    const bool ownerWasEnabled = ownerDialog == nullptr || ownerDialog->enabled;
    if (ownerDialog != nullptr) {
        EnableWindow(ToHwnd(ownerHandle), false);
    }
    const int box = pelnaro_dom_open_box(ownerHandle, text.data(), text.size(), caption.data(),
                                         caption.size(), type);
    for (;;) {
        const auto answered = std::find(m_answeredBoxes.begin(), m_answeredBoxes.end(), box);
        if (answered != m_answeredBoxes.end()) {
            m_answeredBoxes.erase(answered);
            break;
        }
        PumpOne();
    }
    // The owner is looked up again: it may have gone while the box was open.
    if (ownerWasEnabled && Find(ownerHandle) != nullptr) {
        EnableWindow(ToHwnd(ownerHandle), true);
    }
    pelnaro_dom_close_box(box);
    return IDOK;
}

bool WebWindowSystem::SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs) {
    if (Find(ToHandle(wnd)) == nullptr) {
        return false;
    }
    pelnaro_dom_set_timer(ToHandle(wnd), static_cast<unsigned>(id), elapseMs);
    return true;
}

// --- Painting and icons: the page draws itself; an icon is shown by an image element ------------

HICON WebWindowSystem::LoadIcon(const ICONRESOURCE& icon) {
    if (icon.icoFile.empty()) {
        return nullptr;
    }
    // The icon's bytes stand for it: a shared handle that nobody frees.
    return reinterpret_cast<HICON>(const_cast<unsigned char*>(icon.icoFile.data()));
}

int WebWindowSystem::GetSystemMetrics(int index) {
    return index == SM_CXICON || index == SM_CYICON ? kIconSize : 0;
}

HDC WebWindowSystem::BeginPaint(HWND) {
    return nullptr;
}

void WebWindowSystem::EndPaint(HWND, HDC) {}

void WebWindowSystem::DrawIcon(HDC, int, int, HICON) {}

// --- Help: the help document travels inside the page and is shown there at the topic -----------

bool WebWindowSystem::WinHelp(HWND wnd, std::string_view, UINT command, DWORD_PTR data) {
    if (command != HELP_CONTEXT) {
        return false;
    }
    return pelnaro_dom_show_help(ToHandle(GetTopLevel(wnd)), static_cast<unsigned>(data)) != 0;
}
