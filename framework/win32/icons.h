#pragma once
// The program's icons come as the bytes of .ico files (its resources), not as resources of the
// executable: they are made into platform icons here.

#include <span>

#include "framework/win32/handles.h"

namespace win32 {

// The image of an .ico file nearest to the standard large icon size, as a platform icon; null when
// the bytes hold no usable image.
ScopedIcon IconFromFile(std::span<const unsigned char> ico);

// The icon of those bytes, made on the first call and kept while the program runs: the framework
// draws it and never destroys it. Null as IconFromFile.
HICON SharedIcon(std::span<const unsigned char> ico);

}  // namespace win32
