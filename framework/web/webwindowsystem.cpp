#include "framework/web/webwindowsystem.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <utility>

#include "framework/cwnd.h"
#include "framework/dialogmanager.h"
#include "framework/dialogtemplate.h"
#include "framework/help/document.h"
#include "framework/help/helpfile.h"
#include "framework/help/htmlwriter.h"
#include "framework/help/placement.h"

namespace {

// --- What the page is told: plain values decoded from the templates -----------------------------
// The page holds no style bit, number or word of the program's: it is told what each window and
// control is (framework/dialogtemplate.h decides), where it goes in pixels, the words and faces it
// shows, and the numbers of the events and keys it reports.

// The point size of a template that names none: the classic dialog font's.
constexpr int kDefaultPointSize = 9;

// A control as the page makes it. `kind` is null for a control the page cannot show.
struct PageControl {
    const char* kind = nullptr;  // button, group, edit, static, icon, date, list, combo
    const char* align = "left";  // of an edit's or a static's text: left, center, right
};

PageControl Decode(const ControlStyle& style) {
    PageControl c;
    switch (style.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton:
            c.kind = "button";
            break;
        case ControlKind::GroupBox:
            c.kind = "group";
            break;
        case ControlKind::Edit:
        case ControlKind::MultiLineEdit:
            c.kind = "edit";
            break;
        case ControlKind::StaticText:
            c.kind = "static";
            break;
        case ControlKind::IconStatic:
            c.kind = "icon";
            break;
        case ControlKind::DatePicker:
            c.kind = "date";
            break;
        case ControlKind::DropDownList:
            c.kind = "list";
            break;
        case ControlKind::DropDownCombo:
            c.kind = "combo";
            break;
        case ControlKind::Unknown:
            break;
    }
    c.align = style.align == TextAlign::Center  ? "center"
              : style.align == TextAlign::Right ? "right"
                                                : "left";
    return c;
}

// The face's size in points, where the template names none the classic dialog font's.
int PointSize(const DialogFace& face) {
    return face.pointSize > 0 ? face.pointSize : kDefaultPointSize;
}

// Faces in order, one a line, as the page takes a font's list.
std::string Lines(std::span<const std::string_view> faces) {
    std::string lines;
    for (const std::string_view face : faces) {
        if (!lines.empty()) {
            lines += '\n';
        }
        lines += face;
    }
    return lines;
}

// The keys that take the help back, one "key,modifiers" a line, as the page takes them.
std::string HelpBackKeys() {
    std::string lines;
    for (const HelpKey& k : kHelpBackKeys) {
        if (!lines.empty()) {
            lines += '\n';
        }
        lines += std::to_string(k.key) + ',' + std::to_string(k.modifiers);
    }
    return lines;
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

// The kinds of event the page queues, told to the page at start-up. An event is five numbers:
// its kind, the dialog's handle, and three that depend on the kind.
enum Event : int {
    kSysCommand = 1,  // an entry of the window's menu: its command
    kClose,           // the close box
    kTimer,           // a timer fell due: its id
    kKey,             // a key went to the dialog: the key, the MOD_* bits, the page's number for it
    kFocus,           // the focus moved to one of the dialog's controls: its handle
    kBoxAnswered,     // a message box was answered: the box's number in place of a dialog
    kChange,          // a button clicked or a control changed: its number, its handle, the
                      // notification code (BN_CLICKED, EN_CHANGE, ...)
};
using PageEvent = int[5];

constexpr int kIconSize = 32;  // CSS pixels; the page scales with the screen

// A closed combo box is one line of its face high, with the frame and the room around the text
// that a one-line combo box of the desktop has, each side: two pixels of frame (the page draws
// them, and puts the drop button inside them) and two of margin.
constexpr int kComboFrame = 2;
constexpr int kComboChrome = 2 * (kComboFrame + 2);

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

// A handle in a message, as the HWND it stands for.
LPARAM ToLparam(int handle) {
    return static_cast<LPARAM>(handle);
}

WPARAM ToWparam(int handle) {
    return static_cast<WPARAM>(handle);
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
                                 const char* help, const char* close, int sysCommand,
                                 int closeBox, int timer, int key, int focus, int boxAnswered,
                                 int change, int click, int editChange, int selChange,
                                 int comboEditChange, int comboCloseUp,
                                 int vkTab, int vkReturn, int vkEscape, int vkSpace, int vkF1,
                                 int modShift, int modControl, int modAlt, int modWin,
                                 int inBox, int comboFrame, int vkLeft, int vkBack,
                                 const char* helpBack), {
    PelnaroPage.start({
        events: {sysCommand, close: closeBox, timer, key, focus, boxAnswered, change},
        changes: {click, edit: editChange, pick: selChange, comboEdit: comboEditChange,
                  closeUp: comboCloseUp},
        keys: {Tab: vkTab, Enter: vkReturn, Escape: vkEscape, ' ': vkSpace, F1: vkF1},
        helpKeys: {ArrowLeft: vkLeft, Backspace: vkBack},
        helpBack: UTF8ToString(helpBack).split("\n").map((line) => {
            const [key, modifiers] = line.split(",").map(Number);
            return {key, modifiers};
        }),
        modifiers: {shift: modShift, ctrl: modControl, alt: modAlt, meta: modWin, inBox},
        words: {ok: UTF8ToString(ok), help: UTF8ToString(help), close: UTF8ToString(close)},
        faces: UTF8ToString(faces).split("\n"),
        pointSize,
        comboFrame,
    });
})
// Sleeps, the first time a face is named, until the page has its faces ready to measure with.
EM_JS(void, pelnaro_page_measure_font, (const char* faces, int pointSize, const char* text,
                                       int* out), {
    const list = UTF8ToString(faces).split("\n");
    const letters = UTF8ToString(text);
    Asyncify.handleSleep((wakeUp) => PelnaroPage.faces.whenReady(list, () => {
        const m = PelnaroPage.windows.measure(list, pointSize, letters);
        HEAP32.set([m.width, m.height], out >> 2);
        wakeUp(0);
    }));
})
// Sleeps, as the measure does, until the faces are ready.
EM_JS(int, pelnaro_page_draws_chinese, (const char* faces, int pointSize), {
    const list = UTF8ToString(faces).split("\n");
    return Asyncify.handleSleep((wakeUp) => PelnaroPage.faces.whenReady(list, () => {
        wakeUp(PelnaroPage.windows.drawsChinese(list, pointSize) ? 1 : 0);
    }));
})
EM_JS(void, pelnaro_page_say, (const char* text), { PelnaroPage.say(UTF8ToString(text)); })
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
                                      int multiLine, int readOnly, int border, int wrap,
                                      int disabled, int tabStop, int visible, int x, int y,
                                      int width, int height, int listHeight, int zIndex,
                                      const char* text, int textLen, const char* name,
                                      int nameLen, const unsigned char* icon, int iconLen), {
    const picture = iconLen > 0
        ? URL.createObjectURL(new Blob([HEAPU8.slice(icon, icon + iconLen)],
                                       {type: "image/x-icon"}))
        : "";
    return PelnaroPage.windows.addControl(dialog, {
        id, kind: UTF8ToString(kind), align: UTF8ToString(align), multiLine: multiLine !== 0,
        readOnly: readOnly !== 0, border: border !== 0, wrap: wrap !== 0,
        disabled: disabled !== 0, tabStop: tabStop !== 0, visible: visible !== 0,
        x, y, width, height, listHeight, zIndex, text: UTF8ToString(text, textLen),
        name: UTF8ToString(name, nameLen), icon: picture,
    });
})
EM_JS(void, pelnaro_page_destroy, (int wnd), { PelnaroPage.windows.destroy(wnd); })
EM_JS(void, pelnaro_page_show, (int wnd, int show), { PelnaroPage.windows.show(wnd, show !== 0); })
EM_JS(void, pelnaro_page_enable, (int wnd, int enable), {
    PelnaroPage.windows.enable(wnd, enable !== 0);
})
EM_JS(int, pelnaro_page_is_enabled, (int wnd), {
    return PelnaroPage.windows.isEnabled(wnd) ? 1 : 0;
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
EM_JS(void, pelnaro_page_place, (int wnd, int x, int y, int width, int height), {
    PelnaroPage.windows.place(wnd, x, y, width, height);
})
EM_JS(void, pelnaro_page_text_shortfall, (int wnd, int breakAtWidth, int* out), {
    const lack = PelnaroPage.windows.textShortfall(wnd, breakAtWidth !== 0);
    HEAP32.set([lack.width, lack.height], out >> 2);
})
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
EM_JS(void, pelnaro_page_set_name, (int wnd, const char* name, int len), {
    PelnaroPage.windows.setName(wnd, UTF8ToString(name, len));
})
EM_JS(void, pelnaro_page_mark_live, (int wnd), { PelnaroPage.windows.markLive(wnd); })
EM_JS(void, pelnaro_page_set_focus, (int wnd), { PelnaroPage.windows.setFocus(wnd); })
EM_JS(int, pelnaro_page_add_item, (int wnd, const char* text, int len), {
    return PelnaroPage.windows.addItem(wnd, UTF8ToString(text, len));
})
EM_JS(int, pelnaro_page_get_selection, (int wnd), { return PelnaroPage.windows.selection(wnd); })
EM_JS(void, pelnaro_page_set_selection, (int wnd, int index), {
    PelnaroPage.windows.select(wnd, index);
})
EM_JS(int, pelnaro_page_get_focus, (), { return PelnaroPage.windows.focus(); })
EM_JS(void, pelnaro_page_select_all, (int wnd), { PelnaroPage.windows.selectAll(wnd); })
EM_JS(void, pelnaro_page_set_default, (int wnd, int isDefault), {
    PelnaroPage.windows.setDefault(wnd, isDefault !== 0);
})
EM_JS(void, pelnaro_page_loop_ended, (int wnd, int result), {
    PelnaroPage.windows.ended(wnd, result);
})
EM_JS(void, pelnaro_page_key_answered, (int serial, int taken), {
    PelnaroPage.keys.answered(serial, taken !== 0);
})
EM_JS(void, pelnaro_page_set_timer, (int wnd, int id, int ms), {
    PelnaroPage.timers.set(wnd, id, ms);
})
EM_JS(int, pelnaro_page_open_box, (int owner, const char* text, int textLen,
                                   const char* caption, int captionLen, const char* icon), {
    return PelnaroPage.boxes.open(owner, UTF8ToString(text, textLen),
                                  UTF8ToString(caption, captionLen), UTF8ToString(icon));
})
EM_JS(void, pelnaro_page_box_size, (int box, int* out), {
    const size = PelnaroPage.boxes.size(box);
    HEAP32.set([size.width, size.height], out >> 2);
})
EM_JS(void, pelnaro_page_move_box, (int box, int x, int y), { PelnaroPage.boxes.move(box, x, y); })
EM_JS(void, pelnaro_page_close_box, (int box), { PelnaroPage.boxes.close(box); })
// The help document the page carries inside itself, in place of a help file: its length in UTF-8
// (-1 when the page has none), then its bytes.
EM_JS(int, pelnaro_page_help_length, (), {
    const text = PelnaroPage.helpDocument;
    return typeof text === "string" ? lengthBytesUTF8(text.toWellFormed()) : -1;
})
EM_JS(void, pelnaro_page_get_help, (char* out, int size), {
    stringToUTF8(PelnaroPage.helpDocument.toWellFormed(), out, size);
})
// The help panel's frame on the page, and whether it is open now (2) or was closed (1); 0 before it
// was first shown.
EM_JS(int, pelnaro_page_help_frame, (int* out), {
    const state = PelnaroPage.help.frame();
    if (state === null) {
        return 0;
    }
    const r = state.frame;
    HEAP32.set([r.left, r.top, r.right, r.bottom], out >> 2);
    return state.open ? 2 : 1;
})
EM_JS(int, pelnaro_page_show_help, (const char* html, int htmlLen, const char* anchor, int place,
                                    int left, int top, int right, int bottom), {
    return PelnaroPage.help.show(UTF8ToString(html, htmlLen), UTF8ToString(anchor),
                                 place !== 0 ? {left, top, right, bottom} : null) ? 1 : 0;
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
// Where the program waits for the user: its modal loops sleep here until the page has an event. The
// page wakes it from inside the handler that queued the event (Asyncify.handleSleep), so that a
// click or a key has been handled when its handler returns; EM_ASYNC_JS would wake it only from
// a promise's reaction, after whatever script clicked has run to its end.
EM_JS(void, pelnaro_page_wait_event, (), {
    Asyncify.handleSleep((wakeUp) => PelnaroPage.queue.wait(() => wakeUp(0)));
})
EM_JS(void, pelnaro_page_program_ended, (int status), { PelnaroPage.programEnded(status); })
EM_JS(int, pelnaro_page_has_option, (const char* name, int len), {
    return PelnaroPage.hasOption(UTF8ToString(name, len)) ? 1 : 0;
})
// clang-format on

WebWindowSystem::WebWindowSystem() {
    AfxSetWindowSystem(this);
    const auto word = [](UINT id) { return std::string(AfxLoadString(id)); };
    pelnaro_page_start(
        Lines(AfxChineseFaces()).c_str(), kDefaultPointSize, word(AFX_IDS_OK).c_str(),
        word(AFX_IDS_HELP).c_str(), word(AFX_IDS_CLOSE).c_str(), kSysCommand, kClose, kTimer, kKey,
        kFocus, kBoxAnswered, kChange, static_cast<int>(BN_CLICKED), static_cast<int>(EN_CHANGE),
        static_cast<int>(CBN_SELCHANGE), static_cast<int>(CBN_EDITCHANGE),
        static_cast<int>(CBN_CLOSEUP), VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE, VK_F1, MOD_SHIFT,
        MOD_CONTROL, MOD_ALT, MOD_WIN, AFX_KEY_IN_MESSAGEBOX, kComboFrame, VK_LEFT, VK_BACK,
        HelpBackKeys().c_str());
}

WebWindowSystem::~WebWindowSystem() {
    AfxSetWindowSystem(nullptr);
}

void WebWindowSystem::ProgramEnded(int status) {
    pelnaro_page_program_ended(status);
}

bool WebWindowSystem::CanShowChinese(const DIALOGTEMPLATE& tmpl) {
    const DialogFace face = AfxDialogFace(tmpl);
    return pelnaro_page_draws_chinese(Lines(face.families).c_str(), PointSize(face)) != 0;
}

void WebWindowSystem::SayOnThePage(const std::string& text) {
    pelnaro_page_say(text.c_str());
}

bool WebWindowSystem::PageHasOption(std::string_view name) {
    return pelnaro_page_has_option(name.data(), Size(name)) != 0;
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

WebWindowSystem::Dialog::Control* WebWindowSystem::FindControl(int handle) {
    if (handle <= 0) {
        return nullptr;
    }
    for (const auto& dialog : m_dialogs) {
        for (Dialog::Control& control : dialog->controls) {
            if (control.handle == handle) {
                return &control;
            }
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
    const WindowFrame frame = AfxWindowFrame(tmpl);
    const DialogFace face = AfxDialogFace(tmpl);
    const std::string faces = Lines(face.families);
    const int pointSize = PointSize(face);
    int measure[2] = {};
    pelnaro_page_measure_font(faces.c_str(), pointSize, std::string(kDialogUnitLetters).c_str(),
                              measure);
    const DialogUnits units = AfxDialogUnits(measure[0], measure[1]);
    const int handle = pelnaro_page_create_dialog(
        static_cast<int>(tmpl.id), tmpl.caption.data(), Size(tmpl.caption), faces.c_str(),
        pointSize, units.X(tmpl.cx), units.Y(tmpl.cy), frame.caption ? 1 : 0,
        frame.systemMenu ? 1 : 0, ownerHandle);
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
        const ControlStyle style = AfxControlStyle(item);
        const PageControl c = Decode(style);
        if (c.kind == nullptr) {
            // A control of a kind the page cannot show: no window at all, as on the desktop.
            pelnaro_page_destroy(handle);
            return nullptr;
        }
        std::span<const unsigned char> icon;
        RECT rect{units.X(item.x), units.Y(item.y), units.X(item.x + item.cx),
                  units.Y(item.y + item.cy)};
        // A combo box's cy is its height with the list dropped down; closed it is one line.
        int listHeight = 0;
        if (style.kind == ControlKind::DropDownList || style.kind == ControlKind::DropDownCombo) {
            const int dropped = rect.bottom - rect.top;
            rect.bottom = rect.top + std::min(dropped, measure[1] + kComboChrome);
            listHeight = AfxComboListHeight(dropped, rect.bottom - rect.top, measure[1]);
        }
        if (const ICONRESOURCE* found = AfxFindIconOfStatic(item)) {
            icon = found->icoFile;
            // An icon static takes its icon's size.
            rect.right = rect.left + kIconSize;
            rect.bottom = rect.top + kIconSize;
        }
        const std::string_view name = AccessibleName(item);
        const int control = pelnaro_page_add_control(
            handle, item.id, c.kind, c.align, style.multiLine, style.readOnly, style.border,
            style.wordWrap, style.disabled, style.tabStop, style.visible, rect.left, rect.top,
            rect.right - rect.left, rect.bottom - rect.top, listHeight, zIndex--, item.text.data(),
            Size(item.text), name.data(), Size(name), icon.data(), static_cast<int>(icon.size()));
        if (control <= 0) {
            pelnaro_page_destroy(handle);
            return nullptr;
        }
        dialog->controls.push_back({item.id, control, rect});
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
    if (Dialog::Control* control = FindControl(handle)) {
        control->handle = 0;  // its place in template order stays, empty
        pelnaro_page_destroy(handle);
    }
}

void WebWindowSystem::ShowWindow(HWND wnd, bool show) {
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
    return FindControl(ToHandle(wnd)) != nullptr && pelnaro_page_is_enabled(ToHandle(wnd)) != 0;
}

bool WebWindowSystem::IsWindowVisible(HWND wnd) {
    return GetTopLevel(wnd) != nullptr && pelnaro_page_is_visible(ToHandle(wnd)) != 0;
}

bool WebWindowSystem::IsIconic(HWND) {
    return false;  // a page has no minimized windows
}

HWND WebWindowSystem::GetDlgItem(HWND dialog, int id) {
    if (Dialog* d = Find(ToHandle(dialog))) {
        for (const Dialog::Control& control : d->controls) {
            if (control.id == id && control.handle != 0) {
                return ToHwnd(control.handle);
            }
        }
    }
    return nullptr;
}

HWND WebWindowSystem::GetDlgItemAt(HWND dialog, std::size_t index) {
    Dialog* d = Find(ToHandle(dialog));
    if (d == nullptr || index >= d->controls.size() || d->controls[index].handle == 0) {
        return nullptr;
    }
    return ToHwnd(d->controls[index].handle);
}

HWND WebWindowSystem::GetTopLevel(HWND wnd) {
    const int handle = ToHandle(wnd);
    if (handle <= 0) {
        return nullptr;
    }
    for (const auto& d : m_dialogs) {
        if (d->handle == handle) {
            return wnd;
        }
        for (const Dialog::Control& control : d->controls) {
            if (control.handle == handle) {
                return ToHwnd(d->handle);
            }
        }
    }
    return nullptr;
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

RECT WebWindowSystem::GetChildRect(HWND control) {
    const Dialog::Control* c = FindControl(ToHandle(control));
    return c != nullptr ? c->rect : RECT{};
}

void WebWindowSystem::SetChildRect(HWND control, const RECT& rect) {
    if (Dialog::Control* c = FindControl(ToHandle(control))) {
        c->rect = rect;
        pelnaro_page_place(c->handle, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top);
    }
}

SIZE WebWindowSystem::GetTextShortfall(HWND control, bool breakAtWidth) {
    if (FindControl(ToHandle(control)) == nullptr) {
        return {};
    }
    int lack[2] = {};
    pelnaro_page_text_shortfall(ToHandle(control), breakAtWidth ? 1 : 0, lack);
    return {lack[0], lack[1]};
}

// The page's desktop scrolls: a window bigger than the view is scrolled to on the page, whole,
// caption and all, as the windows beside it are.
bool WebWindowSystem::SetClientScroll(HWND, SIZE) {
    return false;
}
void WebWindowSystem::ScrollIntoView(HWND, const RECT&) {}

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

void WebWindowSystem::SetAccessibleName(HWND control, std::string_view name) {
    pelnaro_page_set_name(ToHandle(control), name.data(), Size(name));
}

void WebWindowSystem::MarkLiveRegion(HWND control) {
    pelnaro_page_mark_live(ToHandle(control));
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

int WebWindowSystem::AddComboItem(HWND combo, std::string_view text) {
    if (FindControl(ToHandle(combo)) == nullptr) {
        return CB_ERR;
    }
    return pelnaro_page_add_item(ToHandle(combo), text.data(), Size(text));
}

int WebWindowSystem::GetComboSelection(HWND combo) {
    if (FindControl(ToHandle(combo)) == nullptr) {
        return CB_ERR;
    }
    return pelnaro_page_get_selection(ToHandle(combo));
}

void WebWindowSystem::SetComboSelection(HWND combo, int index) {
    if (FindControl(ToHandle(combo)) != nullptr) {
        pelnaro_page_set_selection(ToHandle(combo), index);
    }
}

void WebWindowSystem::SetDefaultButton(HWND button, bool isDefault) {
    pelnaro_page_set_default(ToHandle(button), isDefault ? 1 : 0);
}

// --- Modal loops, boxes, timers -----------------------------------------------------------------

void WebWindowSystem::PumpOne() {
    PageEvent event = {};
    while (pelnaro_page_take_event(event) == 0) {
        pelnaro_page_wait_event();
    }
    if (event[0] == kBoxAnswered) {
        m_answeredBoxes.push_back(event[1]);
        return;
    }
    // A key the page waits to hear about is answered whatever becomes of it: taken, unless the
    // framework said it was not (a key to a window that has gone, or whose handler failed, is
    // not handed on to a control).
    struct KeyAnswer {
        int serial = 0;
        bool taken = true;
        ~KeyAnswer() {
            if (serial != 0) {
                pelnaro_page_key_answered(serial, taken ? 1 : 0);
            }
        }
    } answer{event[0] == kKey ? event[4] : 0};
    const int handle = event[1];
    if (Find(handle) == nullptr) {
        return;  // its window has gone since
    }
    // Nothing that goes wrong in a handler may end the program in the page: a failure that the
    // framework did not handle itself is told, and the window goes on.
    try {
        answer.taken = Deliver(event) != 0;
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

LRESULT WebWindowSystem::Deliver(const PageEvent& event) {
    Dialog* dialog = Find(event[1]);
    if (dialog == nullptr) {
        return 0;
    }
    // Input that was queued for a window before it was disabled (a second click while the first
    // one's message box opens) is dropped, as a disabled window's input is.
    switch (event[0]) {
        case kSysCommand:
            return dialog->enabled ? Send(*dialog, WM_SYSCOMMAND, static_cast<WPARAM>(event[2]), 0)
                                   : 0;
        case kClose:
            return dialog->enabled ? Send(*dialog, WM_SYSCOMMAND, SC_CLOSE, 0) : 0;
        case kTimer:
            return Send(*dialog, WM_TIMER, static_cast<WPARAM>(event[2]), 0);
        case kKey:
            // The framework decides, a disabled dialog included (it takes every key then).
            return Send(*dialog, WM_KEYDOWN, static_cast<WPARAM>(event[2]),
                        static_cast<LPARAM>(event[3]));
        case kFocus:
            return Send(*dialog, WM_SETFOCUS, ToWparam(event[2]), 0);
        case kChange:
            // The control may have gone since the user clicked or changed it. (One of a window
            // disabled since is the framework's to refuse.)
            if (FindControl(event[3]) != nullptr) {
                return Send(*dialog, WM_COMMAND,
                            MAKEWPARAM(static_cast<unsigned>(event[2]) & 0xFFFFu,
                                       static_cast<unsigned>(event[4]) & 0xFFFFu),
                            ToLparam(event[3]));
            }
            return 0;
        default:
            return 0;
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
    pelnaro_page_loop_ended(handle, dialog->result);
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
    const Dialog* ownerDialog = Find(ToHandle(GetTopLevel(owner)));
    const int ownerHandle = ownerDialog != nullptr ? ownerDialog->handle : 0;
    const int box = pelnaro_page_open_box(ownerHandle, text.data(), Size(text), caption.data(),
                                          Size(caption), IconOfBox(type));
    // Centred over its owner, inside the page's area, as the desktop's boxes are.
    int size[2] = {};
    pelnaro_page_box_size(box, size);
    const RECT area = GetWorkArea(nullptr);
    const RECT over = ownerHandle != 0 ? GetWindowRect(ToHwnd(ownerHandle)) : area;
    const RECT placed = AfxCenteredRect(over, area, size[0], size[1]);
    pelnaro_page_move_box(box, placed.left, placed.top);
    for (;;) {
        const auto answered = std::find(m_answeredBoxes.begin(), m_answeredBoxes.end(), box);
        if (answered != m_answeredBoxes.end()) {
            m_answeredBoxes.erase(answered);
            break;
        }
        PumpOne();
    }
    pelnaro_page_close_box(box);
    return IDOK;
}

bool WebWindowSystem::SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs) {
    if (Find(ToHandle(wnd)) == nullptr) {
        return false;
    }
    const UINT ms = std::min<UINT>(elapseMs, std::numeric_limits<int>::max());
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

bool WebWindowSystem::WinHelp(HWND wnd, std::string_view helpFile, UINT command, DWORD_PTR data) {
    if (command != HELP_CONTEXT) {
        return false;
    }
    if (!m_help) {
        // Read once a run: the page's copy cannot change while the page is open. The page holds
        // no file, so the help file's name stands for it where the problem page names a place.
        helpdoc::HelpFile file;  // missing, unless the page has a copy
        if (const int length = pelnaro_page_help_length(); length >= 0) {
            std::string bytes(static_cast<std::size_t>(length) + 1, '\0');
            pelnaro_page_get_help(bytes.data(), length + 1);
            bytes.resize(static_cast<std::size_t>(length));
            file = helpdoc::CheckHelpBytes(std::move(bytes));
        }
        Help help;
        help.document = helpdoc::LoadHelpDocument(file, helpFile, helpdoc::Platform::kWeb).document;
        help.html = helpdoc::WriteHtml(help.document);
        m_help = std::make_unique<Help>(std::move(help));
    }
    const std::string anchor = helpdoc::TopicOfContext(m_help->document, data);

    // Open, it stays where the user has it; closed, it opens where it was closed, and the first
    // time beside the main window, inside the page's view. The page is its own desktop: there the
    // main window moves over, the first time, where that makes the room beside it.
    int r[4] = {};
    const int state = pelnaro_page_help_frame(r);
    if (state == 2) {
        return pelnaro_page_show_help(m_help->html.data(), Size(m_help->html), anchor.c_str(), 0, 0,
                                      0, 0, 0) != 0;
    }
    if (state == 1) {
        helpdoc::HelpWindowPlaceOfTheRun().Remember({r[0], r[1], r[2], r[3]});
    }
    const RECT window = GetWindowRect(wnd);
    const RECT view = GetWorkArea(wnd);
    const helpdoc::Rect area = {view.left, view.top, view.right, view.bottom};
    helpdoc::Rect owner = {window.left, window.top, window.right, window.bottom};
    if (!helpdoc::HelpWindowPlaceOfTheRun().Remembered() && Find(ToHandle(wnd)) != nullptr) {
        const helpdoc::Rect moved =
            helpdoc::MakeRoomBeside(owner, helpdoc::kHelpSize, helpdoc::kHelpNarrowest, area);
        AfxMoveWindowWithOwned(wnd, moved.left, moved.top);  // the about box, the toolbox too
        owner = moved;
    }
    // A CSS pixel is a 96th of an inch: the viewer's own sizes as they are.
    const helpdoc::Rect frame =
        helpdoc::HelpWindowPlaceOfTheRun().OpenAt(owner, area, 96, AfxOwnedFramesShown(wnd));
    return pelnaro_page_show_help(m_help->html.data(), Size(m_help->html), anchor.c_str(), 1,
                                  frame.left, frame.top, frame.right, frame.bottom) != 0;
}
