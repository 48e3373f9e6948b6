#pragma once
// The application object: the program's names, its main window, its commands and help.

#include <string>
#include <string_view>
#include <vector>

#include "framework/afxdefs.h"
#include "framework/msgmap.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    // Registers the one application object of the process. A null name: the title is derived from
    // the executable's file name at start-up.
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitApplication() { return TRUE; }
    virtual BOOL InitInstance() { return FALSE; }
    virtual int ExitInstance() { return 0; }

    // Draws dialog controls in 3-D on desktops that would not: every desktop this runs on does,
    // so there is nothing to turn on.
    BOOL Enable3dControlsStatic() { return TRUE; }

    // Derives m_pszExeName, m_pszAppName and m_pszHelpFilePath from the executable's path.
    void SetNamesFromPath(std::string_view exePath);

    // F1: finds the help context of the window with the focus and asks the help engine for it.
    void OnHelp();
    // Asks the help engine for `data` from m_pszHelpFilePath; tells the user when it cannot start.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // An icon of the program's resources at the standard large size; null when there is none.
    HICON LoadIcon(UINT nIDResource) const;

    // Entries the program adds to its main window's system menu, handed to the window system when
    // the main window is made; choosing one sends the main window WM_SYSCOMMAND with its command.
    struct SystemMenuItem {
        UINT nID;        // the system command, a multiple of 16 below 0xF000
        UINT nIDString;  // its text in the string table
    };
    std::vector<SystemMenuItem> m_systemMenuItems;

    std::string m_pszExeName;
    std::string m_pszAppName;
    std::string m_pszHelpFilePath;
    CWnd* m_pMainWnd = nullptr;
    // While a message box shows one of the framework's strings: HID_BASE_PROMPT + its number.
    DWORD m_dwPromptContext = 0;

protected:
    DECLARE_MESSAGE_MAP()

private:
    DWORD FindHelpContext() const;
};

// The executable's base name: its file name without folders and without the extension.
std::string_view AfxExeNameFromPath(std::string_view exePath);

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// A modal message box with the application title as its caption, owned by the main window (or its
// last active pop-up), which is disabled while the box is open and has its focus back afterwards.
// No icon asked for: the exclamation icon.
int AfxMessageBox(std::string_view text, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// Turn on hosting of embedded controls; our templates hold none, so there is nothing to do.
inline void AfxEnableControlContainer() {}

// Runs the program: derives the names from `exePath`, then InitApplication and InitInstance;
// returns the exit status.
int AfxWinMain(std::string_view exePath);
