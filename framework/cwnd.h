#pragma once
// A framework window: the owner of a window-system handle and the receiver of its messages.

#include <vector>

#include "framework/afxdefs.h"
#include "framework/msgmap.h"
#include "framework/windowsystem.h"

class CDataExchange;

// A rectangle that knows its size.
class CRect : public RECT {
public:
    CRect() : RECT{} {}                // zero on every platform (the platform's RECT starts unset)
    CRect(const RECT& r) : RECT(r) {}  // NOLINT: a CRect stands wherever a RECT does
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class CWnd : public CCmdTarget, public MessageSink {
public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    // The framework window that owns the handle, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Every framework window that owns a handle now, in no order.
    static std::vector<CWnd*> Permanent();

    // Every message of the window arrives here: commands go through OnCommand, others through the
    // message table, and what no table answers gets DefWindowProc.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The field exchange: TRUE reads every member from its control (read-all), FALSE writes every
    // member to its control (write-all). Returns FALSE when a binding failed. An exchange of this
    // window never runs inside another one: such a request is refused with FALSE.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // The help context this window answers F1 with; 0 when it has none and the search goes on.
    virtual DWORD GetHelpContext() const { return 0; }

    HWND GetDlgItem(int nID) const;
    // A periodic WM_TIMER(nIDEvent); a period below USER_TIMER_MINIMUM is taken as that. Returns
    // nIDEvent, or 0 when no timer could be made.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse);
    BOOL IsIconic() const;
    BOOL IsWindowEnabled() const;
    void EnableWindow(BOOL bEnable);
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    // Centres the window over its owner, or in the work area when it has none (see cwnd.cpp).
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    // Beside `owner` where its screen's work area has room (the side with more); where it has
    // room only for the two side by side, the owner moves sideways to make it; else where it
    // covers the least of the owner. Always inside the work area; its size does not change.
    void PlaceBesideWindow(CWnd* owner);
    // Ends the window at once: WM_DESTROY, then the window system's window goes (with any dialog
    // it owns). The object stays, without a window.
    virtual void DestroyWindow();

protected:
    void Attach(HWND hWnd);
    void Detach();
    // The default handling of the message being handled now.
    LRESULT Default();

    // Default handlers, for derived tables to fall back on.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    struct CurrentMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    } m_current;
};

// Integer centring of a W x H window on rectangle c, kept inside area a.
RECT AfxCenteredRect(const RECT& c, const RECT& a, int width, int height);

// Painting of a window's invalid area, for the lifetime of the object.
class CPaintDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    void DrawIcon(int x, int y, HICON hIcon);
    HDC m_hDC;

private:
    CWnd* m_pWnd;
};
