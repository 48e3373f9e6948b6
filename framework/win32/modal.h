#pragma once
// Modal loops and message boxes. The loop runs the platform's dialog manager (IsDialogMessageW),
// so Tab, Enter, Escape and the default button behave as in every Windows dialog; F1 in a dialog
// of ours, or in a box one of them owns, asks that dialog for help.

#include <string_view>

#include "framework/afxdefs.h"

namespace win32 {

// Runs until EndModalLoop for the dialog; -1 when it is no dialog of ours, is destroyed meanwhile
// or the program is asked to quit.
int RunModalLoop(HWND hwnd);
void EndModalLoop(HWND hwnd, int result);

// MessageBoxW, with F1 routed as in the loop.
int ShowMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type);

}  // namespace win32
