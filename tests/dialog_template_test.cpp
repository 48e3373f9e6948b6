// What a template means, for every window system alike: MulDiv's rounding, dialog units from a
// face's metrics, the style words decoded, the default command, the window's frame and the list
// of Chinese faces.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dialogtemplate.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"
#include "tests/support/case_name.h"

namespace {

// Checks how a dialog template and its numbers are turned into plain values, without opening a
// window in any test. Rows of input and expected output are fed to the Afx functions, and the
// returned structures are compared member by member so that a failure names the exact one. Control
// styles run as a parameterised test, with one test per StyleCase row and the wanted result built
// by Style(). The two tests that look up the program's own dialogs must set the resource table
// first, and they set it back to null at the end.
TEST(MulDiv, RoundsHalvesAwayFromZero) {
    // Rounding goes by magnitude, so -1 * 6 / 4 = -1.5 gives -2, while -5 * 5 / 4 = -6.25 gives
    // -6. The result -1 also stands for failure, both for a zero denominator and for a quotient
    // that does not fit an int. WideProduct multiplies to 2^40 before the division brings it back
    // to 2^30, so the product has to be held in more than 32 bits.
    const struct {
        const char* name;
        int value, numerator, denominator, expected;
    } cases[] = {
        {"Exact", 8, 6, 4, 12},
        {"BelowHalf", 5, 5, 4, 6},   // 6.25
        {"Half", 1, 6, 4, 2},        // 1.5
        {"AboveHalf", 7, 7, 4, 12},  // 12.25 -> 12; 12.5 next
        {"HalfOfTwentyFive", 5, 5, 2, 13},
        {"NegativeHalf", -1, 6, 4, -2},  // -1.5
        {"NegativeBelowHalf", -5, 5, 4, -6},
        {"NegativeDenominator", 3, 1, -2, -2},  // -1.5
        {"BothNegative", -3, 1, -2, 2},
        {"Zero", 0, 7, 3, 0},
        {"ByZero", 5, 7, 0, -1},
        {"BeyondInt", std::numeric_limits<int>::max(), 4, 1, -1},
        {"WideProduct", 1 << 20, 1 << 20, 1 << 10, 1 << 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AfxMulDiv(c.value, c.numerator, c.denominator), c.expected);
    }
}

// The average of the 52 letters, rounded as ((width / 26) + 1) / 2, and the units from it.
TEST(DialogUnits, ComeFromTheFacesLettersAndHeight) {
    // The divisions are whole-number ones: 338 / 26 = 13 and (13 + 1) / 2 = 7, while 337 / 26 is
    // cut to 12 and (12 + 1) / 2 gives 6. With no face, (0 + 1) / 2 is 0, so the widths and
    // heights derived from it are 0 too.
    const struct {
        const char* name;
        int letters, height;
        int baseX, baseY;
        // A horizontal unit is a quarter of baseX and a vertical one an eighth of baseY, with
        // halves rounded up: 355 * 6 / 4 = 532.5 gives 533, and 227 * 12 / 8 = 340.5 gives 341.
        int x355, y227;
    } cases[] = {
        {"SixPixelsEven", 312, 12, 6, 12, 533, 341},
        {"HalfPixelRoundsUp", 338, 12, 7, 12, 621, 341},  // 6.5 a letter
        {"JustBelowHalf", 337, 14, 6, 14, 533, 397},      // 6.48 a letter
        {"Wide", 468, 17, 9, 17, 799, 482},
        {"NoFace", 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogUnits units = AfxDialogUnits(c.letters, c.height);
        EXPECT_EQ(units.baseX, c.baseX);
        EXPECT_EQ(units.baseY, c.baseY);
        EXPECT_EQ(units.X(355), c.x355);
        EXPECT_EQ(units.Y(227), c.y227);
    }
    // Dividing by 26 and then halving is an average only over 52 letters, so a change to this
    // string's length would skew the base width.
    EXPECT_EQ(kDialogUnitLetters.size(), 52u);
}

// --- Control styles ------------------------------------------------------------------------------

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

// One row of the style table: the class name and style word as a template holds them, and the
// whole decoded result, including the flags that must stay false.
struct StyleCase {
    const char* name;
    const char* cls;
    DWORD style;
    ControlStyle expected;
};

// Builds an expected result by switching on just the members named in `flags`, given as pointers
// to members; the others keep the defaults of ControlStyle.
ControlStyle Style(ControlKind kind, std::initializer_list<bool ControlStyle::*> flags = {},
                   TextAlign align = TextAlign::Left) {
    ControlStyle s;
    s.kind = kind;
    s.align = align;
    // The rows are nearly all built on kShown, which includes WS_VISIBLE, so visible is the
    // default here and the hidden row has to undo it.
    s.visible = true;
    for (bool ControlStyle::*flag : flags) {
        s.*flag = true;
    }
    return s;
}

// Button, static and combo box types are numbers in the low bits, not independent flags, so they
// must be masked and compared whole: 0x0003 contains the bit of BS_DEFPUSHBUTTON, yet has to
// decode as Unknown. BS_PUSHBUTTON is 0, which is why the Disabled row is a push button without
// naming a type. General flags are still decoded for an Unknown kind, as ComboBoxWithoutAKind
// shows with its tab stop.
const StyleCase kStyles[] = {
    {"PushButton", "Button", kShown | WS_TABSTOP | BS_PUSHBUTTON,
     Style(ControlKind::PushButton, {&ControlStyle::tabStop})},
    {"DefaultPushButton", "Button", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON,
     Style(ControlKind::DefaultPushButton, {&ControlStyle::tabStop})},
    {"TallButton", "Button", kShown | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE,
     Style(ControlKind::PushButton, {&ControlStyle::tabStop, &ControlStyle::multiLine})},
    {"ClassNameInCapitals", "BUTTON", kShown | BS_PUSHBUTTON, Style(ControlKind::PushButton)},
    {"GroupBox", "Button", kShown | BS_GROUPBOX, Style(ControlKind::GroupBox)},
    {"CheckBoxIsNotOffered", "Button", kShown | 0x0003u, Style(ControlKind::Unknown)},
    {"NumberField", "Edit", kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
     Style(ControlKind::Edit, {&ControlStyle::border, &ControlStyle::tabStop})},
    {"CentredEdit", "Edit", kShown | ES_CENTER, Style(ControlKind::Edit, {}, TextAlign::Center)},
    {"RightEdit", "Edit", kShown | ES_RIGHT, Style(ControlKind::Edit, {}, TextAlign::Right)},
    {"ReadOnlyEdit", "Edit", kShown | ES_READONLY,
     Style(ControlKind::Edit, {&ControlStyle::readOnly})},
    {"MultiLineEdit", "Edit", kShown | ES_MULTILINE,
     Style(ControlKind::MultiLineEdit, {&ControlStyle::multiLine, &ControlStyle::wordWrap})},
    {"MultiLineEditScrollsSideways", "Edit", kShown | ES_MULTILINE | ES_AUTOHSCROLL,
     Style(ControlKind::MultiLineEdit, {&ControlStyle::multiLine})},
    {"MultiLineEditWantsEnter", "Edit", kShown | ES_MULTILINE | ES_WANTRETURN,
     Style(ControlKind::MultiLineEdit,
           {&ControlStyle::multiLine, &ControlStyle::wordWrap, &ControlStyle::wantReturn})},
    {"WantReturnNeedsMultiLine", "Edit", kShown | ES_WANTRETURN, Style(ControlKind::Edit)},
    {"Label", "Static", kShown | WS_GROUP | SS_LEFT,
     Style(ControlKind::StaticText, {&ControlStyle::wordWrap, &ControlStyle::group})},
    {"CentredLabel", "Static", kShown | SS_CENTER,
     Style(ControlKind::StaticText, {&ControlStyle::wordWrap}, TextAlign::Center)},
    {"RightLabel", "Static", kShown | SS_RIGHT,
     Style(ControlKind::StaticText, {&ControlStyle::wordWrap}, TextAlign::Right)},
    {"LabelOnOneLine", "Static", kShown | SS_LEFTNOWORDWRAP, Style(ControlKind::StaticText)},
    {"LabelWithoutPrefix", "Static", kShown | SS_LEFT | SS_NOPREFIX,
     Style(ControlKind::StaticText, {&ControlStyle::wordWrap, &ControlStyle::noPrefix})},
    {"Icon", "Static", kShown | SS_ICON, Style(ControlKind::IconStatic)},
    {"EtchedLineIsNotOffered", "Static", kShown | 0x0010u, Style(ControlKind::Unknown)},
    {"DatePicker", "SysDateTimePick32", kShown | WS_TABSTOP | DTS_RIGHTALIGN,
     Style(ControlKind::DatePicker, {&ControlStyle::tabStop}, TextAlign::Right)},
    {"DropDownList", "ComboBox", kShown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
     Style(ControlKind::DropDownList, {&ControlStyle::tabStop})},
    {"DropDownCombo", "combobox", kShown | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL,
     Style(ControlKind::DropDownCombo, {&ControlStyle::tabStop})},
    {"ComboBoxWithoutAKind", "ComboBox", kShown | WS_TABSTOP,
     Style(ControlKind::Unknown, {&ControlStyle::tabStop})},
    {"SimpleComboBoxIsNotOffered", "ComboBox", kShown | 0x0001u, Style(ControlKind::Unknown)},
    {"Disabled", "Button", kShown | WS_DISABLED,
     Style(ControlKind::PushButton, {&ControlStyle::disabled})},
    {"Hidden", "Edit", WS_CHILD,
     [] {
         // Style() can only switch flags on, so the one row that needs a flag off builds its value
         // in a lambda called on the spot.
         ControlStyle s = Style(ControlKind::Edit);
         s.visible = false;
         return s;
     }()},
};

class ControlStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(ControlStyleTest, DecodesTheStyleWord) {
    const StyleCase& c = GetParam();
    const DIALOGITEMTEMPLATE item{1, c.cls, c.style, 0, 0, 10, 10, "", ""};
    const ControlStyle s = AfxControlStyle(item);
    // Each member is compared by itself; a member added to ControlStyle goes unchecked until it
    // gets a line here.
    EXPECT_EQ(s.kind, c.expected.kind);
    EXPECT_EQ(s.align, c.expected.align);
    EXPECT_EQ(s.wordWrap, c.expected.wordWrap);
    EXPECT_EQ(s.multiLine, c.expected.multiLine);
    EXPECT_EQ(s.wantReturn, c.expected.wantReturn);
    EXPECT_EQ(s.readOnly, c.expected.readOnly);
    EXPECT_EQ(s.border, c.expected.border);
    EXPECT_EQ(s.noPrefix, c.expected.noPrefix);
    EXPECT_EQ(s.tabStop, c.expected.tabStop);
    EXPECT_EQ(s.group, c.expected.group);
    EXPECT_EQ(s.visible, c.expected.visible);
    EXPECT_EQ(s.disabled, c.expected.disabled);
}

// A row added to kStyles becomes a test through this line with no other edit. GoogleTest requires
// the names that CaseName() yields to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Items, ControlStyleTest, ::testing::ValuesIn(kStyles), CaseName());

// Every control of the program's own templates is one the framework offers.
TEST(ControlStyle, EveryControlOfTheProgramIsOffered) {
    for (const int id : {IDD_PELNARO_DIALOG, IDD_ABOUTBOX}) {
        // The lookup on the next line searches the table set here, so this has to come first.
        AfxSetResourceTable(&PelnaroResources());
        const DIALOGTEMPLATE* tmpl = AfxFindDialogTemplate(static_cast<UINT>(id));
        ASSERT_NE(tmpl, nullptr);
        for (const DIALOGITEMTEMPLATE& item : tmpl->items) {
            SCOPED_TRACE(std::string(item.text));
            EXPECT_NE(AfxControlStyle(item).kind, ControlKind::Unknown);
        }
    }
    AfxSetResourceTable(nullptr);
}

// A combo box's list takes the template's dropped height less the closed box, one line at least.
TEST(ComboBox, ListTakesTheDroppedHeightLeftBelowTheBox) {
    EXPECT_EQ(AfxComboListHeight(120, 22, 14), 98);
    // 30 - 22 leaves 8, less than the line height of 14, so the line height wins; the next case
    // leaves 0 and ends the same way.
    EXPECT_EQ(AfxComboListHeight(30, 22, 14), 14);  // a template that leaves less than a line
    EXPECT_EQ(AfxComboListHeight(22, 22, 14), 14);
}

TEST(DefaultCommand, IsTheTemplatesDefaultButtonElseIdOk) {
    AfxSetResourceTable(&PelnaroResources());
    // IDOK is also the fallback when no default button exists, so it is the hand-made templates
    // below that tell the two paths apart.
    EXPECT_EQ(AfxDefaultCommandId(*AfxFindDialogTemplate(IDD_PELNARO_DIALOG)), IDOK);
    EXPECT_EQ(AfxDefaultCommandId(*AfxFindDialogTemplate(IDD_ABOUTBOX)), IDOK);
    AfxSetResourceTable(nullptr);
    // A plain button comes first and two default ones follow, so the answer 8 shows that the plain
    // one is passed over and that the first default button wins over the second.
    const DIALOGITEMTEMPLATE own[] = {
        {7, "Button", kShown | BS_PUSHBUTTON, 0, 0, 10, 10, "a", ""},
        {8, "Button", kShown | BS_DEFPUSHBUTTON, 0, 0, 10, 10, "b", ""},
        {9, "Button", kShown | BS_DEFPUSHBUTTON, 0, 0, 10, 10, "c", ""},
    };
    EXPECT_EQ(AfxDefaultCommandId({1, 0, 0, 0, 0, 10, 10, "", "", 0, own}), 8);
    // With no items there is no button to find, and the fallback IDOK is returned.
    EXPECT_EQ(AfxDefaultCommandId({1, 0, 0, 0, 0, 10, 10, "", "", 0, {}}), IDOK);
}

// --- The window's frame
// ----------------------------------------------------------------------------

TEST(WindowFrame, DecodesTheTemplatesWindowStyle) {
    const struct {
        const char* name;
        DWORD style, exStyle;
        // The flags are filled by position, in the order of the checks below, so a member inserted
        // into WindowFrame would shift the values of these rows.
        WindowFrame expected;
    } cases[] = {
        {"MainWindow",
         WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
         WS_EX_APPWINDOW,
         {true, true, false, false, false, true, true}},
        {"Boxes",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         0,
         {true, true, true, true, false, false, false}},
        {"BoxesNeedTheWindowMenu",
         WS_POPUP | WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         0,
         {true, false, false, false, false, false, false}},
        {"BoxesNeedACaption",
         WS_POPUP | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX,
         0,
         {false, true, false, false, false, false, false}},
        {"Resizable",
         WS_POPUP | WS_CAPTION | WS_THICKFRAME,
         0,
         {true, false, false, false, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // WS_CAPTION is two bits, one of them WS_BORDER, so a caption counts only when both are
        // set. BoxesNeedACaption has WS_BORDER alone: no caption, hence no minimize box, though
        // the window menu flag is still reported.
        const WindowFrame f = AfxWindowFrame({1, c.style, c.exStyle, 0, 0, 10, 10, "", "", 0, {}});
        EXPECT_EQ(f.caption, c.expected.caption);
        EXPECT_EQ(f.systemMenu, c.expected.systemMenu);
        EXPECT_EQ(f.minimizeBox, c.expected.minimizeBox);
        EXPECT_EQ(f.maximizeBox, c.expected.maximizeBox);
        EXPECT_EQ(f.resizable, c.expected.resizable);
        EXPECT_EQ(f.appWindow, c.expected.appWindow);
        EXPECT_EQ(f.setFont, c.expected.setFont);
    }
}

// --- Faces
// -----------------------------------------------------------------------------------------

TEST(ChineseFaces, StartWithTheSongFaceAndHoldTheFacesDebianShips) {
    const auto faces = AfxChineseFaces();
    // Stops the test here on an empty list, because front() on one is undefined.
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces.front(), "SimSun");
    // A set drops duplicates, so equal sizes mean that no face is listed twice.
    const std::set<std::string_view> unique(faces.begin(), faces.end());
    EXPECT_EQ(unique.size(), faces.size());
    // Only the presence of these faces is checked, not their place in the list.
    for (const char* shipped : {"AR PL UMing CN", "AR PL UKai CN", "WenQuanYi Zen Hei",
                                "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC"}) {
        EXPECT_EQ(unique.count(shipped), 1u) << shipped;
    }
}

// The template's face and size only with DS_SETFONT, and the Chinese faces after it either way.
TEST(DialogFace, IsTheTemplatesFaceWithSetFontThenTheChineseFaces) {
    const auto chinese = AfxChineseFaces();
    const struct {
        const char* name;
        DWORD style;
        std::string_view faceName;
        int pointSize;
        // Empty both when DS_SETFONT is missing and when the template's face name is empty; an
        // empty name must not enter the list as a family.
        std::vector<std::string_view> first;  // the faces before the Chinese ones
        // 0 where the template sets no size: the NoSetFont row supplies 9, which has to be ignored
        // along with its face.
        int expectedSize;
    } cases[] = {
        {"SetFont", WS_POPUP | DS_SETFONT, "宋体", 9, {"宋体"}, 9},
        {"SetFontWithoutAFace", WS_POPUP | DS_SETFONT, "", 0, {}, 0},
        {"NoSetFont", WS_POPUP, "宋体", 9, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogFace face =
            AfxDialogFace({1, c.style, 0, 0, 0, 10, 10, "", c.faceName, c.pointSize, {}});
        // The comparison covers order as well as content, so the template's face must stand ahead
        // of the whole Chinese list, and that list must follow unchanged.
        std::vector<std::string_view> expected = c.first;
        expected.insert(expected.end(), chinese.begin(), chinese.end());
        EXPECT_EQ(face.families, expected);
        EXPECT_EQ(face.pointSize, c.expectedSize);
    }
}

}  // namespace
