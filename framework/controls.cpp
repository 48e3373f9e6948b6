/*
 * Wraps combo box calls so that a null handle is harmless, and marks the control during each
 * change so that CWnd::OnCommand swallows the notifications it raises meanwhile.
 */
#include "framework/controls.h"

#include "framework/windowsystem.h"

namespace {

HWND g_programChange = nullptr;

}  // namespace

// Keeping the previous mark lets changes nest: the inner object's end restores the outer control,
// so objects must end in reverse order.
CProgramChange::CProgramChange(HWND control) : m_saved(g_programChange) {
    g_programChange = control;
}

CProgramChange::~CProgramChange() {
    g_programChange = m_saved;
}

HWND AfxGetProgramChange() {
    return g_programChange;
}

int AfxComboAddString(HWND combo, std::string_view text) {
    if (combo == nullptr) {
        return CB_ERR;
    }
    const CProgramChange change(combo);
    return AfxGetWindowSystem().AddComboItem(combo, text);
}

int AfxComboGetCurSel(HWND combo) {
    return combo != nullptr ? AfxGetWindowSystem().GetComboSelection(combo) : CB_ERR;
}

void AfxComboSetCurSel(HWND combo, int index) {
    if (combo != nullptr) {
        const CProgramChange change(combo);
        AfxGetWindowSystem().SetComboSelection(combo, index);
    }
}

std::string AfxGetWindowText(HWND control) {
    // npos sets no length limit.
    return control != nullptr ? AfxGetWindowSystem().GetWindowText(control, std::string::npos)
                              : std::string();
}
