#include "framework/win32/textmeasure.h"

#include <uxtheme.h>
// The theme's part and state numbers, after its functions.
#include <vssym32.h>

#include <algorithm>
#include <string>

namespace win32 {
namespace {

// The classic look starts a group box's title this far in from the frame's left end and keeps it
// as far from the right end.
constexpr int kGroupTitleIndent = 7;

std::wstring TextOf(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(std::max(GetWindowTextLengthW(hwnd), 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        std::max(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size())), 0)));
    return text;
}

// A device context of the control with its font selected, for measuring.
class FontContext {
public:
    explicit FontContext(HWND hwnd) : m_hwnd(hwnd), m_dc(GetDC(hwnd)) {
        if (auto* font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0))) {
            m_old = SelectObject(m_dc, font);
        }
    }
    ~FontContext() {
        if (m_old != nullptr) {
            SelectObject(m_dc, m_old);
        }
        ReleaseDC(m_hwnd, m_dc);
    }
    FontContext(const FontContext&) = delete;
    FontContext& operator=(const FontContext&) = delete;

    HDC dc() const { return m_dc; }
    int LineHeight() const {
        TEXTMETRICW metrics{};
        GetTextMetricsW(m_dc, &metrics);
        return metrics.tmHeight;
    }

private:
    HWND m_hwnd;
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

// Where a push button puts its text: inside the theme's frame when the button is drawn themed,
// else inside the default button's frame line (any push button has one while it has the focus)
// and the raised edge within it.
RECT ButtonRoom(HWND button, HDC dc, const RECT& client) {
    if (HTHEME theme = OpenThemeData(button, L"BUTTON")) {
        RECT content = client;
        GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, PBS_DEFAULTED, &client, &content);
        CloseThemeData(theme);
        return content;
    }
    RECT room = client;
    InflateRect(&room, -(GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXEDGE)),
                -(GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYEDGE)));
    return room;
}

SIZE Lack(const RECT& needed, const RECT& room) {
    return {std::max(0L, (needed.right - needed.left) - (room.right - room.left)),
            std::max(0L, (needed.bottom - needed.top) - (room.bottom - room.top))};
}

}  // namespace

SIZE TextShortfall(const Control& control, bool breakAtWidth) {
    const ControlStyle& style = control.style;
    RECT client{};
    GetClientRect(control.hwnd, &client);
    if (style.kind == ControlKind::DatePicker) {
        // The picker lays out its own date beside its drop-down button, on one line.
        SIZE ideal{};
        if (SendMessageW(control.hwnd, DTM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) ==
            0) {
            return {};
        }
        return {std::max(0L, ideal.cx - client.right), 0};
    }
    const bool pushButton = style.IsPushButton();
    if (!pushButton && style.kind != ControlKind::StaticText &&
        style.kind != ControlKind::GroupBox) {
        return {};  // the fields scroll their text; an icon has none
    }
    const std::wstring text = TextOf(control.hwnd);
    if (text.empty()) {
        return {};
    }
    const FontContext context(control.hwnd);
    RECT room = client;
    UINT format = DT_CALCRECT | DT_EXPANDTABS | (breakAtWidth ? DT_WORDBREAK : 0u);
    if (pushButton) {
        room = ButtonRoom(control.hwnd, context.dc(), client);
        format |= breakAtWidth ? 0u : DT_SINGLELINE;
    } else if (style.kind == ControlKind::GroupBox) {
        room.left += kGroupTitleIndent;
        room.right -= kGroupTitleIndent;
        room.bottom = room.top + context.LineHeight();
        format |= DT_SINGLELINE;
    } else {
        format |= style.noPrefix ? DT_NOPREFIX : 0u;
    }
    RECT needed = room;
    needed.bottom = needed.top;
    if (room.right <= room.left) {
        needed.right = needed.left + 1;
    }
    DrawTextW(context.dc(), text.c_str(), static_cast<int>(text.size()), &needed, format);
    return Lack(needed, room);
}

}  // namespace win32
