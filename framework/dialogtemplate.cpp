/*
 * Turns a dialog template's numbers and style words into pixels, plain fields and a list of font
 * faces. AfxControlStyle picks a decoder by the item's class name, then adds the window bits
 * common to all classes; a class or type it does not recognise keeps the kind Unknown.
 * AfxDefaultCommandId builds on that decoding, and AfxDialogFace on AfxWindowFrame. Nothing here
 * keeps state between calls.
 */
#include "framework/dialogtemplate.h"

#include <algorithm>
#include <limits>

// The product is taken in long long, where two ints cannot overflow. Adding half the divisor
// before dividing rounds to nearest, and negative products are rounded as positives and negated,
// as division truncates toward zero: 7 * 6 / 4 is (42 + 2) / 4 = 11, and -7 * 6 / 4 is -11. A
// result of -1 can also be a true value, so it does not prove a failure.
int AfxMulDiv(int value, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    long long product = static_cast<long long>(value) * numerator;
    long long divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const long long half = divisor / 2;
    const long long rounded =
        product >= 0 ? (product + half) / divisor : -((-product + half) / divisor);
    if (rounded > std::numeric_limits<int>::max() || rounded < std::numeric_limits<int>::min()) {
        return -1;
    }
    return static_cast<int>(rounded);
}

// Dividing by 26 gives twice the average of the 52 letters, and the + 1 before halving rounds it.
// A width of 338 gives 13, then 14 / 2 = 7; a width of 337 gives 12, then 13 / 2 = 6.
DialogUnits AfxDialogUnits(int lettersWidth, int charHeight) {
    return {(lettersWidth / 26 + 1) / 2, charHeight};
}

// With a line of 16 and a closed box of 24, a dropped height of 100 leaves a list of 76; a dropped
// height of 30 would leave only 6, so the list gets 16.
int AfxComboListHeight(int droppedHeight, int closedHeight, int lineHeight) {
    return std::max(lineHeight, droppedHeight - closedHeight);
}

bool AfxIsClassName(std::string_view cls, std::string_view name) {
    // The four-iterator form also compares lengths, so a prefix such as "Edit" does not match
    // "EditBox". Only A to Z are folded, whatever the locale.
    return std::equal(cls.begin(), cls.end(), name.begin(), name.end(), [](char a, char b) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(a) == lower(b);
    });
}

namespace {

TextAlign AlignOf(DWORD centerBit, DWORD rightBit, DWORD style) {
    if ((style & rightBit) != 0) {
        return TextAlign::Right;
    }
    return (style & centerBit) != 0 ? TextAlign::Center : TextAlign::Left;
}

void DecodeButton(DWORD style, ControlStyle& out) {
    // The button type is a number in the masked bits, not a set of flags, so it is compared whole.
    // A group box returns early and never gets multiLine.
    switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
            out.kind = ControlKind::PushButton;
            break;
        case BS_DEFPUSHBUTTON:
            out.kind = ControlKind::DefaultPushButton;
            break;
        case BS_GROUPBOX:
            out.kind = ControlKind::GroupBox;
            return;
        default:
            return;  // check boxes, radio buttons: not offered
    }
    out.multiLine = (style & BS_MULTILINE) != 0;
}

void DecodeEdit(DWORD style, ControlStyle& out) {
    out.multiLine = (style & ES_MULTILINE) != 0;
    out.kind = out.multiLine ? ControlKind::MultiLineEdit : ControlKind::Edit;
    // Wrapping and wantReturn need ES_MULTILINE; on a one-line edit their style bits are ignored.
    out.wordWrap = out.multiLine && (style & ES_AUTOHSCROLL) == 0;
    out.wantReturn = out.multiLine && (style & ES_WANTRETURN) != 0;
    // ES_CENTER and ES_RIGHT together read as ES_RIGHT.
    out.align = AlignOf(ES_CENTER, ES_RIGHT, style);
    out.readOnly = (style & ES_READONLY) != 0;
    out.border = (style & WS_BORDER) != 0;
}

void DecodeStatic(DWORD style, ControlStyle& out) {
    switch (style & SS_TYPEMASK) {
        case SS_LEFT:
            out.align = TextAlign::Left;
            out.wordWrap = true;
            break;
        case SS_CENTER:
            out.align = TextAlign::Center;
            out.wordWrap = true;
            break;
        case SS_RIGHT:
            out.align = TextAlign::Right;
            out.wordWrap = true;
            break;
        case SS_LEFTNOWORDWRAP:
            out.align = TextAlign::Left;
            break;
        // Returns before the shared lines below, which would turn the kind into StaticText.
        case SS_ICON:
            out.kind = ControlKind::IconStatic;
            return;
        default:
            return;  // frames, lines, bitmaps: not offered
    }
    out.kind = ControlKind::StaticText;
    out.noPrefix = (style & SS_NOPREFIX) != 0;
}

}  // namespace

ControlStyle AfxControlStyle(const DIALOGITEMTEMPLATE& item) {
    ControlStyle out;
    const DWORD style = item.style;
    if (AfxIsClassName(item.cls, "Button")) {
        DecodeButton(style, out);
    } else if (AfxIsClassName(item.cls, "Edit")) {
        DecodeEdit(style, out);
    } else if (AfxIsClassName(item.cls, "Static")) {
        DecodeStatic(style, out);
    } else if (AfxIsClassName(item.cls, "SysDateTimePick32")) {
        out.kind = ControlKind::DatePicker;
        out.align = (style & DTS_RIGHTALIGN) != 0 ? TextAlign::Right : TextAlign::Left;
    } else if (AfxIsClassName(item.cls, "ComboBox")) {
        // CBS_SIMPLE (a list always shown) is not offered.
        if ((style & AFX_CBS_TYPEMASK) == CBS_DROPDOWNLIST) {
            out.kind = ControlKind::DropDownList;
        } else if ((style & AFX_CBS_TYPEMASK) == CBS_DROPDOWN) {
            out.kind = ControlKind::DropDownCombo;
        }
    }
    // Set for Unknown controls as well, so `kind` alone tells whether the control was recognised.
    out.tabStop = (style & WS_TABSTOP) != 0;
    out.group = (style & WS_GROUP) != 0;
    out.visible = (style & WS_VISIBLE) != 0;
    out.disabled = (style & WS_DISABLED) != 0;
    return out;
}

// A hidden or disabled default button still counts here; Enter checks the control's state itself
// before it sends the command.
int AfxDefaultCommandId(const DIALOGTEMPLATE& tmpl) {
    for (const DIALOGITEMTEMPLATE& item : tmpl.items) {
        if (AfxControlStyle(item).kind == ControlKind::DefaultPushButton) {
            return item.id;
        }
    }
    return IDOK;
}

WindowFrame AfxWindowFrame(const DIALOGTEMPLATE& tmpl) {
    WindowFrame frame;
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so both must be set; a test against
    // zero would take a plain border for a title bar.
    frame.caption = (tmpl.style & WS_CAPTION) == WS_CAPTION;
    frame.systemMenu = (tmpl.style & WS_SYSMENU) != 0;
    // On a top-level window these two bits are the title bar's boxes, which need the window menu.
    const bool boxes = frame.caption && frame.systemMenu;
    frame.minimizeBox = boxes && (tmpl.style & WS_MINIMIZEBOX) != 0;
    frame.maximizeBox = boxes && (tmpl.style & WS_MAXIMIZEBOX) != 0;
    frame.resizable = (tmpl.style & WS_THICKFRAME) != 0;
    frame.appWindow = (tmpl.exStyle & WS_EX_APPWINDOW) != 0;
    frame.setFont = (tmpl.style & DS_SETFONT) != 0;
    return frame;
}

// The array is static, so the returned span stays valid after the call.
std::span<const std::string_view> AfxChineseFaces() {
    // The template's "宋体" is SimSun; AR PL UMing is the Ming face Debian's set-up installs.
    static constexpr std::string_view kFaces[] = {"SimSun",
                                                  "NSimSun",
                                                  "AR PL UMing CN",
                                                  "AR PL SungtiL GB",
                                                  "Noto Serif CJK SC",
                                                  "Source Han Serif SC",
                                                  "Noto Sans CJK SC",
                                                  "WenQuanYi Zen Hei",
                                                  "WenQuanYi Micro Hei",
                                                  "AR PL UKai CN",
                                                  "Droid Sans Fallback"};
    return kFaces;
}

// The list holds views, so the characters of the template's face name must outlive the result. An
// empty face name is left out, but the point size still counts with DS_SETFONT; a negative size
// becomes 0.
DialogFace AfxDialogFace(const DIALOGTEMPLATE& tmpl) {
    DialogFace face;
    const bool setFont = AfxWindowFrame(tmpl).setFont;
    if (setFont && !tmpl.faceName.empty()) {
        face.families.push_back(tmpl.faceName);
    }
    const auto chinese = AfxChineseFaces();
    face.families.insert(face.families.end(), chinese.begin(), chinese.end());
    face.pointSize = setFont ? std::max(tmpl.pointSize, 0) : 0;
    return face;
}
