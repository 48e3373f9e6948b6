/*
 * Runs a dialog from its template to its end, modal or modeless. DoModal and Create both find the
 * template, choose an owner and have BuildWindow make the window and send WM_INITDIALOG; they then
 * place it, show it, give the first focus and call OnDialogShown. DoModal goes on to wait in a
 * loop whose result EndDialog supplies through m_ended and m_endCode, while Create returns with
 * the window still open. In between, DefWindowProc and OnCommand serve keys, focus, help and
 * scrolling with the template kept in m_pTemplate.
 */
#include "framework/cdialog.h"

#include <vector>

#include "framework/cwinapp.h"
#include "framework/dialogmanager.h"
#include "framework/resources.h"
#include "framework/screenfit.h"
#include "framework/textfit.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, HandleOK)
ON_COMMAND(IDCANCEL, HandleCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(nIDTemplate), m_pParentWnd(pParentWnd) {}

// Returns the code given to EndDialog, or -1 when there is no template or the window cannot be
// created. The window is gone by the time it returns.
INT_PTR CDialog::DoModal() {
    const DIALOGTEMPLATE* tmpl = AfxFindDialogTemplate(m_lpszTemplateName);
    if (tmpl == nullptr) {
        ForgetAsMainWindow();
        return -1;
    }
    WindowSystem& ws = AfxGetWindowSystem();

    // The owner: the given parent, else the application's main window unless that is us; and of
    // that, the dialog it has open now.
    CWnd* owner = m_pParentWnd;
    if (owner == nullptr) {
        CWnd* main = AfxGetMainWnd();
        owner = main != this ? main : nullptr;
    }
    const HWND hOwner = owner != nullptr ? AfxGetLastActivePopup(owner->m_hWnd) : nullptr;
    CWnd* centreOwner = hOwner != nullptr ? CWnd::FromHandlePermanent(hOwner) : nullptr;
    CModalOwner modality(hOwner);

    INT_PTR result = -1;
    // Cleared before BuildWindow, because OnInitDialog runs inside it and may already call
    // EndDialog; clearing it later would lose that ending.
    m_ended = false;
    bool focusFirst = false;
    if (BuildWindow(*tmpl, hOwner, true, focusFirst)) {
        // A dialog ended during WM_INITDIALOG is never shown and enters no loop; m_endCode already
        // holds its result, such as -1 when the first UpdateData fails.
        if (!m_ended) {
            CenterWindow(centreOwner);
            ws.ShowWindow(m_hWnd, true);
            if (focusFirst) {
                GiveFirstFocus();
            }
            OnDialogShown();
            // At once when OnDialogShown ended the dialog.
            m_endCode = ws.RunModalLoop(m_hWnd);
            // The owner first, so that hiding the window hands the activation to it.
            modality.EnableOwner();
            ws.ShowWindow(m_hWnd, false);
        }
        result = m_endCode;
    }
    // Reached on every path past the build, so the owner is enabled again even when the loop never
    // ran, and before the focus goes back to it.
    modality.EnableOwner();
    modality.GiveFocusBack();
    if (m_hWnd != nullptr) {
        AfxForgetDialog(m_hWnd);
        DestroyWindow();
    }
    m_pTemplate = nullptr;
    ForgetAsMainWindow();
    return result;
}

// Refuses while a window exists, leaving the stored template and parent untouched. Otherwise
// nIDTemplate replaces the number given to the constructor.
BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    m_lpszTemplateName = nIDTemplate;
    m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const DIALOGTEMPLATE* tmpl = AfxFindDialogTemplate(nIDTemplate);
    if (tmpl == nullptr) {
        return FALSE;
    }
    CWnd* owner = pParentWnd != nullptr ? pParentWnd : AfxGetMainWnd();
    if (owner == this) {
        owner = nullptr;
    }
    m_ended = false;
    bool focusFirst = false;
    if (!BuildWindow(*tmpl, owner != nullptr ? owner->m_hWnd : nullptr, false, focusFirst) ||
        m_hWnd == nullptr) {  // WM_INITDIALOG may have destroyed it
        return FALSE;
    }
    WindowSystem& ws = AfxGetWindowSystem();
    PlaceBesideWindow(owner);
    ws.ShowWindow(m_hWnd, true);
    if (focusFirst) {
        GiveFirstFocus();
    }
    OnDialogShown();
    return TRUE;
}

// True says only that the window was created: its WM_INITDIALOG handler may since have ended the
// dialog or destroyed the window. The handle and template are stored before that message, since
// the handler looks up controls through them. focusFirst takes OnInitDialog's answer: TRUE asks
// the caller to focus the first tab stop once the window is shown, FALSE leaves the focus alone.
bool CDialog::BuildWindow(const DIALOGTEMPLATE& tmpl, HWND hOwner, bool modal, bool& focusFirst) {
    HWND hWnd = AfxGetWindowSystem().CreateDialogWindow(tmpl, hOwner, this);
    if (hWnd == nullptr) {
        return false;
    }
    Attach(hWnd);
    m_pTemplate = &tmpl;
    m_hWndOwner = hOwner;
    // Only a modal dialog is a pop-up that boxes and help look for: a modeless one stands beside
    // its owner and takes no part in its modality.
    if (modal) {
        AfxRecordDialog(hWnd, hOwner);
    }
    OfferSystemMenuItems();
    AfxFitTexts(hWnd, tmpl);
    WindowSystem& ws = AfxGetWindowSystem();
    // m_scrolls decides whether later focus moves and edits bring their control into view.
    m_scrolls = AfxFitToWorkArea(hWnd, ws.GetWorkArea(hOwner != nullptr ? hOwner : hWnd));
    AfxShowDefaultButton(hWnd, tmpl, nullptr);
    focusFirst = SendMessage(WM_INITDIALOG) != FALSE;
    return true;
}

void CDialog::GiveFirstFocus() {
    if (m_pTemplate == nullptr) {
        return;
    }
    if (const HWND first = AfxNextTabStop(m_hWnd, *m_pTemplate, nullptr, false)) {
        AfxGotoDlgCtrl(m_hWnd, *m_pTemplate, first);
    }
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

void CDialog::DestroyWindow() {
    WindowSystem& ws = AfxGetWindowSystem();
    // Focus and owner are read while the window still exists. The owner gets the focus only if
    // this dialog held it, so closing a dialog in the background does not pull the user away from
    // another window.
    const HWND focus = m_hWnd != nullptr ? ws.GetFocus() : nullptr;
    const bool active = focus != nullptr && ws.GetTopLevel(focus) == m_hWnd;
    const HWND owner = m_hWndOwner;
    m_hWndOwner = nullptr;
    m_hWndLastFocus = nullptr;
    m_hWndReported = nullptr;
    CWnd::DestroyWindow();
    if (active && owner != nullptr && ws.IsWindowVisible(owner)) {
        AfxGiveDialogFocus(owner);
    }
}

// Leaves the window standing; DoModal destroys it after the loop. A modeless dialog has no loop to
// end, so it closes through DestroyWindow, as CRfToolboxDlg::OnCancel does.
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
    // When the fields cannot be read the dialog stays open; OnCancel ends it without reading them.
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
        case WM_KEYDOWN:
            return m_pTemplate != nullptr
                       ? AfxDialogKeyDown(*this, *m_pTemplate, static_cast<UINT>(wParam),
                                          static_cast<UINT>(lParam))
                       : FALSE;
        case WM_SETFOCUS:
            // Zero means no control here has the focus; the last one stays remembered.
            if (wParam != 0) {
                m_hWndLastFocus = reinterpret_cast<HWND>(wParam);
                // A control reported twice in a row is not scrolled to again, which keeps the
                // user's own scrolling.
                if (m_scrolls && m_pTemplate != nullptr && m_hWndLastFocus != m_hWndReported) {
                    AfxKeepInView(m_hWnd, *m_pTemplate, m_hWndLastFocus);
                }
                m_hWndReported = m_hWndLastFocus;
            }
            if (m_pTemplate != nullptr) {
                AfxShowDefaultButton(m_hWnd, *m_pTemplate, reinterpret_cast<HWND>(wParam));
            }
            return 0;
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

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT code = HIWORD(wParam);
    const HWND control = reinterpret_cast<HWND>(lParam);
    // Only the control that last had the focus is followed, so a field filled by code does not
    // move the view.
    if (m_scrolls && m_pTemplate != nullptr && control != nullptr && control == m_hWndLastFocus &&
        (code == EN_CHANGE || code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
        AfxKeepInView(m_hWnd, *m_pTemplate, control);
    }
    return CWnd::OnCommand(wParam, lParam);
}

// Collects the frames of visible dialogs owned by wnd, directly or through other dialogs; wnd's
// own frame is not included. The list of owners grows while it is walked: if A owns B and B owns
// C, a call for A finds B first, then C. A null wnd gives an empty result, as otherwise every
// dialog without an owner would match.
std::vector<helpdoc::Rect> AfxOwnedFramesShown(HWND wnd) {
    std::vector<helpdoc::Rect> frames;
    std::vector<HWND> owners{wnd};
    for (std::size_t i = 0; wnd != nullptr && i < owners.size(); ++i) {
        for (CWnd* w : CWnd::Permanent()) {
            const auto* dialog = dynamic_cast<const CDialog*>(w);
            if (dialog == nullptr || dialog->OwnerHandle() != owners[i]) {
                continue;
            }
            // Added before the visibility test, so a hidden dialog yields no frame but the dialogs
            // it owns are still found.
            owners.push_back(dialog->m_hWnd);
            WindowSystem& ws = AfxGetWindowSystem();
            if (ws.IsWindowVisible(dialog->m_hWnd)) {
                const RECT r = ws.GetWindowRect(dialog->m_hWnd);
                frames.push_back({r.left, r.top, r.right, r.bottom});
            }
        }
    }
    return frames;
}
