/*
 * Gathers the dialog templates, the strings and the icon into the one table that PelnaroResources
 * hands out by reference.
 */
#include "res/pelnaro_icon.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"

extern const DIALOGTEMPLATE kPelnaroDialogs[3];

namespace {

// The unit names must keep the order of the result fields, which share their index.
constexpr STRINGRESOURCE kStrings[] = {
    {IDS_ABOUTBOX, "关于 Pelnaro(&A)..."},
    {IDS_TOOLBOX, "RF 工具箱(&T)..."},
    {IDS_DETECTOR_LOGAVG, "对数平均采样 +2.0 dB"},
    {IDS_DETECTOR_RMS, "RMS -0.5 dB"},
    {IDS_DETECTOR_TYPED, "自定义"},
    {IDS_UNIT_FS, "fs"},
    {IDS_UNIT_PS, "ps"},
    {IDS_UNIT_NS, "ns"},
    {IDS_UNIT_W + 0, "W"},
    {IDS_UNIT_W + 1, "mW"},
    {IDS_UNIT_W + 2, "µW"},
    {IDS_UNIT_W + 3, "nW"},
    {IDS_UNIT_W + 4, "dBm"},
    {IDS_UNIT_W + 5, "dBW"},
    {IDS_UNIT_W + 6, "dBµV"},
    {IDS_UNIT_W + 7, "dBmV"},
    {IDS_UNIT_W + 8, "dBV"},
    {IDS_UNIT_W + 9, "Vrms"},
    {IDS_UNIT_W + 10, "Vpk"},
    {IDS_UNIT_W + 11, "Vpp"},
};

constexpr ICONRESOURCE kIcons[] = {
    {IDR_MAINFRAME, kPelnaroIcon},
};

}  // namespace

const RESOURCETABLE& PelnaroResources() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const RESOURCETABLE table = {kPelnaroDialogs, kStrings, kIcons};
    return table;
}
