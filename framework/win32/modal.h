#pragma once
// Modal loops and message boxes. Every key pressed in a dialog of ours, or in a message box one of
// them owns, goes to that dialog's framework window first (WM_KEYDOWN), which decides Tab, Enter,
// Escape and F1; what it leaves alone is the control's, and the platform's dialog manager keeps
// only the rest (the arrow keys between controls, mnemonics).

#include <string_view>

#include "framework/afxdefs.h"

namespace win32 {

// The MOD_* bits of the modifier keys held now, as the framework takes them with a key.
UINT HeldModifiers();

// Runs until EndModalLoop for the dialog; -1 when it is no dialog of ours, is destroyed meanwhile
// or the program is asked to quit.
int RunModalLoop(HWND hwnd);
void EndModalLoop(HWND hwnd, int result);
// One message of the thread's queue, handled as the modal loop handles it.
void HandleMessage(MSG& msg);

// MessageBoxW, with the keys in it offered to the owner first.
int ShowMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type);

}  // namespace win32
