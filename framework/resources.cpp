/*
 * Looks up dialog templates, icons and strings by number in the one table the program registers.
 * Until a table is set, templates and icons come back null, while strings still resolve from the
 * built-in list.
 */
#include "framework/resources.h"

#include <charconv>
#include <system_error>

#include "numtext/numtext.h"

namespace {

// Borrowed, not copied: the table and the arrays behind its spans must outlive every pointer
// handed out from them.
const RESOURCETABLE* g_table = nullptr;

// The framework's own strings: the texts its failures and boxes show, and the words a window
// system writes on what it draws itself.
constexpr STRINGRESOURCE kFrameworkStrings[] = {
    {AFX_IDP_FAILED_TO_LAUNCH_HELP, "启动帮助失败。"},
    {AFX_IDP_INTERNAL_FAILURE, "内部应用程序出错。"},
    {AFX_IDP_PARSE_REAL, numtext::kReadFailureText},
    {AFX_IDS_MEMORY_EXCEPTION, "内存不足。"},
    {AFX_IDS_NOT_SUPPORTED_EXCEPTION, "试图执行系统不支持的操作。"},
    {AFX_IDS_OK, "确定"},
    {AFX_IDS_HELP, "帮助"},
    {AFX_IDS_CLOSE, "关闭"},
};

// Scans in order, so the first entry wins where a number repeats.
template <class Resource>
const Resource* FindById(std::span<const Resource> resources, UINT id) {
    for (const Resource& resource : resources) {
        if (resource.id == id) {
            return &resource;
        }
    }
    return nullptr;
}

}  // namespace

void AfxSetResourceTable(const RESOURCETABLE* table) {
    g_table = table;
}

const DIALOGTEMPLATE* AfxFindDialogTemplate(UINT id) {
    return g_table != nullptr ? FindById(g_table->dialogs, id) : nullptr;
}

const ICONRESOURCE* AfxFindIcon(UINT id) {
    return g_table != nullptr ? FindById(g_table->icons, id) : nullptr;
}

const ICONRESOURCE* AfxFindIconOfStatic(const DIALOGITEMTEMPLATE& item) {
    if (item.cls != "Static" || (item.style & SS_TYPEMASK) != SS_ICON) {
        return nullptr;
    }
    UINT id = 0;
    const char* end = item.text.data() + item.text.size();
    const auto [last, error] = std::from_chars(item.text.data(), end, id);
    // The number must fill the whole text: "12" looks up icon 12, but "12a" stops early, and "",
    // "-1" or a value too big for UINT gives an error.
    return error == std::errc() && last == end ? AfxFindIcon(id) : nullptr;
}

std::string_view AfxLoadString(UINT id) {
    const STRINGRESOURCE* entry = g_table != nullptr ? FindById(g_table->strings, id) : nullptr;
    // Tests the entry, not its text, so a program string that is empty still overrides the
    // built-in one.
    if (entry == nullptr) {
        entry = FindById(std::span<const STRINGRESOURCE>(kFrameworkStrings), id);
    }
    return entry != nullptr ? entry->text : std::string_view();
}
