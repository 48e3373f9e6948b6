/*
 * Answers the framework's window calls on real platform windows, mostly by finding the dialog or
 * control that a handle belongs to and passing the work to the platform or to a win32 helper. What
 * must outlast a call is kept in the Dialog record: the focus waiting for a hidden dialog, the
 * scroll position and the open paint context. So SetFocus on a control of a hidden dialog only
 * stores it, GetFocus can already report it, and ShowWindow applies it. The child rectangles are
 * converted by the scroll position in both directions, so callers work in the unscrolled whole.
 */
#include "framework/win32/win32windowsystem.h"

#include <algorithm>
#include <utility>

#include "framework/win32/accessiblenames.h"
#include "framework/win32/dialogs.h"
#include "framework/win32/helpviewer.h"
#include "framework/win32/icons.h"
#include "framework/win32/modal.h"
#include "framework/win32/scrolling.h"
#include "framework/win32/textmeasure.h"
#include "framework/win32/utf16.h"

// The methods share their names with the platform's functions: every call to the platform is
// written ::Name, never Name, which would be the method itself.

using win32::ControlHolding;
using win32::Dialog;
using win32::DialogHolding;
using win32::FindDialog;

Win32WindowSystem::Win32WindowSystem() {
    // The accessible names go through COM; a thread that has it already keeps its own set-up.
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof icc;
    // The date classes register the date picker's window class, without which a dialog item of
    // that class cannot be created.
    icc.dwICC = ICC_DATE_CLASSES | ICC_STANDARD_CLASSES;
    ::InitCommonControlsEx(&icc);
    // The framework holds a bare pointer to this object, so the object must outlive the
    // framework's use of it; the destructor takes the pointer back.
    AfxSetWindowSystem(this);
}

Win32WindowSystem::~Win32WindowSystem() {
    AfxSetWindowSystem(nullptr);
}

std::string Win32WindowSystem::ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    // A path that does not fit is cut and the buffer's size returned, so only n below the size
    // proves a whole path. The buffer doubles from 260 units, and a cut at 33280, the first size
    // past 32768, gives up with an empty path.
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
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
    return win32::Utf8(path);
}

void Win32WindowSystem::HandleMessage(MSG& msg) {
    win32::HandleMessage(msg);
}

// --- Windows -----------------------------------------------------------------------------------

HWND Win32WindowSystem::CreateDialogWindow(const DIALOGTEMPLATE& tmpl, HWND owner,
                                           MessageSink* sink) {
    return win32::CreateDialogFromTemplate(tmpl, owner, sink);
}

void Win32WindowSystem::DestroyWindow(HWND wnd) {
    win32::DestroyDialog(wnd);
}

void Win32WindowSystem::ShowWindow(HWND wnd, bool show) {
    Dialog* dialog = FindDialog(wnd);
    if (!show) {
        // Asked before hiding, because hiding the active window makes the platform activate
        // another one and the answer would be lost.
        const bool wasActive = ::GetActiveWindow() == wnd;
        ::ShowWindow(wnd, SW_HIDE);
        // The activation goes back to the owner, as when a modal dialog ends.
        if (wasActive && dialog != nullptr && dialog->owner != nullptr &&
            ::IsWindowVisible(dialog->owner) && ::IsWindowEnabled(dialog->owner)) {
            ::SetActiveWindow(dialog->owner);
        }
        return;
    }
    ::ShowWindow(wnd, SW_SHOW);
    if (dialog != nullptr) {
        ::SetForegroundWindow(wnd);
        // The waiting control is taken out of the record before it gets the focus, so a later show
        // does not apply it again. It may have been destroyed while it waited, hence the IsWindow
        // check.
        if (HWND pending = std::exchange(dialog->pendingFocus, nullptr);
            pending != nullptr && ::IsWindow(pending)) {
            ::SetFocus(pending);
        }
    }
}

void Win32WindowSystem::EnableWindow(HWND wnd, bool enable) {
    ::EnableWindow(wnd, enable ? TRUE : FALSE);
}

bool Win32WindowSystem::IsWindowEnabled(HWND wnd) {
    return wnd != nullptr && ::IsWindowEnabled(wnd) != FALSE;
}

bool Win32WindowSystem::IsWindowVisible(HWND wnd) {
    return wnd != nullptr && ::IsWindowVisible(wnd) != FALSE;
}

bool Win32WindowSystem::IsIconic(HWND wnd) {
    return wnd != nullptr && ::IsIconic(wnd) != FALSE;
}

HWND Win32WindowSystem::GetDlgItem(HWND dialog, int id) {
    return FindDialog(dialog) != nullptr ? ::GetDlgItem(dialog, id) : nullptr;
}

// The index is a position in the dialog's control list, so it tells apart controls that share an
// id, where GetDlgItem finds just the first. An index in range still gives null once that
// control's window is gone.
HWND Win32WindowSystem::GetDlgItemAt(HWND dialog, std::size_t index) {
    const Dialog* d = FindDialog(dialog);
    if (d == nullptr || index >= d->controls.size() || !::IsWindow(d->controls[index].hwnd)) {
        return nullptr;
    }
    return d->controls[index].hwnd;
}

HWND Win32WindowSystem::GetTopLevel(HWND wnd) {
    Dialog* dialog = DialogHolding(wnd);
    return dialog != nullptr ? dialog->hwnd : nullptr;
}

void Win32WindowSystem::SetSystemMenuItems(HWND wnd, std::span<const SYSTEMMENUITEM> items) {
    // FALSE gives the window its own copy of the system menu to change. Nothing is removed from it
    // first, so a second call would append a second separator and set of entries.
    HMENU menu = ::GetSystemMenu(wnd, FALSE);
    if (menu == nullptr || items.empty()) {
        return;
    }
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (const SYSTEMMENUITEM& item : items) {
        ::AppendMenuW(menu, MF_STRING, item.nID, win32::Wide(item.text).c_str());
    }
}

// --- Geometry ----------------------------------------------------------------------------------

RECT Win32WindowSystem::GetWindowRect(HWND wnd) {
    RECT r{};
    ::GetWindowRect(wnd, &r);
    return r;
}

RECT Win32WindowSystem::GetClientRect(HWND wnd) {
    // Left and top are 0, so right and bottom are the size of the visible part, not of the whole
    // of a scrolled dialog. A failed call leaves all four at 0.
    RECT r{};
    ::GetClientRect(wnd, &r);
    return r;
}

RECT Win32WindowSystem::GetWorkArea(HWND wnd) {
    // With no window the primary monitor is taken, whose top left is the point (0, 0). On another
    // monitor the result need not start at 0 and may be negative.
    HMONITOR monitor = wnd != nullptr ? ::MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST)
                                      : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    // The platform refuses the structure unless its size is filled in.
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoW(monitor, &info)) {
        return {};
    }
    return info.rcWork;
}

void Win32WindowSystem::MoveWindow(HWND wnd, int x, int y) {
    // The caller gives screen coordinates, but a child window is placed in its parent's client
    // area: with that area's origin at (100, 50), a move to (130, 90) becomes (30, 40). The style
    // is checked too because the parent of a top-level window is the desktop, not null.
    if (HWND parent = ::GetAncestor(wnd, GA_PARENT);
        parent != nullptr && (::GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD) != 0) {
        POINT p{x, y};
        ::ScreenToClient(parent, &p);
        x = p.x;
        y = p.y;
    }
    ::SetWindowPos(wnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A control's place in the whole of its dialog's client area, however far that is scrolled.
RECT Win32WindowSystem::GetChildRect(HWND control) {
    RECT r{};
    const Dialog* dialog = DialogHolding(control);
    // ControlHolding is asked before the dialog is used below: the code relies on a control that
    // is found having a dialog as well.
    if (ControlHolding(control) == nullptr || !::GetWindowRect(control, &r)) {
        return {};
    }
    ::MapWindowPoints(nullptr, ::GetAncestor(control, GA_PARENT), reinterpret_cast<POINT*>(&r), 2);
    ::OffsetRect(&r, dialog->scrolledX, dialog->scrolledY);
    return r;
}

// The reverse of GetChildRect: with the dialog scrolled down by 40, a top of 50 in the whole is
// set at 10 in the client area, and GetChildRect gives 50 again. The size is not affected by
// scrolling.
void Win32WindowSystem::SetChildRect(HWND control, const RECT& rect) {
    if (ControlHolding(control) != nullptr) {
        const Dialog* dialog = DialogHolding(control);
        ::SetWindowPos(control, nullptr, rect.left - dialog->scrolledX,
                       rect.top - dialog->scrolledY, rect.right - rect.left, rect.bottom - rect.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// An unknown dialog also gives false, which a caller can't tell from a dialog that fits whole.
bool Win32WindowSystem::SetClientScroll(HWND dialog, SIZE most) {
    Dialog* d = FindDialog(dialog);
    return d != nullptr && win32::SetClientScroll(*d, most);
}

void Win32WindowSystem::ScrollIntoView(HWND dialog, const RECT& rect) {
    if (Dialog* d = FindDialog(dialog)) {
        win32::ScrollIntoView(*d, rect);
    }
}

// Only the control's own handle is measured. A part inside it, such as the edit of a combo box,
// gives zero, the same answer as a text that fits.
SIZE Win32WindowSystem::GetTextShortfall(HWND control, bool breakAtWidth) {
    const win32::Control* c = ControlHolding(control);
    return c != nullptr && c->hwnd == control ? win32::TextShortfall(*c, breakAtWidth) : SIZE{};
}

// --- Texts, focus, selection -------------------------------------------------------------------

std::string Win32WindowSystem::GetWindowText(HWND wnd, std::size_t maxBytes) {
    if (wnd == nullptr || !::IsWindow(wnd)) {
        return {};
    }
    // Every UTF-16 unit gives at least one byte, so maxBytes units (and one more, for the second
    // half of a pair that the last one may start) hold the first maxBytes bytes: a long pasted
    // text is not converted whole to read a number from its start.
    const auto length = static_cast<std::size_t>(std::max(::GetWindowTextLengthW(wnd), 0));
    // With maxBytes 8 and a text of 5000 units, 9 are wanted and the buffer holds 10, the last for
    // the terminating null. The sum can't overflow, since maxBytes is below length there.
    const std::size_t wanted = maxBytes < length ? maxBytes + 1 : length;
    std::wstring text(wanted + 1, L'\0');
    const int got = ::GetWindowTextW(wnd, text.data(), static_cast<int>(text.size()));
    // The length asked for above may be more than the text really has, so the count actually
    // copied decides.
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    std::string utf8 = win32::Utf8(text);
    // A unit can give up to three bytes, so the 9 units of the example may come out as 27 bytes
    // and are cut back to 8.
    if (utf8.size() > maxBytes) {
        utf8.resize(maxBytes);
    }
    return utf8;
}

void Win32WindowSystem::SetAccessibleName(HWND control, std::string_view name) {
    if (ControlHolding(control) != nullptr) {
        win32::Rename(control, name);
    }
}

void Win32WindowSystem::MarkLiveRegion(HWND control) {
    if (win32::Dialog* dialog = DialogHolding(control)) {
        for (win32::Control& c : dialog->controls) {
            // The exchange sets the flag and tells whether it was set before, so marking a control
            // twice calls MarkLive once. SetWindowText reads the same flag to report later
            // changes.
            if (c.hwnd == control && !std::exchange(c.live, true)) {
                win32::MarkLive(control);
            }
        }
    }
}

void Win32WindowSystem::SetWindowText(HWND wnd, std::string_view text) {
    if (wnd == nullptr) {
        return;
    }
    const win32::Control* control = ControlHolding(wnd);
    // The dialog itself, or a window inside a control, counts as Unknown and takes the plain path:
    // its text is set as given, with no line ends changed.
    const ControlKind kind =
        control != nullptr && control->hwnd == wnd ? control->style.kind : ControlKind::Unknown;
    if (kind == ControlKind::DatePicker) {
        return;  // a date picker keeps its date: its text is not set from outside
    }
    // An edit control puts its caret at the start, with nothing selected, itself; its lines break
    // at "\r\n" only.
    const std::wstring wide = win32::Wide(text);
    ::SetWindowTextW(
        wnd, kind == ControlKind::MultiLineEdit ? win32::WithCrLf(wide).c_str() : wide.c_str());
    // Told only after the new text is in the window.
    if (control != nullptr && control->hwnd == wnd && control->live) {
        win32::TellLiveText(wnd);
    }
    if (kind == ControlKind::DropDownCombo) {
        // A combo box selects its edit's new text.
        ::SendMessageW(wnd, CB_SETEDITSEL, 0, MAKELPARAM(0, 0));
    }
}

void Win32WindowSystem::SetFocus(HWND wnd) {
    Dialog* dialog = DialogHolding(wnd);
    if (dialog == nullptr) {
        return;
    }
    // A later call before the dialog is shown replaces the waiting control, so the last one wins.
    // The dialog's own handle is not stored but goes straight to the platform.
    if (wnd != dialog->hwnd && !::IsWindowVisible(dialog->hwnd)) {
        dialog->pendingFocus = wnd;
        return;
    }
    // A dialog: the platform's dialog manager puts the focus (the framework names the control
    // where it knows one).
    ::SetFocus(wnd);
}

HWND Win32WindowSystem::GetFocus() {
    HWND focus = ::GetFocus();
    // While no window of the thread has the focus, the control waiting in the active dialog is
    // reported, so a caller reads back what it set.
    if (focus == nullptr) {
        const Dialog* dialog = DialogHolding(::GetActiveWindow());
        return dialog != nullptr ? dialog->pendingFocus : nullptr;
    }
    const Dialog* dialog = DialogHolding(focus);
    // The dialog's own handle is returned as it is; a focus outside the framework's dialogs counts
    // as none.
    if (dialog == nullptr || focus == dialog->hwnd) {
        return dialog != nullptr ? focus : nullptr;
    }
    // A part of a control (the field of a date picker) stands for the control.
    const win32::Control* control = ControlHolding(focus);
    return control != nullptr ? control->hwnd : nullptr;
}

void Win32WindowSystem::SelectAllText(HWND edit) {
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
}

// --- Combo boxes -------------------------------------------------------------------------------

namespace {

// The handle must be the combo box itself: its inner edit is found as part of the same control,
// but would not understand the CB_ messages.
bool IsCombo(HWND wnd) {
    const win32::Control* control = ControlHolding(wnd);
    return control != nullptr && control->hwnd == wnd &&
           (control->style.kind == ControlKind::DropDownList ||
            control->style.kind == ControlKind::DropDownCombo);
}

}  // namespace

int Win32WindowSystem::AddComboItem(HWND combo, std::string_view text) {
    if (!IsCombo(combo)) {
        return CB_ERR;
    }
    // The index is where the item landed, which in a sorted list need not be the end. The
    // converted text is a temporary that lives until SendMessageW returns, which is long enough
    // for the call.
    const LRESULT index =
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::Wide(text).c_str()));
    // The platform's CB_ERRSPACE, another negative value, is turned into CB_ERR too, so callers
    // have one failure to test for.
    return index < 0 ? CB_ERR : static_cast<int>(index);
}

int Win32WindowSystem::GetComboSelection(HWND combo) {
    if (!IsCombo(combo)) {
        return CB_ERR;
    }
    const LRESULT index = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    // CB_ERR means that nothing is selected, as well as that the handle is no combo box.
    return index < 0 ? CB_ERR : static_cast<int>(index);
}

// An index of -1 clears the selection. The platform sends no CBN_SELCHANGE for a selection set
// this way, so a caller that needs the follow-up work must start it itself.
void Win32WindowSystem::SetComboSelection(HWND combo, int index) {
    if (!IsCombo(combo)) {
        return;
    }
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // The edit of a drop-down combo selects the text it shows; the caret goes to its start.
    ::SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, 0));
}

void Win32WindowSystem::SetDefaultButton(HWND button, bool isDefault) {
    const win32::Control* control = ControlHolding(button);
    if (control == nullptr || control->hwnd != button || !control->style.IsPushButton()) {
        return;
    }
    // The platform draws the bevel from the button's own type.
    const bool drawnAsDefault =
        (::SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
    // The button is asked for its state, not a stored flag, because the platform's dialog manager
    // changes button types itself as the focus moves. A button already in the wanted state is not
    // redrawn.
    if (drawnAsDefault != isDefault) {
        ::SendMessageW(button, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

// --- Modal loops, boxes, timers ----------------------------------------------------------------

int Win32WindowSystem::RunModalLoop(HWND wnd) {
    return win32::RunModalLoop(wnd);
}

void Win32WindowSystem::EndModalLoop(HWND wnd, int result) {
    win32::EndModalLoop(wnd, result);
}

int Win32WindowSystem::MessageBox(HWND owner, std::string_view text, std::string_view caption,
                                  UINT type) {
    return win32::ShowMessageBox(owner, text, caption, type);
}

// The dialog check also keeps out a null handle, for which the platform would ignore the id and
// make a timer of its own numbering. With no callback given, the ticks arrive as WM_TIMER, and
// setting the same id again replaces the timer.
bool Win32WindowSystem::SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs) {
    return FindDialog(wnd) != nullptr && ::SetTimer(wnd, id, elapseMs, nullptr) != 0;
}

// --- Painting and icons ------------------------------------------------------------------------

HICON Win32WindowSystem::LoadIcon(const ICONRESOURCE& icon) {
    return win32::SharedIcon(icon.icoFile);
}

int Win32WindowSystem::GetSystemMetrics(int index) {
    return ::GetSystemMetrics(index);
}

HDC Win32WindowSystem::BeginPaint(HWND wnd) {
    Dialog* dialog = FindDialog(wnd);
    // One paint context can be open per dialog, as its PAINTSTRUCT is kept in the record until the
    // painting is closed. A second call meanwhile gets null and leaves the first context alone.
    if (dialog == nullptr || dialog->painting) {
        return nullptr;
    }
    HDC dc = ::BeginPaint(dialog->hwnd, &dialog->paint);
    // A failed start leaves the flag clear, so there is nothing to close and a later call may try
    // again.
    dialog->painting = dc != nullptr;
    return dc;
}

void Win32WindowSystem::EndPaint(HWND, HDC) {
    // The paint context is closed when the window's WM_PAINT returns (dialogs.cpp).
}

void Win32WindowSystem::DrawIcon(HDC dc, int x, int y, HICON icon) {
    // BeginPaint can answer null, so drawing with its result then does nothing.
    if (dc != nullptr && icon != nullptr) {
        ::DrawIcon(dc, x, y, icon);
    }
}

// --- Help --------------------------------------------------------------------------------------

bool Win32WindowSystem::WinHelp(HWND wnd, std::string_view helpFile, UINT command, DWORD_PTR data) {
    // A hook that is set receives every command, and its answer is final: the viewer is not tried
    // when it returns false.
    if (helpHook) {
        return helpHook(wnd, std::string(helpFile), command, data);
    }
    // Other commands give false without reaching the viewer. For HELP_CONTEXT the data is the
    // topic's number, which fits a DWORD.
    return command == HELP_CONTEXT && win32::ShowHelp(wnd, helpFile, static_cast<DWORD>(data));
}
