// The dialog templates, in dialog units. Template order is creation, tab and z order: the first
// control is on top.

#include "framework/afxdefs.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"

namespace {

// The control kinds of the main window, as style words.
constexpr DWORD kControl = WS_CHILD | WS_VISIBLE;
// The default style makes this the button that Enter stands for, under standard dialog key
// handling, while the focus is in an edit field or another control that is not a push button. A
// dialog can have one such button at a time, so a second button in kMainItems must not take this
// style.
constexpr DWORD kExitButton = kControl | WS_TABSTOP | BS_DEFPUSHBUTTON;
// A push button that is not the default. It still answers Enter while it has the focus, because
// the dialog manager lends the default look to the focused push button. The toolbox's closing
// button uses this style too, with IDCANCEL, the number that Escape sends.
constexpr DWORD kCommandButton = kControl | WS_TABSTOP | BS_PUSHBUTTON;
// BS_MULTILINE lets the caption wrap. The tall buttons are 14 or 15 units wide, while a
// two-character label such as "第一" is given 17, so "清除" and "计算" have to break into one character
// per line. Without the style the caption would stay on one line and be cut off at the sides.
constexpr DWORD kTallButton = kControl | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE;
// ES_AUTOHSCROLL lets the text run past the visible width; without it the control stops accepting
// characters once the field is full, which in the narrowest fields is 45 units. ES_NUMBER must
// stay out, since it admits digits alone and would block the sign, the decimal point and the
// exponent letter that the reading rule accepts.
constexpr DWORD kNumberField = kControl | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
// WS_GROUP on a label ends the group before it, so arrow keys do not run from one block of
// controls into the next. SS_LEFT wraps at the control's width, which the 115 by 27 note about the
// 50-ohm system relies on. An "&" in such a label is taken as a mnemonic mark and not shown; write
// "&&" to show one.
constexpr DWORD kLabel = kControl | WS_GROUP | SS_LEFT;
// A frame with a title, of the Button class but never pressed. It has no WS_TABSTOP, so Tab passes
// over it, and it does not own the controls drawn inside it: they are siblings, and moving a group
// means moving each of their rows as well.
constexpr DWORD kGroupBox = kControl | BS_GROUPBOX;
// DTS_RIGHTALIGN lines the dropped calendar up with the control's right edge instead of its left.
// No format style is given, so the date appears in the short form of the user's regional settings.
constexpr DWORD kDatePicker = kControl | WS_TABSTOP | DTS_RIGHTALIGN;

// The about box's controls.
constexpr DWORD kIcon = kControl | SS_ICON;
// As kLabel, but SS_NOPREFIX shows an "&" as itself, so a product or version text can be changed
// without doubling that character.
constexpr DWORD kPlainLabel = kControl | WS_GROUP | SS_LEFT | SS_NOPREFIX;
// WS_GROUP starts a new group at the button, which closes the one begun by the label before it. As
// the about box's single tab stop it is where the focus goes by default, so Enter or the space bar
// presses it.
constexpr DWORD kOkButton = kControl | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON;

// The windows: a modal dialog frame with a caption, a window menu and the template's font.
constexpr DWORD kDialogFrame = WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// WS_VISIBLE shows the window as part of its creation. There is no WS_THICKFRAME, so the user
// cannot resize it and the fixed coordinates in the item table need no layout code.
constexpr DWORD kMainFrame = WS_POPUP | WS_VISIBLE | kDialogFrame;
// WS_VISIBLE is left out because the about box is hidden while it is being set up; running a
// dialog modally shows it once its initialisation has finished.
constexpr DWORD kAboutFrame = WS_POPUP | kDialogFrame;

// The last column is the accessible name where the visible text alone would not tell a screen
// reader's user which control this is (ten fields, repeated unit buttons, four "清除"); it is made
// from the window's own texts: the group, the label, the unit. Empty: the visible text is the name.
constexpr DIALOGITEMTEMPLATE kMainItems[] = {
    {IDOK, "Button", kExitButton, 298, 206, 50, 14, "退出", ""},
    {IDC_CALC_DB1, "Button", kCommandButton, 54, 19, 50, 14, "dB", "第一 计算 dB"},
    {IDC_EDIT_DB1, "Edit", kNumberField, 126, 18, 63, 14, "", "第一 dB"},
    {IDC_STATIC, "Static", kLabel, 198, 19, 9, 8, "dB", ""},
    {IDC_EDIT_MW1, "Edit", kNumberField, 127, 41, 61, 14, "", "第一 mW"},
    {IDC_CALC_MW1, "Button", kCommandButton, 54, 41, 50, 14, "mW", "第一 计算 mW"},
    {IDC_STATIC, "Static", kLabel, 198, 45, 9, 8, "mW", ""},
    {IDC_CALC_DB2, "Button", kCommandButton, 55, 89, 50, 14, "dB", "第二 计算 dB"},
    {IDC_EDIT_DB2, "Edit", kNumberField, 127, 87, 62, 14, "", "第二 dB"},
    {IDC_STATIC, "Static", kLabel, 201, 89, 9, 8, "dB", ""},
    {IDC_EDIT_VOLT2, "Edit", kNumberField, 129, 111, 60, 14, "", "第二 V"},
    {IDC_CALC_VOLT2, "Button", kCommandButton, 55, 111, 50, 14, "V", "第二 计算 V"},
    {IDC_STATIC, "Static", kLabel, 201, 117, 8, 8, "V", ""},
    {IDC_EDIT_VOLT3, "Edit", kNumberField, 129, 157, 59, 14, "", "第三 V"},
    {IDC_CALC_VOLT3, "Button", kCommandButton, 55, 157, 50, 14, "V", "第三 计算 V"},
    {IDC_STATIC, "Static", kLabel, 199, 161, 8, 8, "V", ""},
    {IDC_EDIT_MW3, "Edit", kNumberField, 129, 181, 59, 14, "", "第三 mW"},
    {IDC_CALC_MW3, "Button", kCommandButton, 55, 181, 50, 14, "mW", "第三 计算 mW"},
    {IDC_STATIC, "Static", kLabel, 197, 185, 9, 8, "mW", ""},
    {IDC_STATIC, "Button", kGroupBox, 52, 2, 163, 59, "已知dB、mW互求，使用只需输入数据再单击", ""},
    {IDC_STATIC, "Button", kGroupBox, 51, 71, 163, 58, "已知dB、V互求，使用只需输入数据再单击", ""},
    {IDC_STATIC, "Button", kGroupBox, 51, 142, 163, 59, "已知V、mW互求，使用只需输入数据再单击",
     ""},
    {IDC_STATIC, "Static", kLabel, 7, 29, 17, 8, "第一", ""},
    {IDC_STATIC, "Static", kLabel, 7, 95, 17, 8, "第二", ""},
    {IDC_STATIC, "Static", kLabel, 7, 166, 17, 8, "第三", ""},
    {IDC_STATIC, "Static", kLabel, 226, 7, 115, 27,
     "说明：此软件电压转换只适用于50欧母负载系统，dB、mW之间转换不受限制。", ""},
    {IDC_DATE, "SysDateTimePick32", kDatePicker, 227, 54, 100, 15, "DateTimePicker1", "当前日期"},
    {IDC_STATIC, "Static", kLabel, 227, 43, 41, 8, "当前日期：", ""},
    {IDC_STATIC, "Static", kLabel, 227, 73, 97, 8, "（动态显示请点击黑三角）", ""},
    {IDC_CLEAR1, "Button", kTallButton, 34, 6, 15, 55, "清除", "第一 清除"},
    {IDC_CLEAR2, "Button", kTallButton, 34, 75, 15, 55, "清除", "第二 清除"},
    {IDC_CLEAR3, "Button", kTallButton, 33, 146, 15, 55, "清除", "第三 清除"},
    {IDC_STATIC, "Button", kGroupBox, 223, 97, 125, 104, "VCO相位噪声计算", ""},
    {IDC_STATIC, "Static", kLabel, 233, 115, 25, 8, "主峰值", ""},
    {IDC_STATIC, "Static", kLabel, 234, 137, 25, 8, "跨度值", ""},
    {IDC_STATIC, "Static", kLabel, 234, 159, 25, 8, "偏移值", ""},
    {IDC_STATIC, "Static", kLabel, 235, 182, 25, 8, "相噪值", ""},
    {IDC_EDIT_PEAK, "Edit", kNumberField, 262, 112, 46, 14, "", "主峰值 dB"},
    {IDC_EDIT_SPAN, "Edit", kNumberField, 262, 133, 46, 14, "", "跨度值 Hz"},
    {IDC_EDIT_OFFSET, "Edit", kNumberField, 263, 156, 45, 14, "", "偏移值 dB"},
    {IDC_EDIT_PN, "Edit", kNumberField, 263, 180, 45, 14, "", "相噪值 dBc/Hz"},
    {IDC_STATIC, "Static", kLabel, 308, 115, 9, 8, "dB", ""},
    {IDC_STATIC, "Static", kLabel, 309, 137, 9, 8, "Hz", ""},
    {IDC_STATIC, "Static", kLabel, 309, 159, 9, 8, "dB", ""},
    {IDC_STATIC, "Static", kLabel, 308, 183, 25, 8, "dBc/Hz", ""},
    {IDC_CLEAR_PN, "Button", kTallButton, 334, 110, 14, 40, "清除", "VCO相位噪声 清除"},
    {IDC_CALC_PN, "Button", kTallButton, 334, 155, 14, 39, "计算", "VCO相位噪声 计算"},
    {IDC_STATIC, "Static", kLabel, 199, 212, 37, 8, "当前时间:", ""},
    {IDC_TIME, "Static", kLabel, 242, 212, 49, 8, "Current time", "当前时间"},
};

// The icon control's text is not shown: "128" is the decimal number of the icon to load, so it
// must change together with IDR_MAINFRAME. Since that text would mean nothing when read aloud, the
// row gives an accessible name. An SS_ICON control takes its size from the icon, so the 20 by 20
// here does not scale it. The button ends at 178 + 50 = 228, which leaves a margin of 7 in the
// 235-unit window.
constexpr DIALOGITEMTEMPLATE kAboutItems[] = {
    {IDC_STATIC, "Static", kIcon, 11, 17, 20, 20, "128", "Pelnaro"},  // icon IDR_MAINFRAME
    {IDC_STATIC, "Static", kPlainLabel, 40, 10, 119, 8, "Pelnaro 1.0 版", ""},
    {IDOK, "Button", kOkButton, 178, 7, 50, 14, "确定", ""},
};

// The RF toolbox's controls.
constexpr DWORD kResultField = kNumberField | ES_READONLY;
// A list keeps each of its lines whole, one entry a line, however narrow it is.
constexpr DWORD kListField = kControl | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_LEFT |
                             ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN;
// CBS_DROPDOWNLIST allows a choice from the list and no typing. CBS_SORT is left out, so entries
// keep the order in which they are added and an index can stand for an entry. The height in a row
// covers the opened list as well as the closed box: 140 for the units, 60 for the detectors.
// WS_VSCROLL keeps entries reachable when the list is longer than that.
constexpr DWORD kChoiceList = kControl | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// Unlike kChoiceList, this one has an edit part, so an impedance that is not in the list can be
// typed. CBS_AUTOHSCROLL does for that part what ES_AUTOHSCROLL does for a number field: without
// it, typing stops at the visible width. The row's height again includes the opened list.
constexpr DWORD kValueCombo = kControl | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
// The text is empty in the template and filled in while the window runs. SS_NOPREFIX keeps an "&"
// in such a message visible. SS_LEFT wraps, and a line takes 8 units, so the row's height sets how
// much can be read: 8 for one line in the power sum group, 16 for two, 24 for three in the jitter
// group. Anything longer is cut off.
constexpr DWORD kStatus = kControl | SS_LEFT | SS_NOPREFIX;
// The same style bits as kAboutFrame, but for a modeless window. Creating one does not show it
// when WS_VISIBLE is missing, so whoever creates the toolbox must also show it.
constexpr DWORD kToolboxFrame = WS_POPUP | kDialogFrame;

// Group by group in reading order, each group's fields before its results; the results are
// read-only fields so that their text can be selected and copied, each wide enough for the
// longest text a result is written as ("-1.23457e+300") in every face. Three columns of groups
// above the jitter group's wide row: wide rather than tall, so that the window fits the height of a
// laptop's screen (768 pixels) in the wider Chinese faces too.
constexpr DIALOGITEMTEMPLATE kToolboxItems[] = {
    {IDC_STATIC, "Button", kGroupBox, 7, 4, 180, 176, "电平换算", ""},
    {IDC_STATIC, "Static", kLabel, 14, 20, 22, 8, "数值", ""},
    {IDC_LEVEL_VALUE, "Edit", kNumberField, 38, 18, 70, 14, "", "电平换算 数值"},
    {IDC_LEVEL_UNIT, "ComboBox", kChoiceList, 112, 18, 52, 140, "", "电平换算 单位"},
    {IDC_STATIC, "Static", kLabel, 14, 38, 22, 8, "阻抗", ""},
    {IDC_LEVEL_OHMS, "ComboBox", kValueCombo, 38, 36, 70, 60, "", "电平换算 阻抗 Ω"},
    {IDC_STATIC, "Static", kLabel, 112, 38, 10, 8, "Ω", ""},
    {IDC_STATIC, "Static", kLabel, 14, 60, 16, 8, "W", ""},
    {IDC_LEVEL_RESULT, "Edit", kResultField, 32, 58, 60, 14, "", "电平换算 W"},
    {IDC_STATIC, "Static", kLabel, 14, 76, 16, 8, "mW", ""},
    {IDC_LEVEL_RESULT + 1, "Edit", kResultField, 32, 74, 60, 14, "", "电平换算 mW"},
    {IDC_STATIC, "Static", kLabel, 14, 92, 16, 8, "µW", ""},
    {IDC_LEVEL_RESULT + 2, "Edit", kResultField, 32, 90, 60, 14, "", "电平换算 µW"},
    {IDC_STATIC, "Static", kLabel, 14, 108, 16, 8, "nW", ""},
    {IDC_LEVEL_RESULT + 3, "Edit", kResultField, 32, 106, 60, 14, "", "电平换算 nW"},
    {IDC_STATIC, "Static", kLabel, 14, 124, 16, 8, "dBm", ""},
    {IDC_LEVEL_RESULT + 4, "Edit", kResultField, 32, 122, 60, 14, "", "电平换算 dBm"},
    {IDC_STATIC, "Static", kLabel, 14, 140, 16, 8, "dBW", ""},
    {IDC_LEVEL_RESULT + 5, "Edit", kResultField, 32, 138, 60, 14, "", "电平换算 dBW"},
    {IDC_STATIC, "Static", kLabel, 96, 60, 22, 8, "dBµV", ""},
    {IDC_LEVEL_RESULT + 6, "Edit", kResultField, 120, 58, 60, 14, "", "电平换算 dBµV"},
    {IDC_STATIC, "Static", kLabel, 96, 76, 22, 8, "dBmV", ""},
    {IDC_LEVEL_RESULT + 7, "Edit", kResultField, 120, 74, 60, 14, "", "电平换算 dBmV"},
    {IDC_STATIC, "Static", kLabel, 96, 92, 22, 8, "dBV", ""},
    {IDC_LEVEL_RESULT + 8, "Edit", kResultField, 120, 90, 60, 14, "", "电平换算 dBV"},
    {IDC_STATIC, "Static", kLabel, 96, 108, 22, 8, "Vrms", ""},
    {IDC_LEVEL_RESULT + 9, "Edit", kResultField, 120, 106, 60, 14, "", "电平换算 Vrms"},
    {IDC_STATIC, "Static", kLabel, 96, 124, 22, 8, "Vpk", ""},
    {IDC_LEVEL_RESULT + 10, "Edit", kResultField, 120, 122, 60, 14, "", "电平换算 Vpk"},
    {IDC_STATIC, "Static", kLabel, 96, 140, 22, 8, "Vpp", ""},
    {IDC_LEVEL_RESULT + 11, "Edit", kResultField, 120, 138, 60, 14, "", "电平换算 Vpp"},
    {IDC_LEVEL_STATUS, "Static", kStatus, 14, 156, 166, 16, "", "电平换算 状态"},
    {IDC_STATIC, "Button", kGroupBox, 193, 4, 180, 104, "驻波比 / 回波损耗", ""},
    {IDC_STATIC, "Static", kLabel, 200, 20, 50, 8, "驻波比", ""},
    {IDC_MATCH_VSWR, "Edit", kNumberField, 254, 18, 64, 14, "", "驻波比"},
    {IDC_STATIC, "Static", kLabel, 200, 36, 50, 8, "回波损耗", ""},
    {IDC_MATCH_RL, "Edit", kNumberField, 254, 34, 64, 14, "", "驻波比 回波损耗 dB"},
    {IDC_STATIC, "Static", kLabel, 322, 36, 14, 8, "dB", ""},
    {IDC_STATIC, "Static", kLabel, 200, 52, 50, 8, "反射系数 |Γ|", ""},
    {IDC_MATCH_GAMMA, "Edit", kNumberField, 254, 50, 64, 14, "", "驻波比 反射系数"},
    {IDC_STATIC, "Static", kLabel, 200, 68, 50, 8, "失配损耗", ""},
    {IDC_MATCH_ML, "Edit", kNumberField, 254, 66, 64, 14, "", "驻波比 失配损耗 dB"},
    {IDC_STATIC, "Static", kLabel, 322, 68, 14, 8, "dB", ""},
    {IDC_MATCH_STATUS, "Static", kStatus, 200, 84, 166, 16, "", "驻波比 状态"},
    {IDC_STATIC, "Button", kGroupBox, 193, 112, 180, 68, "功率合成", ""},
    {IDC_STATIC, "Static", kLabel, 200, 124, 100, 8, "各路功率（dBm，每行一个）：", ""},
    {IDC_SUM_LIST, "Edit", kListField, 200, 134, 64, 28, "", "功率合成 各路功率 dBm"},
    {IDC_STATIC, "Static", kLabel, 268, 136, 20, 8, "合计", ""},
    {IDC_SUM_DBM, "Edit", kResultField, 290, 134, 60, 14, "", "功率合成 合计 dBm"},
    {IDC_STATIC, "Static", kLabel, 352, 136, 16, 8, "dBm", ""},
    {IDC_SUM_MW, "Edit", kResultField, 290, 150, 60, 14, "", "功率合成 合计 mW"},
    {IDC_STATIC, "Static", kLabel, 352, 152, 16, 8, "mW", ""},
    {IDC_SUM_STATUS, "Static", kStatus, 200, 168, 166, 8, "", "功率合成 状态"},
    {IDC_STATIC, "Button", kGroupBox, 379, 4, 180, 176, "相位噪声（RBW 法）", ""},
    {IDC_STATIC, "Static", kLabel, 386, 22, 38, 8, "载波电平", ""},
    {IDC_PNR_CARRIER, "Edit", kNumberField, 426, 20, 64, 14, "", "相位噪声 载波电平 dBm"},
    {IDC_STATIC, "Static", kLabel, 494, 22, 20, 8, "dBm", ""},
    {IDC_STATIC, "Static", kLabel, 386, 40, 38, 8, "噪声电平", ""},
    {IDC_PNR_NOISE, "Edit", kNumberField, 426, 38, 64, 14, "", "相位噪声 噪声电平 dBm"},
    {IDC_STATIC, "Static", kLabel, 494, 40, 20, 8, "dBm", ""},
    {IDC_STATIC, "Static", kLabel, 386, 58, 38, 8, "RBW", ""},
    {IDC_PNR_RBW, "Edit", kNumberField, 426, 56, 64, 14, "", "相位噪声 RBW Hz"},
    {IDC_STATIC, "Static", kLabel, 494, 58, 20, 8, "Hz", ""},
    {IDC_STATIC, "Static", kLabel, 386, 76, 38, 8, "检波器", ""},
    {IDC_PNR_DETECTOR, "ComboBox", kChoiceList, 426, 74, 118, 60, "", "相位噪声 检波器"},
    {IDC_STATIC, "Static", kLabel, 386, 94, 38, 8, "检波修正", ""},
    {IDC_PNR_CORRECTION, "Edit", kNumberField, 426, 92, 64, 14, "", "相位噪声 检波修正 dB"},
    {IDC_STATIC, "Static", kLabel, 494, 94, 20, 8, "dB", ""},
    {IDC_STATIC, "Static", kLabel, 386, 116, 38, 8, "L(f)", ""},
    {IDC_PNR_RESULT, "Edit", kResultField, 426, 114, 64, 14, "", "相位噪声 L(f) dBc/Hz"},
    {IDC_STATIC, "Static", kLabel, 494, 116, 26, 8, "dBc/Hz", ""},
    {IDC_PNR_STATUS, "Static", kStatus, 386, 136, 166, 16, "", "相位噪声 状态"},
    {IDC_STATIC, "Button", kGroupBox, 7, 184, 552, 116, "相噪积分 / 抖动", ""},
    {IDC_STATIC, "Static", kLabel, 14, 202, 38, 8, "载波频率", ""},
    {IDC_JIT_CARRIER, "Edit", kNumberField, 54, 200, 64, 14, "", "抖动 载波频率 Hz"},
    {IDC_STATIC, "Static", kLabel, 122, 202, 12, 8, "Hz", ""},
    {IDC_STATIC, "Static", kLabel, 14, 220, 166, 8, "偏移 Hz 与相噪 dBc/Hz，每行一点：", ""},
    {IDC_JIT_TABLE, "Edit", kListField, 14, 230, 172, 62, "", "抖动 相位噪声表"},
    {IDC_STATIC, "Static", kLabel, 200, 202, 10, 8, "从", ""},
    {IDC_JIT_FROM, "Edit", kNumberField, 212, 200, 56, 14, "", "抖动 积分起点 Hz"},
    {IDC_STATIC, "Static", kLabel, 272, 202, 12, 8, "Hz", ""},
    {IDC_STATIC, "Static", kLabel, 200, 220, 10, 8, "到", ""},
    {IDC_JIT_TO, "Edit", kNumberField, 212, 218, 56, 14, "", "抖动 积分终点 Hz"},
    {IDC_STATIC, "Static", kLabel, 272, 220, 12, 8, "Hz", ""},
    {IDC_STATIC, "Static", kLabel, 200, 238, 120, 8, "空着：从表头积到表尾", ""},
    {IDC_STATIC, "Static", kLabel, 386, 202, 38, 8, "积分噪声", ""},
    {IDC_JIT_DBC, "Edit", kResultField, 426, 200, 64, 14, "", "抖动 积分噪声 dBc"},
    {IDC_STATIC, "Static", kLabel, 494, 202, 20, 8, "dBc", ""},
    {IDC_STATIC, "Static", kLabel, 386, 220, 38, 8, "RMS 相位", ""},
    {IDC_JIT_DEG, "Edit", kResultField, 426, 218, 64, 14, "", "抖动 RMS 相位 度"},
    {IDC_STATIC, "Static", kLabel, 494, 220, 20, 8, "°", ""},
    {IDC_STATIC, "Static", kLabel, 386, 238, 38, 8, "RMS 抖动", ""},
    {IDC_JIT_JITTER, "Edit", kResultField, 426, 236, 64, 14, "", "抖动 RMS 抖动"},
    {IDC_JIT_UNIT, "Static", kLabel, 494, 238, 20, 8, "ps", "抖动 RMS 抖动 单位"},
    {IDC_JIT_STATUS, "Static", kStatus, 200, 260, 352, 24, "", "抖动 状态"},
    {IDCANCEL, "Button", kCommandButton, 509, 306, 50, 14, "关闭", ""},
};

}  // namespace

// A const object at namespace scope has internal linkage in C++. This earlier extern declaration
// gives the definition below external linkage; without it res/resources.cpp, which repeats the
// declaration, would not link. The array length is written in both places and must be changed in
// both.
extern const DIALOGTEMPLATE kPelnaroDialogs[3];
// One row per dialog. A new dialog needs the length raised: too many rows do not compile, and too
// few leave an empty one at the end. The sizes are in dialog units of the 9-point font named here,
// so a change of font rescales the whole window. They follow from the items: in the main window
// the exit button ends at 298 + 50 = 348 and 206 + 14 = 220, a margin of 7 inside 355 by 227.
// WS_EX_APPWINDOW gives the main window its taskbar button.
const DIALOGTEMPLATE kPelnaroDialogs[3] = {
    {IDD_PELNARO_DIALOG, kMainFrame, WS_EX_APPWINDOW, 0, 0, 355, 227, "Pelnaro", "宋体", 9,
     kMainItems},
    {IDD_ABOUTBOX, kAboutFrame, 0, 0, 0, 235, 55, "关于 Pelnaro", "宋体", 9, kAboutItems},
    {IDD_RFTOOLBOX, kToolboxFrame, 0, 0, 0, 566, 326, "RF 工具箱", "宋体", 9, kToolboxItems},
};
