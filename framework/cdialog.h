#pragma once
// A dialog built from a template and run modally. The dialog manager's rules (keys, the default
// button, modality) reach it as messages and are answered in framework/dialogmanager.cpp.

#include "framework/cwnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Builds the window from the template and runs it modally, in the order windowsystem.h
    // states: the owner disabled, the window made hidden, its texts fitted, WM_INITDIALOG,
    // centred, shown, the focus given, the modal loop; then the owner enabled with its focus
    // given back, and the window destroyed. Returns the code given to EndDialog, or -1 when the
    // template is missing or the window cannot be made.
    virtual INT_PTR DoModal();
    // Builds the window from the template as a modeless dialog owned by `pParentWnd` (else the
    // main window), in the order windowsystem.h states: nobody disabled, the window made hidden,
    // its texts fitted, WM_INITDIALOG, placed beside its owner, shown, the focus given,
    // OnDialogShown. It lives until DestroyWindow (which its OnOK and OnCancel must call, since
    // EndDialog ends no loop for it) or until its owner goes. FALSE when the template is missing
    // or the window cannot be made.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);
    // As CWnd's; and when the dialog held the focus, its owner gets it back (the owner's
    // control that last had it), as a desktop hands the activation on.
    void DestroyWindow() override;

    virtual BOOL OnInitDialog();  // write-all; TRUE: the focus goes to the first tab stop
    virtual void OnOK();          // read-all, and end with IDOK only if every field could be read
    virtual void OnCancel();      // end with IDCANCEL, nothing read
    // The window has been shown and given its focus; a modal dialog's loop starts after this.
    virtual void OnDialogShown() {}

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // As CWnd's; in a dialog that scrolls, the field the user types into is kept in view.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A dialog answers F1 with its template's topic.
    DWORD GetHelpContext() const override { return HID_BASE_RESOURCE + m_nIDHelp; }

    // The window that owns this one's, while it exists; null for none.
    HWND OwnerHandle() const { return m_hWndOwner; }
    // Its control that had the focus last, as the window system reported it or the dialog
    // manager gave it; null before any, and once the window is gone.
    HWND LastFocus() const { return m_hWndLastFocus; }
    void NoteFocus(HWND control) { m_hWndLastFocus = control; }

    UINT m_nIDHelp;  // the template number: help context 0x20000 + m_nIDHelp
    UINT m_lpszTemplateName;
    CWnd* m_pParentWnd;

protected:
    DECLARE_MESSAGE_MAP()

private:
    const DIALOGTEMPLATE* m_pTemplate = nullptr;  // while the window exists
    HWND m_hWndOwner = nullptr;                   // while the window exists
    HWND m_hWndLastFocus = nullptr;
    bool m_scrolls = false;  // bigger than its screen, it scrolls (framework/screenfit.h)
    // The control the window system named last in WM_SETFOCUS: a window activated again names
    // it again, where the view the user scrolled to stays.
    HWND m_hWndReported = nullptr;
    bool m_ended = false;  // EndDialog came, perhaps before the loop
    int m_endCode = 0;
    void HandleOK() { OnOK(); }
    void HandleCancel() { OnCancel(); }
    void ForgetAsMainWindow();
    // The window made hidden from the template, fitted and sent WM_INITDIALOG; false when it
    // could not be made.
    bool BuildWindow(const DIALOGTEMPLATE& tmpl, HWND hOwner, bool modal, bool& focusFirst);
    void GiveFirstFocus();
    void OfferSystemMenuItems();
};
