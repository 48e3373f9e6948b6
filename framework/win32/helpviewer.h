#pragma once
// The help document in a viewer window of the program's own: a read-only text view of the HTML
// file beside the program (see helptext.h), opened at a topic.

#include <string_view>

#include "framework/afxdefs.h"

namespace win32 {

// Shows the document at `helpFile` (UTF-8, either slash) at the topic of help context `context`.
// False when the document cannot be read or the window cannot be made.
bool ShowHelp(std::string_view helpFile, DWORD context);

}  // namespace win32
