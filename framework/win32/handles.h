#pragma once
// Every handle of the platform that the window system makes is owned by one of these, so that
// nothing leaks on an early return.

#include <memory>
#include <type_traits>

#include "framework/afxdefs.h"
// IUnknown, which the lean <windows.h> leaves out.
#include <unknwn.h>

namespace win32 {

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using ScopedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct HookDeleter {
    void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};
using ScopedHook = std::unique_ptr<std::remove_pointer_t<HHOOK>, HookDeleter>;

struct ComReleaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface>
using ComPtr = std::unique_ptr<Interface, ComReleaser>;

}  // namespace win32
