#include "framework/resources.h"

namespace {

const RESOURCETABLE* g_table = nullptr;

// The framework's own strings: the texts its failures and boxes show.
constexpr STRINGRESOURCE kFrameworkStrings[] = {
    {AFX_IDP_FAILED_TO_LAUNCH_HELP, "启动帮助失败。"},
    {AFX_IDP_INTERNAL_FAILURE, "内部应用程序出错。"},
    {AFX_IDP_PARSE_REAL, "请键入一个数。"},
    {AFX_IDS_MEMORY_EXCEPTION, "内存不足。"},
    {AFX_IDS_NOT_SUPPORTED_EXCEPTION, "试图执行系统不支持的操作。"},
};

}  // namespace

void AfxSetResourceTable(const RESOURCETABLE* table) {
    g_table = table;
}

const DLGTEMPLATE* AfxFindDialogTemplate(UINT id) {
    if (g_table != nullptr) {
        for (const DLGTEMPLATE& dialog : g_table->dialogs) {
            if (dialog.id == id) {
                return &dialog;
            }
        }
    }
    return nullptr;
}

const ICONRESOURCE* AfxFindIcon(UINT id) {
    if (g_table != nullptr) {
        for (const ICONRESOURCE& icon : g_table->icons) {
            if (icon.id == id) {
                return &icon;
            }
        }
    }
    return nullptr;
}

std::string_view AfxLoadString(UINT id) {
    if (g_table != nullptr) {
        for (const STRINGRESOURCE& entry : g_table->strings) {
            if (entry.id == id) {
                return entry.text;
            }
        }
    }
    for (const STRINGRESOURCE& entry : kFrameworkStrings) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return {};
}
