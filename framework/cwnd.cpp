#include "framework/cwnd.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "framework/controls.h"
#include "framework/cwinapp.h"
#include "framework/dataexchange.h"
#include "framework/dialogmanager.h"
#include "framework/help/placement.h"

namespace {

std::unordered_map<HWND, CWnd*>& PermanentMap() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

}  // namespace

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd() {
    Detach();
}

std::vector<CWnd*> CWnd::Permanent() {
    std::vector<CWnd*> all;
    all.reserve(PermanentMap().size());
    for (const auto& entry : PermanentMap()) {
        all.push_back(entry.second);
    }
    return all;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    const auto it = PermanentMap().find(hWnd);
    return it != PermanentMap().end() ? it->second : nullptr;
}

void CWnd::Attach(HWND hWnd) {
    m_hWnd = hWnd;
    PermanentMap()[hWnd] = this;
}

void CWnd::Detach() {
    if (m_hWnd != nullptr) {
        PermanentMap().erase(m_hWnd);
        m_hWnd = nullptr;
    }
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const CurrentMessage saved = m_current;
    m_current = {message, wParam, lParam};
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) {
            result = DefWindowProc(message, wParam, lParam);
        }
    } else if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0)) {
        result = entry->pfn(this, wParam, lParam);
    } else {
        result = DefWindowProc(message, wParam, lParam);
    }
    m_current = saved;
    return result;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // A control's notification (it names the control) does not reach the handlers while this
    // window's exchange runs: the exchange's own text changes and focus moves, or a click that
    // slipped in under a message box of the exchange.
    if (lParam != 0 && m_hWnd != nullptr && AfxGetExchangeMark() == m_hWnd) {
        return TRUE;
    }
    // A window that takes no input now (a box or an owned dialog keeps it disabled) takes no
    // control's notification either: none is the user's, but a screen reader's press over the
    // accessibility bridge, or a click queued before the window was disabled.
    if (lParam != 0 && m_hWnd != nullptr && !AfxGetWindowSystem().IsWindowEnabled(m_hWnd)) {
        return TRUE;
    }
    // A change the program made itself is no news to its handlers.
    if (code != BN_CLICKED && lParam != 0 &&
        reinterpret_cast<HWND>(lParam) == AfxGetProgramChange()) {
        return TRUE;
    }
    if (OnCmdMsg(id, code)) {
        return TRUE;
    }
    // A command that no table of the window answers goes on to the application object.
    if (CWinApp* app = AfxGetApp()) {
        return app->OnCmdMsg(id, code);
    }
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0u) == SC_CLOSE) {
        return SendMessage(WM_CLOSE);
    }
    return 0;
}

LRESULT CWnd::Default() {
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnDestroy() {
    Default();
}

void CWnd::DestroyWindow() {
    if (m_hWnd == nullptr) {
        return;
    }
    SendMessage(WM_DESTROY);
    HWND hWnd = m_hWnd;
    Detach();
    AfxGetWindowSystem().DestroyWindow(hWnd);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    if (m_hWnd != nullptr && AfxGetExchangeMark() == m_hWnd) {
        return FALSE;  // an exchange of this window is running further up the stack
    }
    CDataExchange dx(this, bSaveAndValidate);
    const CExchangeMark mark(m_hWnd);
    BOOL ok = FALSE;
    try {
        DoDataExchange(&dx);
        ok = TRUE;
    } catch (const CUserException&) {
        // The binding has already told the user.
    } catch (const CException& failure) {
        failure.ReportError(MB_ICONEXCLAMATION);
    } catch (const std::bad_alloc&) {
        CMemoryException().ReportError(MB_ICONEXCLAMATION);
    }
    return ok;
}

void CWnd::DoDataExchange(CDataExchange*) {}

HWND CWnd::GetDlgItem(int nID) const {
    return AfxGetWindowSystem().GetDlgItem(m_hWnd, nID);
}

// A shorter period would only spin: it is taken as the floor, as the classic timer does.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse) {
    const UINT period = std::max<UINT>(nElapse, USER_TIMER_MINIMUM);
    return AfxGetWindowSystem().SetTimer(m_hWnd, nIDEvent, period) ? nIDEvent : 0;
}

BOOL CWnd::IsIconic() const {
    return AfxGetWindowSystem().IsIconic(m_hWnd) ? TRUE : FALSE;
}
BOOL CWnd::IsWindowEnabled() const {
    return AfxGetWindowSystem().IsWindowEnabled(m_hWnd) ? TRUE : FALSE;
}
void CWnd::EnableWindow(BOOL bEnable) {
    AfxGetWindowSystem().EnableWindow(m_hWnd, bEnable != FALSE);
}
void CWnd::GetClientRect(RECT* rect) const {
    *rect = AfxGetWindowSystem().GetClientRect(m_hWnd);
}
void CWnd::GetWindowRect(RECT* rect) const {
    *rect = AfxGetWindowSystem().GetWindowRect(m_hWnd);
}

RECT AfxCenteredRect(const RECT& c, const RECT& a, int width, int height) {
    int x = (c.left + c.right) / 2 - width / 2;
    int y = (c.top + c.bottom) / 2 - height / 2;
    if (x < a.left) {
        x = a.left;
    } else if (x + width > a.right) {
        x = a.right - width;
    }
    if (y < a.top) {
        y = a.top;
    } else if (y + height > a.bottom) {
        y = a.bottom - height;
    }
    return {x, y, x + width, y + height};
}

// Without an owner (or with one that is minimized or hidden) the window is centred in the work area
// of its screen; otherwise over the owner's frame, kept inside the work area nearest to the owner.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    WindowSystem& ws = AfxGetWindowSystem();
    HWND owner = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : nullptr;
    RECT area;
    RECT center;
    if (owner != nullptr && ws.IsWindowVisible(owner) && !ws.IsIconic(owner)) {
        center = ws.GetWindowRect(owner);
        area = ws.GetWorkArea(owner);
    } else {
        area = ws.GetWorkArea(owner != nullptr ? owner : m_hWnd);
        center = area;
    }
    const CRect frame = ws.GetWindowRect(m_hWnd);
    const RECT placed = AfxCenteredRect(center, area, frame.Width(), frame.Height());
    ws.MoveWindow(m_hWnd, placed.left, placed.top);
}

void CWnd::PlaceBesideWindow(CWnd* owner) {
    WindowSystem& ws = AfxGetWindowSystem();
    if (owner == nullptr || owner->m_hWnd == nullptr || !ws.IsWindowVisible(owner->m_hWnd) ||
        ws.IsIconic(owner->m_hWnd)) {
        CenterWindow(owner);
        return;
    }
    const auto toRect = [](const RECT& r) {
        return helpdoc::Rect{r.left, r.top, r.right, r.bottom};
    };
    const CRect frame = ws.GetWindowRect(m_hWnd);
    const helpdoc::Size size{frame.Width(), frame.Height()};
    const helpdoc::Rect area = toRect(ws.GetWorkArea(owner->m_hWnd));
    const helpdoc::Rect was = toRect(ws.GetWindowRect(owner->m_hWnd));
    // A window that fits beside its owner only once the owner stands aside: the owner moves
    // sideways, and the two stand side by side in the middle of the work area.
    const helpdoc::Rect room = helpdoc::MakeRoomBeside(was, size, size.width, area);
    AfxMoveWindowWithOwned(owner->m_hWnd, room.left, room.top);
    const helpdoc::Rect placed = helpdoc::PlaceBeside(room, size, size.width, area);
    ws.MoveWindow(m_hWnd, placed.left, placed.top);
}

CPaintDC::CPaintDC(CWnd* pWnd)
    : m_hDC(AfxGetWindowSystem().BeginPaint(pWnd->m_hWnd)), m_pWnd(pWnd) {}
CPaintDC::~CPaintDC() {
    AfxGetWindowSystem().EndPaint(m_pWnd->m_hWnd, m_hDC);
}
void CPaintDC::DrawIcon(int x, int y, HICON hIcon) {
    AfxGetWindowSystem().DrawIcon(m_hDC, x, y, hIcon);
}
