#include "res/pelnaro_res.h"
#include "res/resource.h"

extern const DLGTEMPLATE kPelnaroDialogs[2];

namespace {

constexpr STRINGRESOURCE kStrings[] = {
    {IDS_ABOUTBOX, "关于 Pelnaro(&A)..."},
};

}  // namespace

const RESOURCETABLE& PelnaroResources() {
    static const RESOURCETABLE table = {kPelnaroDialogs, kStrings, {}};
    return table;
}
