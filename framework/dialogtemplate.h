#pragma once
// What a dialog template means, decided once for every window system: dialog units from a face's
// own metrics, the style words decoded into plain fields, and the faces a dialog's text is set in.
// A window system builds its widgets from these fields and never tests a style bit itself.

#include <span>
#include <string_view>
#include <vector>

#include "framework/afxdefs.h"
#include "framework/resources.h"

// value * numerator / denominator, rounded to the nearest integer, halves away from zero; -1 for
// a zero denominator or a result beyond int, as the classic MulDiv gives.
int AfxMulDiv(int value, int numerator, int denominator);

// The 52 Latin letters whose average width makes the horizontal dialog unit.
inline constexpr std::string_view kDialogUnitLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// A line of the face is this many vertical dialog units tall.
inline constexpr int kDialogUnitsPerLine = 8;

// Dialog units of one face, in pixels: a horizontal unit is a quarter of the face's average
// character width, a vertical unit an eighth of its character height.
struct DialogUnits {
    int baseX = 0;  // average character width
    int baseY = 0;  // character height
    int X(int units) const { return AfxMulDiv(units, baseX, 4); }
    int Y(int units) const { return AfxMulDiv(units, baseY, kDialogUnitsPerLine); }
};

// From the width of kDialogUnitLetters set in the face, in whole pixels, and the face's character
// height: the average rounded the way the classic system rounds it, ((width / 26) + 1) / 2.
DialogUnits AfxDialogUnits(int lettersWidth, int charHeight);

// --- Controls -----------------------------------------------------------------------------------

enum class ControlKind {
    Unknown,            // a class or style this framework does not offer: the dialog is not made
    PushButton,         // "Button", BS_PUSHBUTTON
    DefaultPushButton,  // "Button", BS_DEFPUSHBUTTON
    GroupBox,           // "Button", BS_GROUPBOX
    Edit,               // "Edit", one line
    MultiLineEdit,      // "Edit", ES_MULTILINE
    StaticText,         // "Static", SS_LEFT, SS_CENTER, SS_RIGHT or SS_LEFTNOWORDWRAP
    IconStatic,         // "Static", SS_ICON: the text names an icon of the resources
    DatePicker,         // "SysDateTimePick32"
    DropDownList,       // "ComboBox", CBS_DROPDOWNLIST: one of its items, chosen from a list
    DropDownCombo,      // "ComboBox", CBS_DROPDOWN: a one-line edit with a list of items to pick
};

enum class TextAlign { Left, Center, Right };

struct ControlStyle {
    ControlKind kind = ControlKind::Unknown;
    // Of the text (edit, static text); of the drop-down calendar (date picker, DTS_RIGHTALIGN).
    TextAlign align = TextAlign::Left;
    // Static text, or a multi-line edit's lines, breaking at the control's width; a multi-line
    // edit with ES_AUTOHSCROLL keeps each line whole and scrolls sideways instead.
    bool wordWrap = false;
    bool multiLine = false;   // a push button whose text wraps (BS_MULTILINE); a multi-line edit
    bool wantReturn = false;  // a multi-line edit that takes Enter itself (ES_WANTRETURN)
    bool readOnly = false;    // edit
    bool border = false;      // edit: WS_BORDER
    bool noPrefix = false;    // static text: '&' is shown, not a mnemonic (SS_NOPREFIX)
    bool tabStop = false;     // WS_TABSTOP
    bool group = false;       // WS_GROUP
    bool visible = false;     // WS_VISIBLE
    bool disabled = false;    // WS_DISABLED
    bool IsPushButton() const {
        return kind == ControlKind::PushButton || kind == ControlKind::DefaultPushButton;
    }
};

// A combo box's cy in the template is its height with the list dropped down: the list takes what
// is left below the closed box (all in pixels), and at least a line of items.
int AfxComboListHeight(int droppedHeight, int closedHeight, int lineHeight);

// Window class names are compared without regard to case, as the classic dialog manager does.
bool AfxIsClassName(std::string_view cls, std::string_view name);
ControlStyle AfxControlStyle(const DIALOGITEMTEMPLATE& item);

// The default command of the dialog, which Enter gives when no push button has the focus: the
// number of the first BS_DEFPUSHBUTTON in template order, else IDOK (with or without a control).
int AfxDefaultCommandId(const DIALOGTEMPLATE& tmpl);

// --- The dialog's own window
// ----------------------------------------------------------------------

struct WindowFrame {
    bool caption = false;      // a title bar (WS_CAPTION)
    bool systemMenu = false;   // a window menu (WS_SYSMENU); with a caption, a close box too
    bool minimizeBox = false;  // a minimize box on the title bar
    bool maximizeBox = false;  // a maximize box on the title bar
    bool resizable = false;    // WS_THICKFRAME; else the client area is fixed
    bool appWindow = false;    // a window of its own on the taskbar even when owned
    bool setFont = false;      // DS_SETFONT: the template's face and size
};

WindowFrame AfxWindowFrame(const DIALOGTEMPLATE& tmpl);

// --- Faces --------------------------------------------------------------------------------------

// The faces to ask for after the template's own, in order: the Song face under its Latin names,
// then the Song/Ming and other CJK faces a desktop is likely to have, so that no Chinese text is
// drawn as empty boxes.
std::span<const std::string_view> AfxChineseFaces();

// The font a dialog asks for: with DS_SETFONT the template's face first and its size, then
// AfxChineseFaces. A size of 0 is the window system's own.
struct DialogFace {
    std::vector<std::string_view> families;  // in the order asked for
    int pointSize = 0;
};
DialogFace AfxDialogFace(const DIALOGTEMPLATE& tmpl);
