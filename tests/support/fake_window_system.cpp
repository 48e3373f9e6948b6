#include "tests/support/fake_window_system.h"

#include "framework/cwnd.h"

#include <algorithm>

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
    control->allSelected = false;
}

const std::string& FakeWindowSystem::Text(HWND dialog, int id) {
    return Control(dialog, id)->text;
}

void FakeWindowSystem::Click(HWND dialog, int id) {
    FakeWindow* d = Of(dialog);
    d->sink->WindowProc(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void FakeWindowSystem::FireTimer(HWND dialog, UINT_PTR id) {
    Of(dialog)->sink->WindowProc(WM_TIMER, id, 0);
}

void FakeWindowSystem::ResetWriteCounts(HWND dialog) {
    for (auto& child : Of(dialog)->children) {
        child->textWrites = 0;
    }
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
    dialog->rect = {0, 0, tmpl.cx * pixelsPerUnitX + 8, tmpl.cy * pixelsPerUnitY + 30};
    for (const DIALOGITEMTEMPLATE& item : tmpl.items) {
        auto control = std::make_unique<FakeWindow>();
        control->id = item.id;
        control->cls = std::string(item.cls);
        control->style = item.style;
        control->text = std::string(item.text);
        control->parent = dialog.get();
        control->visible = true;
        dialog->children.push_back(std::move(control));
    }
    FakeWindow* raw = dialog.get();
    m_dialogs.push_back(std::move(dialog));
    if (owner != nullptr) {
        m_popupStack.push_back(raw);
    }
    return HandleOf(raw);
}

void FakeWindowSystem::DestroyWindow(HWND wnd) {
    FakeWindow* w = Of(wnd);
    if (focus != nullptr && (Of(focus) == w || Of(focus)->parent == w)) {
        focus = nullptr;
    }
    std::erase(m_popupStack, w);
    std::erase_if(m_dialogs, [w](const auto& d) { return d.get() == w; });
}

void FakeWindowSystem::ShowWindow(HWND wnd, bool show) {
    Of(wnd)->visible = show;
}
void FakeWindowSystem::EnableWindow(HWND wnd, bool enable) {
    Of(wnd)->enabled = enable;
}
bool FakeWindowSystem::IsWindowEnabled(HWND wnd) {
    return Of(wnd)->enabled;
}
bool FakeWindowSystem::IsWindowVisible(HWND wnd) {
    return Of(wnd)->visible;
}
bool FakeWindowSystem::IsIconic(HWND wnd) {
    return Of(wnd)->iconic;
}

HWND FakeWindowSystem::GetDlgItem(HWND dialog, int id) {
    if (dialog == nullptr) {
        return nullptr;
    }
    for (auto& child : Of(dialog)->children) {
        if (child->id == id) {
            return HandleOf(child.get());
        }
    }
    return nullptr;
}

HWND FakeWindowSystem::GetTopLevel(HWND wnd) {
    FakeWindow* w = Of(wnd);
    return HandleOf(w->parent != nullptr ? w->parent : w);
}

HWND FakeWindowSystem::GetLastActivePopup(HWND wnd) {
    for (auto it = m_popupStack.rbegin(); it != m_popupStack.rend(); ++it) {
        if ((*it)->owner == Of(wnd)) {
            return HandleOf(*it);
        }
    }
    return wnd;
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
RECT FakeWindowSystem::GetClientRect(HWND wnd) {
    const CRect r = Of(wnd)->rect;
    return {0, 0, r.Width() - 8, r.Height() - 30};
}
RECT FakeWindowSystem::GetWorkArea(HWND) {
    return workArea;
}
void FakeWindowSystem::MoveWindow(HWND wnd, int x, int y) {
    RECT& r = Of(wnd)->rect;
    const CRect old = r;
    r = {x, y, x + old.Width(), y + old.Height()};
}

std::string FakeWindowSystem::GetWindowText(HWND wnd, std::size_t maxBytes) {
    return Of(wnd)->text.substr(0, maxBytes);
}

void FakeWindowSystem::SetWindowText(HWND wnd, std::string_view text) {
    Of(wnd)->text = std::string(text);
    Of(wnd)->allSelected = false;
    ++Of(wnd)->textWrites;
}

void FakeWindowSystem::SetFocus(HWND wnd) {
    focus = wnd;
}
HWND FakeWindowSystem::GetFocus() {
    return focus;
}
void FakeWindowSystem::SelectAllText(HWND edit) {
    Of(edit)->allSelected = true;
}

int FakeWindowSystem::RunModalLoop(HWND wnd) {
    FakeWindow* w = Of(wnd);
    w->modalRunning = true;
    while (w->modalRunning) {
        if (modalScript.empty()) {
            modalLoopStalled = true;
            return -2;
        }
        auto step = std::move(modalScript.front());
        modalScript.pop_front();
        step();
    }
    return w->modalResult;
}

void FakeWindowSystem::EndModalLoop(HWND wnd, int result) {
    Of(wnd)->modalRunning = false;
    Of(wnd)->modalResult = result;
}

int FakeWindowSystem::MessageBox(HWND owner, std::string_view text, std::string_view caption,
                                 UINT type) {
    const bool ownerEnabled = owner == nullptr || Of(owner)->enabled;
    boxes.push_back({owner, std::string(text), std::string(caption), type, ownerEnabled});
    if (owner != nullptr) {
        Of(owner)->enabled = false;
    }
    if (onBox) {
        onBox(boxes.back());
    }
    if (whileBoxOpen) {
        whileBoxOpen(boxes.back());
    }
    if (owner != nullptr) {
        Of(owner)->enabled = ownerEnabled;
    }
    return IDOK;
}

bool FakeWindowSystem::SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs) {
    Of(wnd)->timers.emplace_back(id, elapseMs);
    return true;
}

HICON FakeWindowSystem::LoadIcon(const ICONRESOURCE& icon) {
    return reinterpret_cast<HICON>(const_cast<unsigned char*>(icon.icoFile.data()));
}

int FakeWindowSystem::GetSystemMetrics(int index) {
    return index == SM_CXICON || index == SM_CYICON ? 32 : 0;
}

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
    helpCalls.push_back({wnd, std::string(helpFile), command, data});
    return helpEngineStarts;
}
