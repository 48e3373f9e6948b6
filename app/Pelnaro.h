#pragma once
// The application object: runs the main window as a modal dialog and ends when it closes.

#include "framework/afxwin.h"

class CPelnaroApp : public CWinApp {
public:
    CPelnaroApp();

    BOOL InitInstance() override;
    // 0, or 1 when the main window could not be opened.
    int ExitInstance() override;

    // The RF toolbox opens with the main window (the program's --toolbox option).
    bool m_bToolboxAtStart = false;

    DECLARE_MESSAGE_MAP()

private:
    int m_exitStatus = 0;
};

extern CPelnaroApp theApp;
