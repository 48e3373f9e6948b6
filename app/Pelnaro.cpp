#include "app/Pelnaro.h"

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
    CPelnaroDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    return FALSE;
}
