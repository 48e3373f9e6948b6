#include "framework/win32/accessiblenames.h"

#include <oleacc.h>

#include "framework/win32/handles.h"
#include "framework/win32/utf16.h"

namespace win32 {
namespace {

// Made once, on the first name given; null where there is none.
IAccPropServices* Store() {
    static const ComPtr<IAccPropServices> services = [] {
        IAccPropServices* created = nullptr;
        // Needs COM initialized on the calling thread; a failure is kept too, so later calls set
        // no names.
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&created)))) {
            created = nullptr;
        }
        return ComPtr<IAccPropServices>(created);
    }();
    return services.get();
}

// The name in the store; false where there is no store.
bool StoreName(HWND control, std::string_view name) {
    IAccPropServices* names = Store();
    if (names == nullptr) {
        return false;
    }
    const std::wstring wide = Wide(name);
    names->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                          wide.c_str());
    return true;
}

// UI Automation's LiveSetting property, which the name store carries for a window's client.
constexpr GUID kLiveSetting = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;  // said when the reader is done with what it says now

}  // namespace

void MarkLive(HWND control) {
    if (IAccPropServices* store = Store()) {
        VARIANT polite{};
        polite.vt = VT_I4;
        polite.lVal = kPolite;
        store->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kLiveSetting,
                           polite);
    }
}

void TellLiveText(HWND control) {
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, control, OBJID_CLIENT, CHILDID_SELF);
}

void NameForScreenReaders(HWND control, std::string_view name, std::string_view text) {
    if (!name.empty() && name != text) {
        StoreName(control, name);
    }
}

void Rename(HWND control, std::string_view name) {
    if (StoreName(control, name)) {
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    }
}

}  // namespace win32
