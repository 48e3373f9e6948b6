// The dialog templates, in dialog units. Template order is creation, tab and z order: the first
// control is on top.

#include "framework/afxdefs.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"

namespace {

// The control kinds of the main window, as style words.
constexpr DWORD kControl = WS_CHILD | WS_VISIBLE;
constexpr DWORD kExitButton = kControl | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kCommandButton = kControl | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kTallButton = kControl | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE;
constexpr DWORD kNumberField = kControl | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kLabel = kControl | WS_GROUP | SS_LEFT;
constexpr DWORD kGroupBox = kControl | BS_GROUPBOX;
constexpr DWORD kDatePicker = kControl | WS_TABSTOP | DTS_RIGHTALIGN;

// The about box's controls.
constexpr DWORD kIcon = kControl | SS_ICON;
constexpr DWORD kPlainLabel = kControl | WS_GROUP | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kOkButton = kControl | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON;

// The windows: a modal dialog frame with a caption, a window menu and the template's font.
constexpr DWORD kDialogFrame = WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kMainFrame = WS_POPUP | WS_VISIBLE | kDialogFrame;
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

constexpr DIALOGITEMTEMPLATE kAboutItems[] = {
    {IDC_STATIC, "Static", kIcon, 11, 17, 20, 20, "128", "Pelnaro"},  // icon IDR_MAINFRAME
    {IDC_STATIC, "Static", kPlainLabel, 40, 10, 119, 8, "Pelnaro 1.0 版", ""},
    {IDOK, "Button", kOkButton, 178, 7, 50, 14, "确定", ""},
};

}  // namespace

extern const DIALOGTEMPLATE kPelnaroDialogs[2];
const DIALOGTEMPLATE kPelnaroDialogs[2] = {
    {IDD_PELNARO_DIALOG, kMainFrame, WS_EX_APPWINDOW, 0, 0, 355, 227, "Pelnaro", "宋体", 9,
     kMainItems},
    {IDD_ABOUTBOX, kAboutFrame, 0, 0, 0, 235, 55, "关于 Pelnaro", "宋体", 9, kAboutItems},
};
