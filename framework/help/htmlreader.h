#pragma once
// Reads the help document's HTML into the document model, without trusting it: any bytes give a
// document, in time and memory linear in their length, and nothing is read past their end.
//
// What it understands: h1–h6, p, ul, ol, li, table, tr, th, td, b/strong, i/em, code, sup, sub,
// span with a class, br, <a href="#name"> (a link inside the document), <a name="name"> and any
// element's id (an anchor), the title, the named and numeric character references a help text
// uses. Other elements count for their content only; style, script and comments are skipped.
// Links that lead out of the document (another file, a program, a network address) are kept as
// their text alone. Broken input is read as a browser would read it where that is cheap: an
// element left open ends with its block, a misplaced cell or item gets the table or list it needs,
// an unknown entity stays as written, an invalid UTF-8 byte becomes U+FFFD; a tag, comment or
// quoted attribute that never ends ends the document there.
//
// The platform filter. The help says some things differently on each platform it is shown on. An
// element with the attribute data-platform, a list of platform names separated by spaces:
//     <span data-platform="win32">…</span><span data-platform="linux web">…</span>
// is kept, with everything inside it, only on the platforms it names (win32: the Win32 edition;
// linux: the Qt edition; web: the page); elsewhere it is read as if it were not there, up to its
// end tag, which it must have. Elements without the attribute are kept everywhere.

#include <string_view>

#include "framework/help/document.h"

namespace helpdoc {

enum class Platform : unsigned {
    kWin32 = 1u << 0,
    kLinux = 1u << 1,
    kWeb = 1u << 2,
    kAny = kWin32 | kLinux | kWeb,  // keeps every element marked for any platform: for checks
};

// The platform this build shows its help on.
#if defined(_WIN32)
inline constexpr Platform kThisPlatform = Platform::kWin32;
#elif defined(__EMSCRIPTEN__)
inline constexpr Platform kThisPlatform = Platform::kWeb;
#else
inline constexpr Platform kThisPlatform = Platform::kLinux;
#endif

// The document as it shows on `platform`.
Document ReadHtml(std::string_view html, Platform platform);

}  // namespace helpdoc
