#pragma once
// The application object: runs the main window as a modal dialog and ends when it closes.

#include "framework/afxwin.h"

class CPelnaroApp : public CWinApp {
public:
    CPelnaroApp();

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CPelnaroApp theApp;
