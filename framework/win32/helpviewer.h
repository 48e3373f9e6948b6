#pragma once
// The help document in a viewer window of the program's own: a read-only rich-edit control
// holding the document as the help library reads it for Win32 (framework/help), opened at a topic.

#include <string_view>

#include "framework/afxdefs.h"

namespace win32 {

// Shows the document at `helpFile` (UTF-8, either slash) at the topic of help context `context`.
// A file that cannot be shown is shown as the library's page that says why. The first opening in
// a run stands beside `owner` inside its monitor's work area; later ones where the viewer was
// last closed. False only when the viewer cannot be made.
bool ShowHelp(HWND owner, std::string_view helpFile, DWORD context);

}  // namespace win32
