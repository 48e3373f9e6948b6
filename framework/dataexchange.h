#pragma once
// The field exchange: a window's members read from its controls' texts (read-all, with validation)
// or written to them (write-all), binding by binding in the order of the window's DoDataExchange.

#include <string_view>

#include "framework/afxdefs.h"
#include "framework/cstring.h"

class CWnd;

// Failures inside an exchange travel as exceptions that UpdateData catches; nothing outside an
// exchange ever sees one.
class CException {
public:
    virtual ~CException() = default;
    // The failure's own text, for its message box.
    virtual std::string_view GetErrorMessage() const;
    void ReportError(UINT type = MB_OK) const;
};
// The user has already been told (the reading-failure message): end the exchange quietly.
class CUserException : public CException {};
class CMemoryException : public CException {
public:
    std::string_view GetErrorMessage() const override;
};
class CNotSupportedException : public CException {
public:
    std::string_view GetErrorMessage() const override;
};

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // Finds the binding's control and records it as the last one prepared. A missing control
    // ends the exchange as a failure of its own.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Ends the exchange. Reading: the last prepared control gets the focus, and an edit field has
    // all its text selected. Never returns.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// A single-precision member and an edit field: the field's number text, both ways.
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// A text member and a control's whole text, both ways; never refuses.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// Sets a control's text unless it already reads exactly that (so a caret or a selection in a field
// whose text does not change survives).
void AfxSetWindowText(HWND hWndCtrl, std::string_view text);

// The window whose exchange is running on this thread, or null.
HWND AfxGetExchangeMark();

// Marks `hWnd` as the window whose exchange runs on this thread, for the object's lifetime; the
// mark it replaced comes back afterwards.
class CExchangeMark {
public:
    explicit CExchangeMark(HWND hWnd);
    ~CExchangeMark();
    CExchangeMark(const CExchangeMark&) = delete;
    CExchangeMark& operator=(const CExchangeMark&) = delete;

private:
    HWND m_saved;
};
