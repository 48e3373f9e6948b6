/*
 * Moves values between a window's members and its controls' texts, one binding at a time, in the
 * direction that m_bSaveAndValidate fixes. Each DDX_Text first prepares its control, which records
 * where the focus should go if the text is refused; Fail uses that record and then throws.
 * Separately, a scoped per-thread mark tells which window's exchange is running.
 */
#include "framework/dataexchange.h"

#include <string>

#include "framework/controls.h"
#include "framework/cwinapp.h"
#include "framework/cwnd.h"
#include "framework/resources.h"
#include "numtext/numtext.h"

namespace {
// The exchange mark: the window whose exchange runs on this thread.
thread_local HWND t_exchangeMark = nullptr;
}  // namespace

HWND AfxGetExchangeMark() {
    return t_exchangeMark;
}

CExchangeMark::CExchangeMark(HWND hWnd) : m_saved(t_exchangeMark) {
    t_exchangeMark = hWnd;
}
// Restores the saved mark even when an exception leaves the scope. Nested marks must end in the
// reverse order of their making.
CExchangeMark::~CExchangeMark() {
    t_exchangeMark = m_saved;
}

std::string_view CException::GetErrorMessage() const {
    return AfxLoadString(AFX_IDP_INTERNAL_FAILURE);
}
void CException::ReportError(UINT type) const {
    AfxMessageBox(GetErrorMessage(), type);
}
std::string_view CMemoryException::GetErrorMessage() const {
    return AfxLoadString(AFX_IDS_MEMORY_EXCEPTION);
}
std::string_view CNotSupportedException::GetErrorMessage() const {
    return AfxLoadString(AFX_IDS_NOT_SUPPORTED_EXCEPTION);
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND control = m_pDlgWnd->GetDlgItem(nIDC);
    // Thrown before the record changes, so the last prepared control is still the previous
    // binding's.
    if (control == nullptr) {
        throw CNotSupportedException();
    }
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND control = PrepareCtrl(nIDC);
    // Must follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        WindowSystem& ws = AfxGetWindowSystem();
        ws.SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) {
            ws.SelectAllText(m_hWndLastControl);
        }
    }
    throw CUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        const std::string text = AfxGetWindowSystem().GetWindowText(control, numtext::kReadLimit);
        const auto read = numtext::ReadField(text);
        // Fail throws, so a refused text leaves `value` as it was, and `*read` is reached only
        // when there is a number in it. Members read by earlier bindings keep their new values.
        if (!read) {
            AfxMessageBox(AFX_IDP_PARSE_REAL);
            pDX->Fail();
        }
        value = *read;
    } else {
        AfxSetWindowText(control, numtext::FormatNumber(value).view());
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = AfxGetWindowSystem().GetWindowText(control, std::string::npos);
    } else {
        AfxSetWindowText(control, value.View());
    }
}

void AfxSetWindowText(HWND hWndCtrl, std::string_view text) {
    constexpr std::size_t kCompareBuffer = 256;  // texts up to 255 bytes are compared first
    WindowSystem& ws = AfxGetWindowSystem();
    if (text.size() <= kCompareBuffer) {
        const std::string current = ws.GetWindowText(hWndCtrl, kCompareBuffer - 1);
        if (current == text) {
            return;
        }
    }
    // A named local, so it lasts until the function returns and spans the SetWindowText below.
    const CProgramChange change(hWndCtrl);
    ws.SetWindowText(hWndCtrl, text);
}
