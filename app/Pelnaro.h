#pragma once
// The application object: runs the main window as a modal dialog and ends when it closes.

#include <string_view>

#include "framework/afxwin.h"

// Told where the window's face has no Chinese characters: the window opens all the same.
inline constexpr std::string_view kNoChineseFontHint =
    "no font with Chinese characters is installed, so the window's texts show as empty boxes; "
    "install one, for example: apt install fonts-noto-cjk";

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
