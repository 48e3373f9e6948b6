/*
 * Joins the dialog templates, the string table and the icon into one table that every call returns
 * by reference.
 */
#include "res/pelnaro_icon.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"

// A namespace-scope constant is local to its file unless declared extern; type and bound must
// match the definition.
extern const DIALOGTEMPLATE kPelnaroDialogs[2];

namespace {

constexpr STRINGRESOURCE kStrings[] = {
    {IDS_ABOUTBOX, "关于 Pelnaro(&A)..."},
};

constexpr ICONRESOURCE kIcons[] = {
    {IDR_MAINFRAME, kPelnaroIcon},
};

}  // namespace

const RESOURCETABLE& PelnaroResources() {
    static const RESOURCETABLE table = {kPelnaroDialogs, kStrings, kIcons};
    return table;
}
