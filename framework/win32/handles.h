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

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <typename Object>  // HFONT, HBRUSH, HBITMAP, ...
using ScopedGdiObject = std::unique_ptr<std::remove_pointer_t<Object>, GdiObjectDeleter>;
using ScopedFont = ScopedGdiObject<HFONT>;

struct HookDeleter {
    void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};
using ScopedHook = std::unique_ptr<std::remove_pointer_t<HHOOK>, HookDeleter>;

struct ComReleaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface>
using ComPtr = std::unique_ptr<Interface, ComReleaser>;

// A kernel object (a file). The platform's two ways of saying "none", null and
// INVALID_HANDLE_VALUE, both hold nothing.
class ScopedHandle {
public:
    explicit ScopedHandle(HANDLE handle)
        : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~ScopedHandle() {
        if (m_handle != nullptr) {
            CloseHandle(m_handle);
        }
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    HANDLE get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    HANDLE m_handle;
};

}  // namespace win32
