#pragma once
// The program's side of the Win32 window tests, in neutral types: the test's own translation
// units include <windows.h> and so cannot include the framework (see framework/win32/native.h).

#include <string>
#include <vector>

namespace app_runner {

struct HelpRequest {
    std::string file;
    unsigned long context = 0;
};

// Makes the Win32 window system the framework's, registers Pelnaro's resources and names the
// application after `exePath` (UTF-8, '/' between folders).
void Start(const std::string& exePath);
void Stop();

// Runs Pelnaro's main window as start-up does (the main window of the application object) and
// returns DoModal's end code.
int RunMainWindow();

// When on, help requests are recorded instead of reaching the help viewer.
void RecordHelp(bool on);
std::vector<HelpRequest> TakeHelpRequests();

// The main window's tab stops in template order, by control number.
std::vector<int> MainTabStops();

}  // namespace app_runner
