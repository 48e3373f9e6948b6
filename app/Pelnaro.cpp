#include "app/Pelnaro.h"

#include <cstdio>

#include "dialogs/PelnaroDlg.h"

BEGIN_MESSAGE_MAP(CPelnaroApp, CWinApp)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

// No name: the title comes from the executable's file name at start-up.
CPelnaroApp::CPelnaroApp() : CWinApp(nullptr) {}

CPelnaroApp theApp;

// The main window is the whole program: run it, and end when it ends, whatever its end code.
BOOL CPelnaroApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    // The about box's entry, which the desktop's own window menu cannot hold.
    m_systemMenuItems = {{static_cast<UINT>(IDM_ABOUTBOX), static_cast<UINT>(IDS_ABOUTBOX)},
                         {static_cast<UINT>(IDM_TOOLBOX), static_cast<UINT>(IDS_TOOLBOX)}};
    CPelnaroDlg dlg;
    dlg.m_bOpenToolbox = m_bToolboxAtStart ? TRUE : FALSE;
    m_pMainWnd = &dlg;
    const bool opened = dlg.DoModal() != -1;
    if (!opened) {
        // Nothing was shown, so the terminal is the only place left to say why the program ends.
        std::fprintf(stderr,
                     "%s: the main window could not be opened. This program needs a graphical "
                     "display (an X11 or Wayland desktop session).\n",
                     m_pszAppName.c_str());
    }
    m_exitStatus = opened ? 0 : 1;
    return FALSE;
}

int CPelnaroApp::ExitInstance() {
    return m_exitStatus;
}
