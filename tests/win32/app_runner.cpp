/*
 * Runs the program's main dialog on the Win32 window system for tests that see only neutral types.
 * Start must come first: it creates the window system that RecordHelp dereferences and registers
 * the resources MainTabStops reads.
 */
#include "tests/win32/app_runner.h"

#include <memory>
#include <utility>

#include "app/Pelnaro.h"
#include "dialogs/PelnaroDlg.h"
#include "framework/resources.h"
#include "framework/win32/win32windowsystem.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"

namespace app_runner {
namespace {

std::unique_ptr<Win32WindowSystem> g_ws;
std::vector<HelpRequest> g_help;

}  // namespace

void Start(const std::string& exePath) {
    g_ws = std::make_unique<Win32WindowSystem>();
    AfxSetResourceTable(&PelnaroResources());
    theApp.SetNamesFromPath(exePath);
    // The about box's entry, as start-up adds it.
    theApp.m_systemMenuItems = {{static_cast<UINT>(IDM_ABOUTBOX), static_cast<UINT>(IDS_ABOUTBOX)}};
}

void Stop() {
    // The help hook goes with the window system, but requests already recorded stay in g_help
    // until taken.
    g_ws.reset();
}

int RunMainWindow() {
    CPelnaroDlg dlg;
    theApp.m_pMainWnd = &dlg;
    const auto result = dlg.DoModal();
    // The dialog lives on this stack frame, so the application's pointer must not outlast it.
    theApp.m_pMainWnd = nullptr;
    return static_cast<int>(result);
}

void RecordHelp(bool on) {
    if (!on) {
        g_ws->helpHook = nullptr;
        return;
    }
    g_ws->helpHook = [](HWND, const std::string& file, UINT, DWORD_PTR data) {
        g_help.push_back({file, static_cast<unsigned long>(data)});
        return true;
    };
}

std::vector<HelpRequest> TakeHelpRequests() {
    // Leaves the list empty, so a second call returns only requests recorded since the first.
    return std::exchange(g_help, {});
}

std::vector<int> MainTabStops() {
    std::vector<int> ids;
    for (const DIALOGITEMTEMPLATE& item : AfxFindDialogTemplate(IDD_PELNARO_DIALOG)->items) {
        if ((item.style & WS_TABSTOP) != 0) {
            ids.push_back(item.id);
        }
    }
    return ids;
}

}  // namespace app_runner
