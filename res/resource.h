/*
 * Assigns the integers by which the dialog templates, the string table and the icon table identify
 * their entries, so that a template row and the code handling it agree. Two runs, the unit names
 * and the level results, are addressed as a first number plus an index from 0 to 11, so the
 * numbers behind each first one are taken although no constant shows it. Numbers must differ
 * within one kind of resource or one dialog, not across kinds.
 */
#pragma once
// Resource and control numbers of Pelnaro.

inline constexpr int IDM_ABOUTBOX = 0x0010;  // system command; the low four bits are ignored
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_PELNARO_DIALOG = 102;
inline constexpr int IDR_MAINFRAME = 128;

// The RF toolbox: a modeless window beside the main one.
inline constexpr int IDM_TOOLBOX = 0x0030;  // system command, as IDM_ABOUTBOX
inline constexpr int IDS_TOOLBOX = 103;
inline constexpr int IDD_RFTOOLBOX = 104;
// Its list entries and words (string table).
inline constexpr int IDS_DETECTOR_LOGAVG = 110;
inline constexpr int IDS_DETECTOR_RMS = 111;
inline constexpr int IDS_DETECTOR_TYPED = 112;
inline constexpr int IDS_UNIT_FS = 113;
inline constexpr int IDS_UNIT_PS = 114;
inline constexpr int IDS_UNIT_NS = 115;
// The run takes 120 to 131. Its ninth entry, dBV, is 128, the same number as IDR_MAINFRAME, which
// does no harm because strings and icons are looked up separately.
inline constexpr int IDS_UNIT_W = 120;  // ... the twelve units, in the order of calc::rf::Unit

// These numbers do not set the tab order; the row order of kMainItems does.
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

// The RF toolbox's controls, group by group in reading order.
inline constexpr int IDC_LEVEL_VALUE = 1100;
inline constexpr int IDC_LEVEL_UNIT = 1101;
inline constexpr int IDC_LEVEL_OHMS = 1102;
// The index is the one used from IDS_UNIT_W: dBm is index 4, so its result field is 1107 and its
// name is string 124. A thirteenth unit would land on IDC_LEVEL_STATUS.
inline constexpr int IDC_LEVEL_RESULT = 1103;  // ... the twelve units' results, 1103 to 1114
inline constexpr int IDC_LEVEL_STATUS = 1115;
inline constexpr int IDC_MATCH_VSWR = 1120;
inline constexpr int IDC_MATCH_RL = 1121;
inline constexpr int IDC_MATCH_GAMMA = 1122;
inline constexpr int IDC_MATCH_ML = 1123;
inline constexpr int IDC_MATCH_STATUS = 1124;
inline constexpr int IDC_SUM_LIST = 1130;
inline constexpr int IDC_SUM_DBM = 1131;
inline constexpr int IDC_SUM_MW = 1132;
inline constexpr int IDC_SUM_STATUS = 1133;
inline constexpr int IDC_PNR_CARRIER = 1140;
inline constexpr int IDC_PNR_NOISE = 1141;
inline constexpr int IDC_PNR_RBW = 1142;
inline constexpr int IDC_PNR_DETECTOR = 1143;
inline constexpr int IDC_PNR_CORRECTION = 1144;
inline constexpr int IDC_PNR_RESULT = 1145;
inline constexpr int IDC_PNR_STATUS = 1146;
inline constexpr int IDC_JIT_CARRIER = 1150;
inline constexpr int IDC_JIT_TABLE = 1151;
inline constexpr int IDC_JIT_FROM = 1152;
inline constexpr int IDC_JIT_TO = 1153;
inline constexpr int IDC_JIT_DBC = 1154;
inline constexpr int IDC_JIT_DEG = 1155;
inline constexpr int IDC_JIT_JITTER = 1156;
// A label with a number of its own, so that its text can be replaced; the template starts it as
// "ps".
inline constexpr int IDC_JIT_UNIT = 1157;
inline constexpr int IDC_JIT_STATUS = 1158;
