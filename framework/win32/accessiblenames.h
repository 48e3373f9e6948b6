#pragma once
// What a screen reader calls a control, where its text alone would not tell it apart ("dB" three
// times): the platform's store of names (IAccPropServices) answers for the control.

#include <string_view>

#include "framework/afxdefs.h"

namespace win32 {

// Gives the control `name` where it differs from its `text` (UTF-8). Where the platform has no
// store of names, the screen reader keeps the control's text.
void NameForScreenReaders(HWND control, std::string_view name, std::string_view text);
// Gives the control `name` from now on, and tells the screen reader that it changed.
void Rename(HWND control, std::string_view name);
// Makes the control a live region: a screen reader says its new texts as they come, once told
// of each (TellLiveText).
void MarkLive(HWND control);
void TellLiveText(HWND control);

}  // namespace win32
