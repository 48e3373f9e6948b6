#include "framework/cdialog.h"

#include <vector>

#include "framework/cwinapp.h"
#include "framework/resources.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, HandleOK)
ON_COMMAND(IDCANCEL, HandleCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(nIDTemplate), m_pParentWnd(pParentWnd) {}

INT_PTR CDialog::DoModal() {
    const DIALOGTEMPLATE* tmpl = AfxFindDialogTemplate(m_lpszTemplateName);
    if (tmpl == nullptr) {
        ForgetAsMainWindow();
        return -1;
    }
    WindowSystem& ws = AfxGetWindowSystem();

    // The owner: the given parent, else the application's main window unless that is us.
    CWnd* owner = m_pParentWnd;
    if (owner == nullptr) {
        CWnd* main = AfxGetMainWnd();
        owner = main != this ? main : nullptr;
    }
    HWND hOwner = owner != nullptr ? ws.GetLastActivePopup(owner->m_hWnd) : nullptr;
    CWnd* centreOwner = hOwner != nullptr ? CWnd::FromHandlePermanent(hOwner) : nullptr;
    const bool enableOwner = hOwner != nullptr && ws.IsWindowEnabled(hOwner);
    if (enableOwner) {
        ws.EnableWindow(hOwner, false);
    }

    INT_PTR result = -1;
    m_ended = false;
    if (HWND hWnd = ws.CreateDialogWindow(*tmpl, hOwner, this)) {
        Attach(hWnd);
        OfferSystemMenuItems();
        if (SendMessage(WM_INITDIALOG) != FALSE) {
            FocusFirstTabStop(*tmpl);
        }
        if (!m_ended) {
            CenterWindow(centreOwner);
            ws.ShowWindow(m_hWnd, true);
            m_endCode = ws.RunModalLoop(m_hWnd);
            ws.ShowWindow(m_hWnd, false);
        }
        result = m_endCode;
    }
    if (enableOwner) {
        ws.EnableWindow(hOwner, true);
    }
    if (m_hWnd != nullptr) {
        HWND hWnd = m_hWnd;
        Detach();
        ws.DestroyWindow(hWnd);
    }
    ForgetAsMainWindow();
    return result;
}

// The program's own system-menu entries belong to its main window alone.
void CDialog::OfferSystemMenuItems() {
    const CWinApp* app = AfxGetApp();
    if (app == nullptr || app->m_pMainWnd != this || app->m_systemMenuItems.empty()) {
        return;
    }
    std::vector<SYSTEMMENUITEM> items;
    items.reserve(app->m_systemMenuItems.size());
    for (const CWinApp::SystemMenuItem& item : app->m_systemMenuItems) {
        items.push_back({item.nID, AfxLoadString(item.nIDString)});
    }
    AfxGetWindowSystem().SetSystemMenuItems(m_hWnd, items);
}

// The main window's window is gone (or never came): nothing may reach the object through the app.
void CDialog::ForgetAsMainWindow() {
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
    }
}

void CDialog::EndDialog(int nResult) {
    m_ended = true;
    m_endCode = nResult;
    if (m_hWnd != nullptr) {
        AfxGetWindowSystem().EndModalLoop(m_hWnd, nResult);
    }
}

BOOL CDialog::OnInitDialog() {
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_CLOSE:
            // The close box and the system menu's close entry end a dialog like Escape does.
            return SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        case WM_HELP:
            // A top-level dialog answers F1 by sending the help command to the main window.
            if (CWnd* main = AfxGetMainWnd()) {
                main->SendMessage(WM_COMMAND, ID_HELP, 0);
            }
            return TRUE;
        default:
            return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CDialog::FocusFirstTabStop(const DIALOGTEMPLATE& tmpl) {
    for (const DIALOGITEMTEMPLATE& item : tmpl.items) {
        if ((item.style & WS_TABSTOP) != 0) {
            if (HWND control = GetDlgItem(item.id)) {
                AfxGetWindowSystem().SetFocus(control);
                return;
            }
        }
    }
}
