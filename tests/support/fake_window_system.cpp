/*
 * Plays both the desktop and the user for the dialog code: each window is a FakeWindow record, and
 * its HWND is that record's address cast to a handle. Calls from the framework read or change the
 * records, while user actions such as Click or Key change them first and then send a message to
 * the sink of the dialog concerned. The dialog's handler runs inside that call and may call back
 * in, so state has to be complete before a message goes out. Focus changes pass through MoveFocus,
 * apart from clearing it when its window is hidden or destroyed. Modal loops and message boxes run
 * the test's callbacks in place of waiting for input.
 */
#include "tests/support/fake_window_system.h"

#include <algorithm>

#include "framework/cwnd.h"
#include "framework/dialogtemplate.h"
#include "framework/screenfit.h"

// The framework reaches this object through a global setting from here on. The destructor sets it
// to null and does not restore an earlier one, so keep one instance alive at a time.
FakeWindowSystem::FakeWindowSystem() {
    AfxSetWindowSystem(this);
}
FakeWindowSystem::~FakeWindowSystem() {
    AfxSetWindowSystem(nullptr);
}

FakeWindow* FakeWindowSystem::Control(HWND dialog, int id) {
    return Of(GetDlgItem(dialog, id));
}

void FakeWindowSystem::Type(HWND dialog, int id, std::string_view text) {
    FakeWindow* control = Control(dialog, id);
    control->text = std::string(text);
    control->selStart = control->selEnd = control->text.size();
    // The notification code depends on the control's kind: an edit and a drop-down combo each have
    // their own, and for other kinds the text changes without a message.
    UINT code = 0;
    if (AfxIsClassName(control->cls, "Edit")) {
        code = EN_CHANGE;
    } else if (AfxControlStyle({id, control->cls, control->style, 0, 0, 0, 0, "", ""}).kind ==
               ControlKind::DropDownCombo) {
        // Typed text belongs to no list item, so the selection is dropped before the dialog hears
        // of the edit and asks for it.
        control->selection = CB_ERR;
        code = CBN_EDITCHANGE;
    } else {
        return;
    }
    // As in Win32, the low word of wParam carries the control's id, the high word the notification
    // code, and lParam the control's handle.
    Of(dialog)->sink->WindowProc(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), code),
                                 reinterpret_cast<LPARAM>(HandleOf(control)));
}

void FakeWindowSystem::Pick(HWND dialog, int id, int index) {
    FakeWindow* control = Control(dialog, id);
    if (!Of(dialog)->enabled || !control->enabled || index < 0 ||
        static_cast<std::size_t>(index) >= control->items.size()) {
        return;
    }
    // The pick of the current item changes nothing, unless its field was typed over.
    if (control->selection == index &&
        control->text == control->items[static_cast<std::size_t>(index)]) {
        return;
    }
    // Selection and text are both updated before the message, because the handler may read either
    // one. With items "A" and "B", Pick(1) leaves selection 1 and text "B" by the time
    // CBN_SELCHANGE arrives.
    control->selection = index;
    control->text = control->items[static_cast<std::size_t>(index)];
    control->selStart = control->selEnd = 0;
    Of(dialog)->sink->WindowProc(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), CBN_SELCHANGE),
                                 reinterpret_cast<LPARAM>(HandleOf(control)));
}

const std::string& FakeWindowSystem::Text(HWND dialog, int id) {
    return Control(dialog, id)->text;
}

void FakeWindowSystem::Click(HWND dialog, int id) {
    FakeWindow* control = Control(dialog, id);
    if (!Of(dialog)->enabled || control == nullptr || !control->enabled) {
        return;
    }
    // The focus moves before the click is reported, so the dialog gets WM_SETFOCUS first and
    // BN_CLICKED second. A control that is no button, or a group box, gets only the focus.
    MoveFocus(control);
    if (AfxIsClassName(control->cls, "Button") && (control->style & BS_TYPEMASK) != BS_GROUPBOX) {
        Notify(dialog, id);
    }
}

// The id need not belong to a control: GetDlgItem then gives null, and the command goes out with a
// null lParam.
void FakeWindowSystem::Notify(HWND dialog, int id) {
    Of(dialog)->sink->WindowProc(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

HWND FakeWindowSystem::ActiveDialog() const {
    if (focus != nullptr) {
        // The focus may rest on a control or on a dialog that has no control to take it; a window
        // without a parent is itself the dialog.
        FakeWindow* f = Of(focus);
        return HandleOf(f->parent != nullptr ? f->parent : f);
    }
    for (auto it = m_dialogs.rbegin(); it != m_dialogs.rend(); ++it) {
        if ((*it)->visible) {
            return HandleOf(it->get());
        }
    }
    return nullptr;
}

void FakeWindowSystem::Key(UINT key, UINT modifiers) {
    const HWND dialog = ActiveDialog();
    if (dialog == nullptr || !Of(dialog)->enabled) {
        return;
    }
    // A nonzero result means the dialog took the key, and the control then gets nothing.
    if (Of(dialog)->sink->WindowProc(WM_KEYDOWN, key, static_cast<LPARAM>(modifiers)) != 0) {
        return;
    }
    // The control's own handling of what the dialog left to it.
    FakeWindow* f = focus != nullptr ? Of(focus) : nullptr;
    // The focus was read again after the dialog's turn, since its handler may have moved the focus
    // or destroyed the window. The click therefore goes to the focused control's own parent, not
    // to the dialog found at the start.
    if (key == VK_SPACE && f != nullptr && f->parent != nullptr && f->enabled &&
        AfxIsClassName(f->cls, "Button") && (f->style & BS_TYPEMASK) != BS_GROUPBOX) {
        Notify(HandleOf(f->parent), f->id);
    }
}

// Records stay in `boxes` after their box has closed, so openBoxes tells whether one is still
// open. The owner's enabled state is not checked, and the extra bit lets its handler tell this key
// from one pressed in the dialog itself.
void FakeWindowSystem::KeyInBox(UINT key, UINT modifiers) {
    if (openBoxes == 0 || boxes.back().owner == nullptr) {
        return;
    }
    Of(boxes.back().owner)
        ->sink->WindowProc(WM_KEYDOWN, key, static_cast<LPARAM>(modifiers | AFX_KEY_IN_MESSAGEBOX));
}

void FakeWindowSystem::Close(HWND dialog) {
    if (Of(dialog)->enabled) {
        Of(dialog)->sink->WindowProc(WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

void FakeWindowSystem::FireTimer(HWND dialog, UINT_PTR id) {
    Of(dialog)->sink->WindowProc(WM_TIMER, id, 0);
}

void FakeWindowSystem::ResetWriteCounts(HWND dialog) {
    for (auto& child : Of(dialog)->children) {
        child->textWrites = 0;
    }
}

// One level is enough, as controls have no children of their own here; a null `wnd` belongs to no
// dialog.
bool FakeWindowSystem::Holds(const FakeWindow* dialog, const FakeWindow* wnd) const {
    return wnd == dialog || (wnd != nullptr && wnd->parent == dialog);
}

// The focus and lastFocus are set before WM_SETFOCUS goes out, so a handler calling GetFocus sees
// the new control. A null target clears the focus, and a dialog as target takes it without a
// message.
void FakeWindowSystem::MoveFocus(FakeWindow* target) {
    focus = HandleOf(target);
    if (target == nullptr || target->parent == nullptr) {
        return;
    }
    FakeWindow* dialog = target->parent;
    dialog->lastFocus = target;
    dialog->sink->WindowProc(WM_SETFOCUS, reinterpret_cast<WPARAM>(HandleOf(target)), 0);
}

HWND FakeWindowSystem::CreateDialogWindow(const DIALOGTEMPLATE& tmpl, HWND owner,
                                          MessageSink* sink) {
    if (failCreate) {
        return nullptr;
    }
    auto dialog = std::make_unique<FakeWindow>();
    dialog->id = static_cast<int>(tmpl.id);
    dialog->cls = "#32770";
    dialog->style = tmpl.style;
    dialog->text = std::string(tmpl.caption);
    dialog->owner = Of(owner);
    dialog->sink = sink;
    // The template gives the client size in dialog units, and the frame is added on top. At 2
    // pixels a unit, 100 by 50 units make a frame of 208 by 130, from which GetClientRect gets
    // back 200 by 100.
    dialog->rect = {0, 0, tmpl.cx * pixelsPerUnitX + 8, tmpl.cy * pixelsPerUnitY + 30};
    for (const DIALOGITEMTEMPLATE& item : tmpl.items) {
        if (AfxControlStyle(item).kind == ControlKind::Unknown) {
            // An unknown control class fails the whole dialog. Nothing was registered yet, so the
            // half-built record is freed on return.
            return nullptr;
        }
        auto control = std::make_unique<FakeWindow>();
        control->id = item.id;
        control->cls = std::string(item.cls);
        control->style = item.style;
        control->text = std::string(item.text);
        control->parent = dialog.get();
        control->visible = (item.style & WS_VISIBLE) != 0;
        control->enabled = (item.style & WS_DISABLED) == 0;
        control->rect = {item.x * pixelsPerUnitX, item.y * pixelsPerUnitY,
                         (item.x + item.cx) * pixelsPerUnitX, (item.y + item.cy) * pixelsPerUnitY};
        dialog->children.push_back(std::move(control));
    }
    // The vector holds pointers, so records keep their address, and handles stay valid, when it
    // grows. The new dialog is hidden until ShowWindow, whatever its style says.
    m_dialogs.push_back(std::move(dialog));
    return HandleOf(m_dialogs.back().get());
}

void FakeWindowSystem::DestroyWindow(HWND wnd) {
    FakeWindow* w = Of(wnd);
    if (w->parent != nullptr) {
        if (focus == wnd) {
            focus = nullptr;
        }
        std::erase_if(w->parent->children, [w](const auto& c) { return c.get() == w; });
        return;
    }
    // The dialog with every dialog it owns, and theirs.
    std::vector<FakeWindow*> gone{w};
    // The list grows while it is walked, hence the index: push_back may move the elements. If A
    // owns B and B owns C, it goes from A to A, B and then to A, B, C.
    for (std::size_t i = 0; i < gone.size(); ++i) {
        for (const auto& d : m_dialogs) {
            if (d->owner == gone[i]) {
                gone.push_back(d.get());
            }
        }
    }
    for (FakeWindow* d : gone) {
        // This has to come before the records are freed, because Holds reads the parent of the
        // focused window.
        if (focus != nullptr && Holds(d, Of(focus))) {
            focus = nullptr;
        }
    }
    std::erase_if(m_dialogs, [&gone](const auto& d) {
        return std::find(gone.begin(), gone.end(), d.get()) != gone.end();
    });
}

void FakeWindowSystem::ShowWindow(HWND wnd, bool show) {
    FakeWindow* w = Of(wnd);
    // For a control, or a dialog already in the wanted state, only the flag matters and the focus
    // stays put.
    if (w->parent != nullptr || w->visible == show) {
        w->visible = show;
        return;
    }
    w->visible = show;
    if (show) {
        // Shown is activated: the focus to the control named while hidden, else its last one.
        FakeWindow* target = w->pendingFocus != nullptr ? w->pendingFocus : w->lastFocus;
        w->pendingFocus = nullptr;
        MoveFocus(target != nullptr ? target : w);
        return;
    }
    // Hiding the dialog that holds the focus hands it back to a visible owner, at the control last
    // used there; without such an owner no window has it.
    if (focus != nullptr && Holds(w, Of(focus))) {
        FakeWindow* owner = w->owner;
        if (owner != nullptr && owner->visible) {
            MoveFocus(owner->lastFocus != nullptr ? owner->lastFocus : owner);
        } else {
            focus = nullptr;
        }
    }
}

void FakeWindowSystem::EnableWindow(HWND wnd, bool enable) {
    Of(wnd)->enabled = enable;
}
bool FakeWindowSystem::IsWindowEnabled(HWND wnd) {
    return Of(wnd)->enabled;
}
bool FakeWindowSystem::IsWindowVisible(HWND wnd) {
    const FakeWindow* w = Of(wnd);
    // A control keeps its own flag while its dialog is hidden, but counts as visible only when
    // both are shown.
    return w->visible && (w->parent == nullptr || w->parent->visible);
}
bool FakeWindowSystem::IsIconic(HWND wnd) {
    return Of(wnd)->iconic;
}

HWND FakeWindowSystem::GetDlgItem(HWND dialog, int id) {
    if (dialog == nullptr) {
        return nullptr;
    }
    // Where several controls share an id, the first in template order is found.
    for (auto& child : Of(dialog)->children) {
        if (child->id == id) {
            return HandleOf(child.get());
        }
    }
    return nullptr;
}

// The index follows template order, and null past the end lets a caller walk the controls without
// knowing their number.
HWND FakeWindowSystem::GetDlgItemAt(HWND dialog, std::size_t index) {
    const auto& children = Of(dialog)->children;
    return index < children.size() ? HandleOf(children[index].get()) : nullptr;
}

HWND FakeWindowSystem::GetTopLevel(HWND wnd) {
    FakeWindow* w = Of(wnd);
    return HandleOf(w->parent != nullptr ? w->parent : w);
}

void FakeWindowSystem::SetSystemMenuItems(HWND wnd, std::span<const SYSTEMMENUITEM> items) {
    Of(wnd)->systemMenuItems.clear();
    for (const SYSTEMMENUITEM& item : items) {
        Of(wnd)->systemMenuItems.emplace_back(item.nID, std::string(item.text));
    }
}

RECT FakeWindowSystem::GetWindowRect(HWND wnd) {
    return Of(wnd)->rect;
}
// The frame is 8 pixels wider than the client area and 30 taller; a scroll bar is 16 across.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 30;
constexpr int kScrollBar = 16;

RECT FakeWindowSystem::GetClientRect(HWND wnd) {
    const FakeWindow* w = Of(wnd);
    const CRect r = w->rect;
    return {0, 0, r.Width() - kFrameWidth - (w->barRight ? kScrollBar : 0),
            r.Height() - kFrameHeight - (w->barBelow ? kScrollBar : 0)};
}
RECT FakeWindowSystem::GetWorkArea(HWND) {
    return workArea;
}
// Only the position changes: a frame of 208 by 130 moved to (100, 50) becomes {100, 50, 308, 180}.
void FakeWindowSystem::MoveWindow(HWND wnd, int x, int y) {
    RECT& r = Of(wnd)->rect;
    const CRect old = r;
    r = {x, y, x + old.Width(), y + old.Height()};
}
RECT FakeWindowSystem::GetChildRect(HWND control) {
    return Of(control)->rect;
}
void FakeWindowSystem::SetChildRect(HWND control, const RECT& rect) {
    Of(control)->rect = rect;
}
bool FakeWindowSystem::SetClientScroll(HWND dialog, SIZE most) {
    FakeWindow* w = Of(dialog);
    const CRect whole = GetClientRect(dialog);
    if (!scrollingClients || (whole.Width() <= most.cx && whole.Height() <= most.cy)) {
        return false;
    }
    const ScrollLayout layout =
        AfxScrollLayout({whole.Width(), whole.Height()}, most, {kScrollBar, kScrollBar});
    // The bars are stored with the frame sized to fit them, so GetClientRect then yields exactly
    // the view. A view of 300 by 400 with only a right bar gives a frame 300 + 16 + 8 = 324 wide
    // and 400 + 30 = 430 high.
    w->barRight = layout.right;
    w->barBelow = layout.bottom;
    const int width = layout.view.cx + (w->barRight ? kScrollBar : 0);
    const int height = layout.view.cy + (w->barBelow ? kScrollBar : 0);
    const CRect r = w->rect;
    w->rect = {r.left, r.top, r.left + width + kFrameWidth, r.top + height + kFrameHeight};
    return true;
}
void FakeWindowSystem::ScrollIntoView(HWND dialog, const RECT& rect) {
    FakeWindow* w = Of(dialog);
    const CRect view = GetClientRect(dialog);
    // The bar on the right scrolls up and down, so it governs scrolledY, and the one below governs
    // scrolledX. A direction without a bar keeps its offset.
    if (w->barRight) {
        w->scrolledY = AfxScrollToShow(w->scrolledY, rect.top, rect.bottom, view.Height());
    }
    if (w->barBelow) {
        w->scrolledX = AfxScrollToShow(w->scrolledX, rect.left, rect.right, view.Width());
    }
}
SIZE FakeWindowSystem::GetTextShortfall(HWND control, bool breakAtWidth) {
    return measureText ? measureText(*Of(control), breakAtWidth) : SIZE{};
}

std::string FakeWindowSystem::GetWindowText(HWND wnd, std::size_t maxBytes) {
    return Of(wnd)->text.substr(0, maxBytes);
}

void FakeWindowSystem::SetAccessibleName(HWND control, std::string_view name) {
    Of(control)->accessibleName = name;
}

void FakeWindowSystem::MarkLiveRegion(HWND control) {
    Of(control)->live = true;
}

void FakeWindowSystem::SetWindowText(HWND wnd, std::string_view text) {
    FakeWindow* w = Of(wnd);
    w->text = std::string(text);
    w->selStart = w->selEnd = 0;
    // Counts each call, even one that sets the same text again, so a test can detect needless
    // writes.
    ++w->textWrites;
    // The report is sent from inside this call, so a dialog that sets an edit's text gets
    // EN_CHANGE before its own next statement runs.
    if (reportProgramTexts && w->parent != nullptr && AfxIsClassName(w->cls, "Edit")) {
        w->parent->sink->WindowProc(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(w->id), EN_CHANGE),
                                    reinterpret_cast<LPARAM>(wnd));
    }
}

void FakeWindowSystem::SetFocus(HWND wnd) {
    FakeWindow* w = Of(wnd);
    FakeWindow* dialog = w->parent != nullptr ? w->parent : w;
    if (!dialog->visible) {
        // Only a control is remembered for later; naming the hidden dialog itself leaves an
        // earlier request in place.
        if (w != dialog) {
            dialog->pendingFocus = w;
        }
        return;
    }
    // Focus given to a dialog as a whole goes to the control that last had it, if there was one.
    if (w == dialog && dialog->lastFocus != nullptr) {
        w = dialog->lastFocus;
    }
    MoveFocus(w);
}
HWND FakeWindowSystem::GetFocus() {
    return focus;
}
int FakeWindowSystem::AddComboItem(HWND combo, std::string_view text) {
    Of(combo)->items.emplace_back(text);
    return static_cast<int>(Of(combo)->items.size()) - 1;
}

int FakeWindowSystem::GetComboSelection(HWND combo) {
    return Of(combo)->selection;
}

// A selection made by the program sends no CBN_SELCHANGE, unlike Pick. An index outside the list,
// such as -1, deselects.
void FakeWindowSystem::SetComboSelection(HWND combo, int index) {
    FakeWindow* w = Of(combo);
    if (index < 0 || static_cast<std::size_t>(index) >= w->items.size()) {
        w->selection = CB_ERR;
        return;
    }
    w->selection = index;
    w->text = w->items[static_cast<std::size_t>(index)];
    w->selStart = w->selEnd = 0;
}

void FakeWindowSystem::SelectAllText(HWND edit) {
    Of(edit)->selStart = 0;
    Of(edit)->selEnd = Of(edit)->text.size();
}
// Other buttons keep their flag, so the caller has to clear the previous default itself.
void FakeWindowSystem::SetDefaultButton(HWND button, bool isDefault) {
    Of(button)->isDefault = isDefault;
}

// The window must outlive the loop, as its record is read after each step. Steps left over once
// the loop ends stay queued for the next one.
int FakeWindowSystem::RunModalLoop(HWND wnd) {
    FakeWindow* w = Of(wnd);
    w->modalRunning = true;
    while (w->modalRunning) {
        if (modalScript.empty()) {
            modalLoopStalled = true;
            return -2;
        }
        // The step leaves the queue before it runs, so it may add steps or open a nested modal
        // dialog, whose loop goes on with the steps that follow.
        auto step = std::move(modalScript.front());
        modalScript.pop_front();
        step();
    }
    return w->modalResult;
}

// The loop notices the cleared flag only when the current step returns, so the rest of that step
// still runs.
void FakeWindowSystem::EndModalLoop(HWND wnd, int result) {
    Of(wnd)->modalRunning = false;
    Of(wnd)->modalResult = result;
    endedLoops.emplace_back(Of(wnd)->id, result);
}

int FakeWindowSystem::MessageBox(HWND owner, std::string_view text, std::string_view caption,
                                 UINT type) {
    const bool ownerDisabled = owner != nullptr && !Of(owner)->enabled;
    boxes.push_back({owner, std::string(text), std::string(caption), type, ownerDisabled});
    ++openBoxes;
    // A copy, because a callback may open another box and make `boxes` reallocate, which would
    // leave a reference dangling.
    const MessageBoxRecord box = boxes.back();
    if (onBox) {
        onBox(box);
    }
    if (whileBoxOpen) {
        whileBoxOpen(box);
    }
    --openBoxes;
    return IDOK;
}

// Nothing is scheduled: the timer is only recorded, and it fires when the test calls FireTimer.
bool FakeWindowSystem::SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs) {
    Of(wnd)->timers.emplace_back(id, elapseMs);
    return true;
}

HICON FakeWindowSystem::LoadIcon(const ICONRESOURCE& icon) {
    // The handle is the address of the resource's own bytes; nothing is decoded or allocated, so
    // there is nothing to free.
    return reinterpret_cast<HICON>(const_cast<unsigned char*>(icon.icoFile.data()));
}

int FakeWindowSystem::GetSystemMetrics(int index) {
    return index == SM_CXICON || index == SM_CYICON ? 32 : 0;
}

// The window handle doubles as the device context. The begin, icon and end entries go into
// `events` in call order, so a test can check that drawing falls between the two.
HDC FakeWindowSystem::BeginPaint(HWND wnd) {
    events.push_back("paint:begin");
    return reinterpret_cast<HDC>(wnd);
}
void FakeWindowSystem::EndPaint(HWND, HDC) {
    events.push_back("paint:end");
}
void FakeWindowSystem::DrawIcon(HDC, int x, int y, HICON) {
    events.push_back("paint:icon " + std::to_string(x) + " " + std::to_string(y));
}

bool FakeWindowSystem::WinHelp(HWND wnd, std::string_view helpFile, UINT command, DWORD_PTR data) {
    // The request is recorded even when the engine is set to fail, so a test can check both the
    // attempt and how the program deals with the failure.
    helpCalls.push_back({wnd, std::string(helpFile), command, data});
    return helpEngineStarts;
}
