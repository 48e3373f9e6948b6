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
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();  // write-all; TRUE: the focus goes to the first tab stop
    virtual void OnOK();          // read-all, and end with IDOK only if every field could be read
    virtual void OnCancel();      // end with IDCANCEL, nothing read

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A dialog answers F1 with its template's topic.
    DWORD GetHelpContext() const override { return HID_BASE_RESOURCE + m_nIDHelp; }

    UINT m_nIDHelp;  // the template number: help context 0x20000 + m_nIDHelp
    UINT m_lpszTemplateName;
    CWnd* m_pParentWnd;

protected:
    DECLARE_MESSAGE_MAP()

private:
    const DIALOGTEMPLATE* m_pTemplate = nullptr;  // while the window exists
    bool m_ended = false;                         // EndDialog came, perhaps before the loop
    int m_endCode = 0;
    void HandleOK() { OnOK(); }
    void HandleCancel() { OnCancel(); }
    void ForgetAsMainWindow();
    void OfferSystemMenuItems();
};
