#pragma once
// What a program hands the framework as its resources: dialog templates, strings and icons, kept
// as plain data by the program (its res/ folder) and looked up here by number.

#include <cstddef>
#include <span>
#include <string_view>

#include "framework/afxdefs.h"

// One control of a dialog template, in dialog units.
struct DIALOGITEMTEMPLATE {
    int id;                 // control number; IDC_STATIC (-1) for controls nobody addresses
    std::string_view cls;   // "Button", "Edit", "Static", "SysDateTimePick32"
    DWORD style;            // the style word: WS_*, BS_*, ES_*, SS_*, DTS_*
    short x, y, cx, cy;     // place and size
    std::string_view text;  // UTF-8; for an SS_ICON static, the icon's number as decimal text
    // What a screen reader calls the control (UTF-8) where its text alone would not tell it apart;
    // empty: the text is the name.
    std::string_view accName;
};

// The name a screen reader gives the control.
inline std::string_view AccessibleName(const DIALOGITEMTEMPLATE& item) {
    return item.accName.empty() ? item.text : item.accName;
}

struct DIALOGTEMPLATE {
    UINT id;  // template number
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;  // client area in dialog units
    std::string_view caption;
    std::string_view faceName;
    int pointSize;
    std::span<const DIALOGITEMTEMPLATE> items;  // template order: creation, tab and z order
};

struct STRINGRESOURCE {
    UINT id;
    std::string_view text;  // UTF-8
};

struct ICONRESOURCE {
    UINT id;
    std::span<const unsigned char> icoFile;  // the bytes of a .ico file
};

struct RESOURCETABLE {
    std::span<const DIALOGTEMPLATE> dialogs;
    std::span<const STRINGRESOURCE> strings;
    std::span<const ICONRESOURCE> icons;
};

// The program registers its resources once, before any window opens.
void AfxSetResourceTable(const RESOURCETABLE* table);
const DIALOGTEMPLATE* AfxFindDialogTemplate(UINT id);
const ICONRESOURCE* AfxFindIcon(UINT id);
// The icon an SS_ICON static names by number in its text (the whole text, in decimal); null for
// any other control or a number the resources do not have.
const ICONRESOURCE* AfxFindIconOfStatic(const DIALOGITEMTEMPLATE& item);
// The program's string of that number, else the framework's own, else empty.
std::string_view AfxLoadString(UINT id);
