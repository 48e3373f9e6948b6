/*
 * Answers a dialog's keys and looks after its focus and modality, through window-system primitives
 * and the WM_COMMAND and WM_HELP messages it sends to the dialog. AfxDialogKeyDown picks the rule
 * for a key, and the rules find the focused control by comparing handles, which needs item i of
 * the template to be control i of the dialog. A shared list of (dialog, owner) pairs, filled by
 * AfxRecordDialog and emptied by AfxForgetDialog, serves both moving owned windows and finding the
 * newest popup. CModalOwner disables an owner for a scope, then enables it and returns the focus,
 * in that order.
 */
#include "framework/dialogmanager.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "framework/cdialog.h"
#include "framework/cwnd.h"
#include "framework/dialogtemplate.h"
#include "framework/windowsystem.h"

namespace {

// Shift is left out, so Shift+Enter and Shift+Escape act as the plain keys do, and Tab can read
// Shift as its direction.
constexpr UINT kChords = MOD_CONTROL | MOD_ALT | MOD_WIN;

// The template item whose control is `control`, or -1.
int IndexOf(HWND dialog, const DIALOGTEMPLATE& tmpl, HWND control) {
    if (control == nullptr) {
        return -1;
    }
    WindowSystem& ws = AfxGetWindowSystem();
    for (std::size_t i = 0; i < tmpl.items.size(); ++i) {
        if (ws.GetDlgItemAt(dialog, i) == control) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The dialog's control that has the focus, with its template item; null when the focus is
// elsewhere.
struct Focused {
    HWND control = nullptr;
    const DIALOGITEMTEMPLATE* item = nullptr;
};

Focused FocusedControl(HWND dialog, const DIALOGTEMPLATE& tmpl) {
    const HWND focus = AfxGetWindowSystem().GetFocus();
    const int index = IndexOf(dialog, tmpl, focus);
    if (index < 0) {
        return {};
    }
    // The item points into tmpl.items, so it holds only while the template's items stay in place.
    return {focus, &tmpl.items[static_cast<std::size_t>(index)]};
}

void Click(CWnd& dialog, int id, HWND control) {
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
                       reinterpret_cast<LPARAM>(control));
}

BOOL Enter(CWnd& dialog, const DIALOGTEMPLATE& tmpl) {
    WindowSystem& ws = AfxGetWindowSystem();
    const Focused focus = FocusedControl(dialog.m_hWnd, tmpl);
    if (focus.item != nullptr) {
        const ControlStyle style = AfxControlStyle(*focus.item);
        if (style.kind == ControlKind::MultiLineEdit && style.wantReturn) {
            return FALSE;  // a new line in the edit
        }
        // A disabled button still ends the search here: falling through would give the default
        // command while another button has the focus.
        if (style.IsPushButton()) {
            if (ws.IsWindowEnabled(focus.control)) {
                Click(dialog, focus.item->id, focus.control);
            }
            return TRUE;
        }
    }
    const int id = AfxDefaultCommandId(tmpl);
    const HWND control = ws.GetDlgItem(dialog.m_hWnd, id);
    if (control == nullptr || ws.IsWindowEnabled(control)) {
        Click(dialog, id, control);
    }
    return TRUE;
}

BOOL Escape(CWnd& dialog) {
    WindowSystem& ws = AfxGetWindowSystem();
    const HWND cancel = ws.GetDlgItem(dialog.m_hWnd, IDCANCEL);
    if (cancel == nullptr || ws.IsWindowEnabled(cancel)) {
        Click(dialog, IDCANCEL, cancel);
    }
    return TRUE;
}

BOOL Tab(CWnd& dialog, const DIALOGTEMPLATE& tmpl, bool previous) {
    const HWND from = AfxGetWindowSystem().GetFocus();
    // With no stop to go to, the focus stays where it is, but the key still counts as taken.
    if (const HWND next = AfxNextTabStop(dialog.m_hWnd, tmpl, from, previous)) {
        AfxGotoDlgCtrl(dialog.m_hWnd, tmpl, next);
    }
    return TRUE;
}

}  // namespace

bool AfxIsHelpBackKey(UINT key, UINT modifiers) {
    // The modifiers must match exactly: Alt+Left is found, Alt+Shift+Left is not.
    return std::any_of(std::begin(kHelpBackKeys), std::end(kHelpBackKeys),
                       [=](const HelpKey& k) { return k.key == key && k.modifiers == modifiers; });
}

BOOL AfxDialogKeyDown(CWnd& dialog, const DIALOGTEMPLATE& tmpl, UINT key, UINT flags) {
    const bool chord = (flags & kChords) != 0;
    const bool plain = (flags & (kChords | MOD_SHIFT)) == 0;
    // Tested before the enabled check below: an owner held by CModalOwner is disabled while its
    // box is open, and the other order would drop F1 there.
    if ((flags & AFX_KEY_IN_MESSAGEBOX) != 0) {
        // The box owns every other key (Enter, Escape and Space close it).
        if (key == VK_F1 && plain) {
            dialog.SendMessage(WM_HELP);
            return TRUE;
        }
        return FALSE;
    }
    if (!AfxGetWindowSystem().IsWindowEnabled(dialog.m_hWnd)) {
        return TRUE;
    }
    switch (key) {
        case VK_TAB:
            return chord ? FALSE : Tab(dialog, tmpl, (flags & MOD_SHIFT) != 0);
        case VK_RETURN:
            return chord ? FALSE : Enter(dialog, tmpl);
        case VK_ESCAPE:
            return chord ? FALSE : Escape(dialog);
        case VK_F1:
            if (!plain) {
                return FALSE;
            }
            dialog.SendMessage(WM_HELP);
            return TRUE;
        default:
            return FALSE;
    }
}

void AfxShowDefaultButton(HWND dialog, const DIALOGTEMPLATE& tmpl, HWND focus) {
    WindowSystem& ws = AfxGetWindowSystem();
    HWND chosen = nullptr;
    if (const int index = IndexOf(dialog, tmpl, focus);
        index >= 0 && AfxControlStyle(tmpl.items[static_cast<std::size_t>(index)]).IsPushButton()) {
        chosen = focus;
    } else {
        chosen = ws.GetDlgItem(dialog, AfxDefaultCommandId(tmpl));
    }
    // Every push button is set, not just the chosen one, so that the button which showed the bevel
    // before loses it. When the default command has no control, `chosen` is null and no button
    // shows it.
    for (std::size_t i = 0; i < tmpl.items.size(); ++i) {
        if (!AfxControlStyle(tmpl.items[i]).IsPushButton()) {
            continue;
        }
        if (const HWND button = ws.GetDlgItemAt(dialog, i)) {
            ws.SetDefaultButton(button, button == chosen);
        }
    }
}

HWND AfxNextTabStop(HWND dialog, const DIALOGTEMPLATE& tmpl, HWND from, bool previous) {
    WindowSystem& ws = AfxGetWindowSystem();
    const int count = static_cast<int>(tmpl.items.size());
    if (count == 0) {
        return nullptr;
    }
    const int start = IndexOf(dialog, tmpl, from);
    const int step = previous ? -1 : 1;
    // Without a start, the first step lands on the first (or last) item.
    int index = start >= 0 ? start : (previous ? 0 : count - 1);
    // One full turn at most. With 5 items, no start and `previous` set, index 0 becomes (0 - 1 +
    // 5) % 5 = 4, the last item; adding `count` keeps the remainder from going negative. With a
    // start, the last item visited is the start itself, so a lone tab stop is its own successor.
    for (int visited = 0; visited < count; ++visited) {
        index = (index + step + count) % count;
        const auto i = static_cast<std::size_t>(index);
        if ((tmpl.items[i].style & WS_TABSTOP) == 0) {
            continue;
        }
        // The stop bit comes from the template, but the live control is asked whether it is
        // visible and enabled, as both can change while the dialog is open.
        const HWND control = ws.GetDlgItemAt(dialog, i);
        if (control != nullptr && ws.IsWindowVisible(control) && ws.IsWindowEnabled(control)) {
            return control;
        }
    }
    return nullptr;
}

void AfxGotoDlgCtrl(HWND dialog, const DIALOGTEMPLATE& tmpl, HWND control) {
    WindowSystem& ws = AfxGetWindowSystem();
    ws.SetFocus(control);
    // Noted here as well as when it is reported: a window system that hears of no focus (a page
    // opened behind another window) reports none.
    if (auto* owner = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog))) {
        owner->NoteFocus(control);
    }
    const int index = IndexOf(dialog, tmpl, control);
    if (index >= 0) {
        const ControlKind kind = AfxControlStyle(tmpl.items[static_cast<std::size_t>(index)]).kind;
        if (kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit) {
            ws.SelectAllText(control);
        }
    }
}

// --- Modality -----------------------------------------------------------------------------------

namespace {

std::vector<std::pair<HWND, HWND>>& Dialogs() {
    static std::vector<std::pair<HWND, HWND>> dialogs;  // (dialog, owner), oldest first
    return dialogs;
}

}  // namespace

void AfxRecordDialog(HWND dialog, HWND owner) {
    Dialogs().emplace_back(dialog, owner);
}

void AfxForgetDialog(HWND dialog) {
    // Dialogs owned by this one keep their own entries until they are forgotten in turn.
    std::erase_if(Dialogs(), [dialog](const auto& entry) { return entry.first == dialog; });
}

void AfxMoveWindowWithOwned(HWND wnd, int x, int y) {
    if (wnd == nullptr) {
        return;
    }
    WindowSystem& ws = AfxGetWindowSystem();
    const RECT was = ws.GetWindowRect(wnd);
    const int dx = x - was.left;
    const int dy = y - was.top;
    if (dx == 0 && dy == 0) {
        return;
    }
    std::vector<HWND> moving{wnd};
    // Walks the list while it grows, so windows owned by owned dialogs are reached too: if A owns
    // B and B owns C, it goes from A to A, B and then A, B, C. It works by index because push_back
    // may move the storage. The owners must not form a loop, or the walk would not end.
    for (std::size_t i = 0; i < moving.size(); ++i) {
        for (const auto& [dialog, owner] : Dialogs()) {
            if (owner == moving[i]) {
                moving.push_back(dialog);
            }
        }
    }
    for (const HWND w : moving) {
        // Each window is shifted by the same offset from its own place. Moving `wnd` from 100, 80
        // to 130, 80 gives dx = 30 and dy = 0, so an owned dialog at 200, 150 goes to 230, 150.
        const RECT at = ws.GetWindowRect(w);
        ws.MoveWindow(w, at.left + dx, at.top + dy);
    }
}

HWND AfxGetLastActivePopup(HWND wnd) {
    if (wnd == nullptr) {
        return nullptr;
    }
    const auto& dialogs = Dialogs();
    // Each hit restarts the scan from the newest entry with the dialog found as the new owner.
    // With (A, M), (B, M), (C, B) recorded, M leads to B, B to C, and C owns nothing, so C is
    // returned.
    for (bool found = true; found;) {
        found = false;
        for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
            if (it->second == wnd) {
                wnd = it->first;
                found = true;
                break;
            }
        }
    }
    return wnd;
}

void AfxGiveDialogFocus(HWND dialog) {
    WindowSystem& ws = AfxGetWindowSystem();
    HWND target = dialog;
    const auto* d = dynamic_cast<const CDialog*>(CWnd::FromHandlePermanent(dialog));
    // The remembered control may have been hidden or disabled since, so its state is asked now;
    // one failed test leaves the dialog itself as the target.
    if (const HWND last = d != nullptr ? d->LastFocus() : nullptr;
        last != nullptr && ws.IsWindowEnabled(dialog) && ws.GetTopLevel(last) == dialog &&
        ws.IsWindowVisible(last) && ws.IsWindowEnabled(last)) {
        target = last;
    }
    ws.SetFocus(target);
}

// With a null or already disabled owner both flags stay false, so EnableOwner and GiveFocusBack do
// nothing, and an inner object cannot enable an owner that an outer one still holds.
CModalOwner::CModalOwner(HWND owner) : m_owner(owner) {
    if (m_owner == nullptr) {
        return;
    }
    WindowSystem& ws = AfxGetWindowSystem();
    if (!ws.IsWindowEnabled(m_owner)) {
        return;  // an outer box or dialog holds it, and gives it back
    }
    // Read before the owner is disabled, which could itself change the focus. A focus outside the
    // owner, or none, is remembered as the owner, and GiveFocusBack then lets AfxGiveDialogFocus
    // choose the control.
    const HWND focus = ws.GetFocus();
    m_focus = focus != nullptr && ws.GetTopLevel(focus) == m_owner ? focus : m_owner;
    ws.EnableWindow(m_owner, false);
    m_disabled = true;
    m_focusDue = true;
}

// Enabling must come first: AfxGiveDialogFocus picks a control only in an enabled dialog. If
// either call was made earlier, its cleared flag makes the repeat do nothing.
CModalOwner::~CModalOwner() {
    EnableOwner();
    GiveFocusBack();
}

// The owner may be destroyed while the box is open, so it is looked up by its handle each time
// instead of being kept as a pointer.
bool CModalOwner::OwnerAlive() const {
    return CWnd::FromHandlePermanent(m_owner) != nullptr;
}

void CModalOwner::EnableOwner() {
    if (m_disabled && OwnerAlive()) {
        AfxGetWindowSystem().EnableWindow(m_owner, true);
    }
    m_disabled = false;
}

void CModalOwner::GiveFocusBack() {
    if (m_focusDue && OwnerAlive()) {
        if (m_focus == m_owner) {
            AfxGiveDialogFocus(m_owner);
        } else {
            AfxGetWindowSystem().SetFocus(m_focus);
        }
    }
    m_focusDue = false;
}
