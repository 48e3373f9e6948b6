/*
 * The dialog templates and the string table name their entries by these numbers, so a change here
 * reaches both. All the values differ, and a new control number must too, or two controls of one
 * dialog could not be told apart.
 */
#pragma once
// Resource and control numbers of Pelnaro.

inline constexpr int IDM_ABOUTBOX = 0x0010;  // system command; the low four bits are ignored
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_PELNARO_DIALOG = 102;
// The about box names its icon by the text "128" in its template, so a new value must be written
// there as well.
inline constexpr int IDR_MAINFRAME = 128;

inline constexpr int IDC_CALC_DB1 = 1000;
inline constexpr int IDC_EDIT_DB1 = 1003;
inline constexpr int IDC_EDIT_MW1 = 1006;
inline constexpr int IDC_CALC_MW1 = 1007;
inline constexpr int IDC_DATE = 1008;
inline constexpr int IDC_CALC_DB2 = 1009;
inline constexpr int IDC_EDIT_DB2 = 1010;
inline constexpr int IDC_EDIT_VOLT2 = 1011;
inline constexpr int IDC_CALC_VOLT2 = 1012;
inline constexpr int IDC_EDIT_VOLT3 = 1013;
inline constexpr int IDC_CALC_VOLT3 = 1014;
inline constexpr int IDC_EDIT_MW3 = 1015;
inline constexpr int IDC_CALC_MW3 = 1016;
inline constexpr int IDC_CLEAR1 = 1038;
inline constexpr int IDC_CLEAR2 = 1039;
inline constexpr int IDC_CLEAR3 = 1040;
inline constexpr int IDC_EDIT_PEAK = 1042;
inline constexpr int IDC_EDIT_SPAN = 1043;
inline constexpr int IDC_EDIT_OFFSET = 1044;
inline constexpr int IDC_EDIT_PN = 1045;
inline constexpr int IDC_CLEAR_PN = 1047;
inline constexpr int IDC_CALC_PN = 1049;
inline constexpr int IDC_TIME = 1050;
