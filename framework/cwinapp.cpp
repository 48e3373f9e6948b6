#include "framework/cwinapp.h"

#include "framework/cwnd.h"
#include "framework/dialogmanager.h"
#include "framework/resources.h"
#include "framework/windowsystem.h"

namespace {
CWinApp* g_app = nullptr;
}  // namespace

CWinApp* AfxGetApp() {
    return g_app;
}
CWnd* AfxGetMainWnd() {
    return g_app != nullptr ? g_app->m_pMainWnd : nullptr;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* lpszAppName) {
    if (lpszAppName != nullptr) {
        m_pszAppName = lpszAppName;
    }
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
    }
}

// Only the file name counts: a dot in a folder above it (".local", "x.y") is no extension. The
// last dot of the file name starts the extension, unless it is the name's first character; a name
// without one is the title whole.
std::string_view AfxExeNameFromPath(std::string_view exePath) {
    const std::size_t slash = exePath.find_last_of('/');
    std::string_view name = exePath.substr(slash == std::string_view::npos ? 0 : slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    return name;
}

void CWinApp::SetNamesFromPath(std::string_view exePath) {
    m_pszExeName = AfxExeNameFromPath(exePath);
    if (m_pszAppName.empty()) {
        m_pszAppName = m_pszExeName;
    }
    const std::size_t slash = exePath.find_last_of('/');
    const std::string_view folder =
        exePath.substr(0, slash == std::string_view::npos ? 0 : slash + 1);
    m_pszHelpFilePath = std::string(folder) + m_pszExeName + ".HLP";
}

DWORD CWinApp::FindHelpContext() const {
    WindowSystem& ws = AfxGetWindowSystem();
    // The dialog that holds the focus answers first, then the main window's last active pop-up,
    // then the main window itself.
    HWND candidates[3] = {nullptr, nullptr, nullptr};
    if (HWND focus = ws.GetFocus()) {
        candidates[0] = ws.GetTopLevel(focus);
    }
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr) {
        candidates[1] = AfxGetLastActivePopup(m_pMainWnd->m_hWnd);
        candidates[2] = m_pMainWnd->m_hWnd;
    }
    for (HWND candidate : candidates) {
        if (const CWnd* wnd = CWnd::FromHandlePermanent(candidate)) {
            if (const DWORD context = wnd->GetHelpContext(); context != 0) {
                return context;
            }
        }
    }
    return 0;
}

void CWinApp::OnHelp() {
    if (m_dwPromptContext != 0) {
        // F1 under a message box: the box's own topic, but none for the box that says help failed.
        if (m_dwPromptContext != HID_BASE_PROMPT + AFX_IDP_FAILED_TO_LAUNCH_HELP) {
            WinHelp(m_dwPromptContext);
        }
        return;
    }
    if (const DWORD context = FindHelpContext(); context != 0) {
        WinHelp(context);
    }
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    HWND main = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    if (!AfxGetWindowSystem().WinHelp(main, m_pszHelpFilePath, nCmd, dwData)) {
        AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP);
    }
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    const ICONRESOURCE* icon = AfxFindIcon(nIDResource);
    return icon != nullptr ? AfxGetWindowSystem().LoadIcon(*icon) : nullptr;
}

int AfxMessageBox(std::string_view text, UINT nType, UINT) {
    if ((nType & MB_ICONMASK) == 0) {
        nType |= MB_ICONEXCLAMATION;
    }
    CWinApp* app = AfxGetApp();
    CWnd* main = AfxGetMainWnd();
    const HWND owner =
        main != nullptr && main->m_hWnd != nullptr ? AfxGetLastActivePopup(main->m_hWnd) : nullptr;
    const std::string_view caption = app != nullptr ? std::string_view(app->m_pszAppName) : "";
    // The owner takes no input while the box is open, and has its focus back afterwards.
    const CModalOwner modality(owner);
    return AfxGetWindowSystem().MessageBox(owner, text, caption, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CWinApp* app = AfxGetApp();
    const DWORD saved = app != nullptr ? app->m_dwPromptContext : 0;
    if (app != nullptr) {
        app->m_dwPromptContext =
            HID_BASE_PROMPT + (nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
    }
    const int result = AfxMessageBox(AfxLoadString(nIDPrompt), nType, 0);
    if (app != nullptr) {
        app->m_dwPromptContext = saved;
    }
    return result;
}

int AfxWinMain(std::string_view exePath) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    app->SetNamesFromPath(exePath);
    // A dialog program does all its work inside InitInstance and returns FALSE from it: there is
    // no message loop of the application's own to run afterwards, whatever it returns.
    if (app->InitApplication()) {
        app->InitInstance();
    }
    return app->ExitInstance();
}
