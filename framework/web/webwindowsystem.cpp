#include "framework/web/webwindowsystem.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>

namespace {

// --- What the page is told: plain values decoded from the templates -----------------------------
// The page holds no style bit, number or word of the program's: it is told what each window and
// control is, where it goes in pixels, and the words and faces it shows.

// Styles that the shared header leaves out because no template of the program uses them.
constexpr DWORD kWsDisabled = 0x08000000u;
constexpr DWORD kEsAlignMask = 0x0003u;
constexpr DWORD kEsCenter = 0x0001u;
constexpr DWORD kEsRight = 0x0002u;
constexpr DWORD kEsReadOnly = 0x0800u;
constexpr DWORD kSsCenter = 0x0001u;
constexpr DWORD kSsRight = 0x0002u;
constexpr DWORD kSsLeftNoWordWrap = 0x000Cu;

// Short enough for a tick, long enough not to spin: the floor a classic timer has too.
constexpr UINT kMinimumTimerMs = 10;

// The point size of a template that names none: the classic dialog font's.
constexpr int kDefaultPointSize = 9;

// After the template's own face: the same Song face under its Latin names, then the Song, Ming
// and other CJK faces a Linux desktop ships, so that no Chinese text is drawn as empty boxes.
constexpr std::string_view kChineseFaces[] = {"SimSun",
                                              "NSimSun",
                                              "AR PL UMing CN",
                                              "AR PL SungtiL GB",
                                              "Noto Serif CJK SC",
                                              "Source Han Serif SC",
                                              "Noto Sans CJK SC",
                                              "WenQuanYi Zen Hei",
                                              "WenQuanYi Micro Hei",
                                              "AR PL UKai CN",
                                              "Droid Sans Fallback"};

// The words of the page's own parts: a box's button, the help window, a close box.
constexpr std::string_view kWordOk = "确定";
constexpr std::string_view kWordHelp = "帮助";
constexpr std::string_view kWordClose = "关闭";

// Rounds like the classic MulDiv: halves away from zero.
int MulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    const long long rounded =
        product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<int>(rounded);
}

// Dialog units of a font: a quarter of the average width of the 52 Latin letters (their whole
// width rounded the way the classic system does) and an eighth of the character height.
struct DialogUnits {
    static constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    int baseX = 0;
    int baseY = 0;
    static DialogUnits Of(int lettersWidth, int height) {
        return {(lettersWidth / 26 + 1) / 2, height};
    }
    int X(int units) const { return MulDiv(units, baseX, 4); }
    int Y(int units) const { return MulDiv(units, baseY, 8); }
};

// Window class names are compared without regard to case, as the classic dialog manager does.
bool IsClass(std::string_view cls, std::string_view name) {
    return std::equal(cls.begin(), cls.end(), name.begin(), name.end(), [](char a, char b) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        return lower(a) == lower(b);
    });
}

// A control as the page makes it. `kind` is null for a control the page cannot show.
struct PageControl {
    const char* kind = nullptr;  // button, group, edit, static, icon, date
    const char* align = "left";  // of an edit's or a static's text: left, center, right
    bool isDefault = false;      // the template's default push button
    bool multiLine = false;      // a button whose text wraps
    bool readOnly = false;
    bool wrap = true;  // a static whose text wraps at its width
};

PageControl Decode(const DIALOGITEMTEMPLATE& item) {
    PageControl c;
    if (IsClass(item.cls, "Button")) {
        const DWORD type = item.style & BS_TYPEMASK;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
            c.kind = "button";
            c.isDefault = type == BS_DEFPUSHBUTTON;
            c.multiLine = (item.style & BS_MULTILINE) != 0;
        } else if (type == BS_GROUPBOX) {
            c.kind = "group";
        }
    } else if (IsClass(item.cls, "Edit")) {
        c.kind = "edit";
        const DWORD align = item.style & kEsAlignMask;
        c.align = align == kEsCenter ? "center" : align == kEsRight ? "right" : "left";
        c.readOnly = (item.style & kEsReadOnly) != 0;
    } else if (IsClass(item.cls, "Static")) {
        const DWORD type = item.style & SS_TYPEMASK;
        if (type == SS_ICON) {
            c.kind = "icon";
        } else if (type == SS_LEFT || type == kSsCenter || type == kSsRight ||
                   type == kSsLeftNoWordWrap) {
            c.kind = "static";
            c.align = type == kSsCenter ? "center" : type == kSsRight ? "right" : "left";
            c.wrap = type != kSsLeftNoWordWrap;
        }
    } else if (IsClass(item.cls, "SysDateTimePick32")) {
        c.kind = "date";
    }
    return c;
}

// The faces of a window's font, in order, one a line.
std::string FacesOf(std::string_view templateFace) {
    std::string faces(templateFace);
    for (const std::string_view face : kChineseFaces) {
        if (!faces.empty()) {
            faces += '\n';
        }
        faces += face;
    }
    return faces;
}

const char* IconOfBox(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR:
            return "error";
        case MB_ICONQUESTION:
            return "question";
        case MB_ICONINFORMATION:
            return "information";
        default:
            return "warning";
    }
}

// The help document marks a topic by its context number in lower-case hexadecimal, "0x20066".
std::string HelpAnchor(DWORD_PTR context) {
    char digits[16] = {};
    const auto end =
        std::to_chars(std::begin(digits), std::end(digits), static_cast<std::uint32_t>(context), 16)
            .ptr;
    return "0x" + std::string(digits, end);
}

// The kinds of event the page queues, told to the page at start-up.
enum Event : int { kCommand = 1, kSysCommand, kClose, kTimer, kHelp, kBoxAnswered };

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

int Size(std::string_view text) {
    return static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
}

}  // namespace

// --- The page's side of each call (framework/web/page/*.js) -------------------------------------
// Texts go as pointer and length in UTF-8, or as a C string. These bodies pass emscripten's
// minifier, which knows JavaScript up to 2017 only.

// clang-format off
EM_JS(void, pelnaro_page_start, (const char* faces, int pointSize, const char* ok,
                                 const char* help, const char* close, int idOk, int idCancel,
                                 int command, int sysCommand, int closeBox, int timer,
                                 int helpAsked, int boxAnswered), {
    PelnaroPage.start({
        events: {command, sysCommand, close: closeBox, timer, help: helpAsked, boxAnswered},
        ids: {ok: idOk, cancel: idCancel},
        words: {ok: UTF8ToString(ok), help: UTF8ToString(help), close: UTF8ToString(close)},
        faces: UTF8ToString(faces).split("\n"),
        pointSize,
    });
})
EM_JS(void, pelnaro_page_measure_font, (const char* faces, int pointSize, const char* text,
                                       int* out), {
    const m = Windows.measure(UTF8ToString(faces).split("\n"), pointSize, UTF8ToString(text));
    HEAP32.set([m.width, m.height], out >> 2);
})
EM_JS(int, pelnaro_page_create_dialog, (int templateId, const char* caption, int captionLen,
                                        const char* faces, int pointSize, int width, int height,
                                        int hasCaption, int hasSystemMenu, int owner), {
    return PelnaroPage.windows.createDialog({
        templateId, caption: UTF8ToString(caption, captionLen),
        faces: UTF8ToString(faces).split("\n"), pointSize, width, height,
        hasCaption: hasCaption !== 0, hasSystemMenu: hasSystemMenu !== 0, owner,
    });
})
EM_JS(int, pelnaro_page_add_control, (int dialog, int id, const char* kind, const char* align,
                                      int isDefault, int multiLine, int readOnly, int wrap,
                                      int disabled, int tabStop, int visible, int x, int y,
                                      int width, int height, int zIndex, const char* text,
                                      int textLen, const char* name, int nameLen,
                                      const unsigned char* icon, int iconLen), {
    const picture = iconLen > 0
        ? URL.createObjectURL(new Blob([HEAPU8.slice(icon, icon + iconLen)],
                                       {type: "image/x-icon"}))
        : "";
    return PelnaroPage.windows.addControl(dialog, {
        id, kind: UTF8ToString(kind), align: UTF8ToString(align), isDefault: isDefault !== 0,
        multiLine: multiLine !== 0, readOnly: readOnly !== 0, wrap: wrap !== 0,
        disabled: disabled !== 0, tabStop: tabStop !== 0, visible: visible !== 0,
        x, y, width, height, zIndex, text: UTF8ToString(text, textLen),
        name: UTF8ToString(name, nameLen), icon: picture,
    });
})
EM_JS(void, pelnaro_page_destroy, (int wnd), { PelnaroPage.windows.destroy(wnd); })
EM_JS(void, pelnaro_page_show, (int wnd, int show), { PelnaroPage.windows.show(wnd, show !== 0); })
EM_JS(void, pelnaro_page_enable, (int wnd, int enable), {
    PelnaroPage.windows.enable(wnd, enable !== 0);
})
EM_JS(int, pelnaro_page_is_visible, (int wnd), {
    return PelnaroPage.windows.isVisible(wnd) ? 1 : 0;
})
EM_JS(void, pelnaro_page_rect, (int wnd, int client, int* out), {
    const r = PelnaroPage.windows.rect(wnd, client !== 0);
    HEAP32.set([r.left, r.top, r.right, r.bottom], out >> 2);
})
EM_JS(void, pelnaro_page_work_area, (int* out), {
    const r = PelnaroPage.windows.workArea();
    HEAP32.set([r.left, r.top, r.right, r.bottom], out >> 2);
})
EM_JS(void, pelnaro_page_move, (int wnd, int x, int y), { PelnaroPage.windows.move(wnd, x, y); })
// A lone half of a surrogate pair (a broken paste) goes to the program as U+FFFD.
EM_JS(int, pelnaro_page_text_length, (int wnd), {
    return lengthBytesUTF8(PelnaroPage.windows.text(wnd).toWellFormed());
})
EM_JS(void, pelnaro_page_get_text, (int wnd, char* out, int size), {
    stringToUTF8(PelnaroPage.windows.text(wnd).toWellFormed(), out, size);
})
EM_JS(void, pelnaro_page_set_text, (int wnd, const char* text, int len), {
    PelnaroPage.windows.setText(wnd, UTF8ToString(text, len));
})
EM_JS(void, pelnaro_page_set_focus, (int wnd), { PelnaroPage.windows.setFocus(wnd); })
EM_JS(int, pelnaro_page_get_focus, (), { return PelnaroPage.windows.focus(); })
EM_JS(void, pelnaro_page_select_all, (int wnd), { PelnaroPage.windows.selectAll(wnd); })
EM_JS(void, pelnaro_page_set_timer, (int wnd, int id, int ms), {
    PelnaroPage.timers.set(wnd, id, ms);
})
EM_JS(int, pelnaro_page_open_box, (int owner, const char* text, int textLen,
                                   const char* caption, int captionLen, const char* icon), {
    return PelnaroPage.boxes.open(owner, UTF8ToString(text, textLen),
                                  UTF8ToString(caption, captionLen), UTF8ToString(icon));
})
EM_JS(void, pelnaro_page_close_box, (int box), { PelnaroPage.boxes.close(box); })
EM_JS(int, pelnaro_page_show_help, (const char* anchor), {
    return PelnaroPage.help.show(UTF8ToString(anchor)) ? 1 : 0;
})
EM_JS(void, pelnaro_page_clear_menu, (int wnd), {
    const dlg = PelnaroPage.windows.dialog(wnd);
    if (dlg !== null) {
        dlg.menuItems = [];
    }
})
EM_JS(void, pelnaro_page_add_menu_item, (int wnd, int id, const char* text, int len), {
    const dlg = PelnaroPage.windows.dialog(wnd);
    if (dlg !== null) {
        dlg.menuItems.push({id, text: UTF8ToString(text, len)});
    }
})
EM_JS(int, pelnaro_page_take_event, (int* out), {
    const event = PelnaroPage.takeEvent();
    if (event === null) {
        return 0;
    }
    HEAP32.set(event, out >> 2);
    return 1;
})
// The one place the program waits: its modal loops sleep here until the page has an event. The
// page wakes it from inside the handler that queued the event (Asyncify.handleSleep), so that a
// click has been handled when the click returns; EM_ASYNC_JS would wake it only from a promise's
// reaction, after whatever script clicked has run to its end.
EM_JS(void, pelnaro_page_wait_event, (), {
    Asyncify.handleSleep((wakeUp) => PelnaroPage.queue.wait(() => wakeUp(0)));
})
EM_JS(void, pelnaro_page_program_ended, (int status), { PelnaroPage.programEnded(status); })
// clang-format on

WebWindowSystem::WebWindowSystem() {
    AfxSetWindowSystem(this);
    pelnaro_page_start(FacesOf({}).c_str(), kDefaultPointSize, std::string(kWordOk).c_str(),
                       std::string(kWordHelp).c_str(), std::string(kWordClose).c_str(), IDOK,
                       IDCANCEL, kCommand, kSysCommand, kClose, kTimer, kHelp, kBoxAnswered);
}

WebWindowSystem::~WebWindowSystem() {
    AfxSetWindowSystem(nullptr);
}

void WebWindowSystem::ProgramEnded(int status) {
    pelnaro_page_program_ended(status);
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
    const std::string faces = FacesOf(tmpl.faceName);
    const int pointSize = tmpl.pointSize > 0 ? tmpl.pointSize : kDefaultPointSize;
    int measure[2] = {};
    pelnaro_page_measure_font(faces.c_str(), pointSize, DialogUnits::kLetters, measure);
    const DialogUnits units = DialogUnits::Of(measure[0], measure[1]);
    const int handle = pelnaro_page_create_dialog(
        static_cast<int>(tmpl.id), tmpl.caption.data(), Size(tmpl.caption), faces.c_str(),
        pointSize, units.X(tmpl.cx), units.Y(tmpl.cy),
        (tmpl.style & WS_CAPTION) == WS_CAPTION ? 1 : 0, (tmpl.style & WS_SYSMENU) != 0 ? 1 : 0,
        ownerHandle);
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
        const PageControl c = Decode(item);
        if (c.kind == nullptr) {
            // A control of a kind the page cannot show: no window at all, as on the desktop.
            pelnaro_page_destroy(handle);
            return nullptr;
        }
        std::span<const unsigned char> icon;
        int width = units.X(item.cx);
        int height = units.Y(item.cy);
        if (const ICONRESOURCE* found = AfxFindIconOfStatic(item)) {
            icon = found->icoFile;
            width = height = kIconSize;  // an icon static takes its icon's size
        }
        const std::string_view name = AccessibleName(item);
        const int control = pelnaro_page_add_control(
            handle, item.id, c.kind, c.align, c.isDefault, c.multiLine, c.readOnly, c.wrap,
            (item.style & kWsDisabled) != 0, (item.style & WS_TABSTOP) != 0,
            (item.style & WS_VISIBLE) != 0, units.X(item.x), units.Y(item.y), width, height,
            zIndex--, item.text.data(), Size(item.text), name.data(), Size(name), icon.data(),
            static_cast<int>(icon.size()));
        if (control <= 0) {
            pelnaro_page_destroy(handle);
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
    pelnaro_page_clear_menu(ToHandle(wnd));
    for (const SYSTEMMENUITEM& item : items) {
        pelnaro_page_add_menu_item(ToHandle(wnd), static_cast<int>(item.nID), item.text.data(),
                                   Size(item.text));
    }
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
        pelnaro_page_destroy(handle);
        return;
    }
    for (const auto& d : m_dialogs) {
        const auto it = std::find_if(d->controls.begin(), d->controls.end(),
                                     [handle](const auto& c) { return c.second == handle; });
        if (it != d->controls.end()) {
            d->controls.erase(it);
            pelnaro_page_destroy(handle);
            return;
        }
    }
}

void WebWindowSystem::ShowWindow(HWND wnd, bool show) {
    if (Dialog* dialog = Find(ToHandle(wnd))) {
        dialog->visible = show;
    }
    pelnaro_page_show(ToHandle(wnd), show ? 1 : 0);
}

void WebWindowSystem::EnableWindow(HWND wnd, bool enable) {
    if (Dialog* dialog = Find(ToHandle(wnd))) {
        dialog->enabled = enable;
    }
    pelnaro_page_enable(ToHandle(wnd), enable ? 1 : 0);
}

bool WebWindowSystem::IsWindowEnabled(HWND wnd) {
    if (Dialog* dialog = Find(ToHandle(wnd))) {
        return dialog->enabled;
    }
    return GetTopLevel(wnd) != nullptr;
}

bool WebWindowSystem::IsWindowVisible(HWND wnd) {
    return GetTopLevel(wnd) != nullptr && pelnaro_page_is_visible(ToHandle(wnd)) != 0;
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
    pelnaro_page_rect(ToHandle(wnd), 0, r);
    return ToRect(r);
}

RECT WebWindowSystem::GetClientRect(HWND wnd) {
    int r[4] = {};
    pelnaro_page_rect(ToHandle(wnd), 1, r);
    return ToRect(r);
}

RECT WebWindowSystem::GetWorkArea(HWND) {
    int r[4] = {};
    pelnaro_page_work_area(r);
    return ToRect(r);
}

void WebWindowSystem::MoveWindow(HWND wnd, int x, int y) {
    pelnaro_page_move(ToHandle(wnd), x, y);
}

// --- Texts, focus, selection --------------------------------------------------------------------

std::string WebWindowSystem::GetWindowText(HWND wnd, std::size_t maxBytes) {
    const int length = pelnaro_page_text_length(ToHandle(wnd));
    if (length <= 0) {
        return {};
    }
    // The whole text, then cut at a byte, as a classic window text is.
    std::string text(static_cast<std::size_t>(length), '\0');
    pelnaro_page_get_text(ToHandle(wnd), text.data(), length + 1);
    text.resize(std::min(text.size(), maxBytes));
    return text;
}

void WebWindowSystem::SetWindowText(HWND wnd, std::string_view text) {
    pelnaro_page_set_text(ToHandle(wnd), text.data(), Size(text));
}

void WebWindowSystem::SetFocus(HWND wnd) {
    pelnaro_page_set_focus(ToHandle(wnd));
}

HWND WebWindowSystem::GetFocus() {
    const int handle = pelnaro_page_get_focus();
    return GetTopLevel(ToHwnd(handle)) != nullptr ? ToHwnd(handle) : nullptr;
}

void WebWindowSystem::SelectAllText(HWND edit) {
    pelnaro_page_select_all(ToHandle(edit));
}

// --- Modal loops, boxes, timers -----------------------------------------------------------------

void WebWindowSystem::PumpOne() {
    int event[4] = {};
    while (pelnaro_page_take_event(event) == 0) {
        pelnaro_page_wait_event();
    }
    if (event[0] == kBoxAnswered) {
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
        case kClose:
            if (dialog->enabled) {
                Send(*dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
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
    const int box = pelnaro_page_open_box(ownerHandle, text.data(), Size(text), caption.data(),
                                          Size(caption), IconOfBox(type));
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
    pelnaro_page_close_box(box);
    return IDOK;
}

bool WebWindowSystem::SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs) {
    if (Find(ToHandle(wnd)) == nullptr) {
        return false;
    }
    const UINT ms = std::clamp<UINT>(elapseMs, kMinimumTimerMs, std::numeric_limits<int>::max());
    pelnaro_page_set_timer(ToHandle(wnd), static_cast<int>(id), static_cast<int>(ms));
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

bool WebWindowSystem::WinHelp(HWND, std::string_view, UINT command, DWORD_PTR data) {
    if (command != HELP_CONTEXT) {
        return false;
    }
    return pelnaro_page_show_help(HelpAnchor(data).c_str()) != 0;
}
