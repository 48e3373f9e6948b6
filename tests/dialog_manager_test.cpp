// The dialog manager on the in-memory window system: Tab and Shift+Tab, Enter, Escape, F1 (in the
// dialog and in a box it owns), a disabled dialog, the default button's look, and modality (the
// owner disabled under a box or an owned dialog, its focus given back, the last active pop-up),
// DoModal's order and the timer floor. Each rule on a small dialog that has one of everything.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/afxwin.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_window_system.h"

namespace {

constexpr int kName = 101;    // an edit
constexpr int kNotes = 102;   // a multi-line edit that wants Enter
constexpr int kDate = 103;    // a date picker
constexpr int kGo = 104;      // a push button
constexpr int kOff = 105;     // a disabled push button
constexpr int kHidden = 106;  // an edit that is not visible
constexpr int kNoStop = 107;  // an edit without WS_TABSTOP
constexpr int kPlain = 108;   // a multi-line edit that leaves Enter to the dialog

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kStop = kShown | WS_TABSTOP;

constexpr DIALOGITEMTEMPLATE kItems[] = {
    {IDC_STATIC, "Static", kShown | SS_LEFT, 4, 4, 30, 8, "Name:", ""},
    {kName, "Edit", kStop | WS_BORDER, 40, 4, 60, 12, "abc", ""},
    {kNotes, "Edit", kStop | ES_MULTILINE | ES_WANTRETURN, 40, 20, 60, 30, "notes", ""},
    {kDate, "SysDateTimePick32", kStop, 40, 54, 60, 12, "DateTimePicker1", ""},
    {kGo, "Button", kStop | BS_PUSHBUTTON, 4, 70, 40, 14, "Go", ""},
    {kOff, "Button", kStop | BS_PUSHBUTTON | WS_DISABLED, 48, 70, 40, 14, "Off", ""},
    {kHidden, "Edit", WS_CHILD | WS_TABSTOP, 92, 70, 40, 14, "", ""},
    {IDOK, "Button", kStop | BS_DEFPUSHBUTTON, 4, 90, 40, 14, "OK", ""},
    {IDCANCEL, "Button", kStop | BS_PUSHBUTTON, 48, 90, 40, 14, "Cancel", ""},
    {kNoStop, "Edit", kShown | WS_BORDER, 92, 90, 40, 14, "x", ""},
    {kPlain, "Edit", kStop | ES_MULTILINE, 4, 110, 60, 30, "plain", ""},
};
// A dialog whose default button is not IDOK, with no IDOK or IDCANCEL control.
constexpr DIALOGITEMTEMPLATE kOtherItems[] = {
    {kName, "Edit", kStop | WS_BORDER, 4, 4, 60, 12, "", ""},
    {kGo, "Button", kStop | BS_DEFPUSHBUTTON, 4, 20, 40, 14, "Go", ""},
};
// A dialog with no push button at all.
constexpr DIALOGITEMTEMPLATE kBareItems[] = {
    {kName, "Edit", kStop | WS_BORDER, 4, 4, 60, 12, "", ""},
};

constexpr DWORD kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr UINT kDialog = 900;
constexpr UINT kOtherDialog = 901;
constexpr UINT kBareDialog = 902;
constexpr DIALOGTEMPLATE kDialogs[] = {
    {kDialog, kFrame, 0, 0, 0, 150, 150, "Test", "", 0, kItems},
    {kOtherDialog, kFrame, 0, 0, 0, 80, 40, "Other", "", 0, kOtherItems},
    {kBareDialog, kFrame, 0, 0, 0, 80, 20, "Bare", "", 0, kBareItems},
};
const RESOURCETABLE kResources{kDialogs, {}, {}};

// A dialog that records the commands and help requests it is sent instead of acting on them.
class RecordingDlg : public CDialog {
public:
    explicit RecordingDlg(UINT id = kDialog, CWnd* parent = nullptr) : CDialog(id, parent) {}

    struct Command {
        int id;
        LPARAM control;
    };
    std::vector<Command> commands;
    int helpRequests = 0;
    std::function<BOOL()> onInit;  // replaces OnInitDialog

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back({LOWORD(wParam), lParam});
        return TRUE;
    }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_HELP) {
            ++helpRequests;
            return TRUE;
        }
        return CDialog::DefWindowProc(message, wParam, lParam);
    }
    BOOL OnInitDialog() override { return onInit ? onInit() : CDialog::OnInitDialog(); }
};

class DialogManagerTest : public ::testing::Test {
protected:
    void SetUp() override { AfxSetResourceTable(&kResources); }
    void TearDown() override { AfxSetResourceTable(nullptr); }

    // Opens `dlg` and runs `inside` in its modal loop, then ends it.
    void Open(RecordingDlg& window, const std::function<void()>& inside) {
        ws.modalScript.push_back([&window, inside] {
            inside();
            window.EndDialog(IDCANCEL);
        });
        window.DoModal();
        EXPECT_FALSE(ws.modalLoopStalled);
    }
    void Open(const std::function<void()>& inside) { Open(dlg, inside); }

    HWND Item(int id) { return dlg.GetDlgItem(id); }
    // The number of the control with the focus; 0 for none of the dialog's.
    int FocusedId() {
        const FakeWindow* f = FakeWindowSystem::Of(ws.focus);
        return f != nullptr && f->parent == FakeWindowSystem::Of(dlg.m_hWnd) ? f->id : 0;
    }
    // Sends the key as a window system reports it; the dialog's answer.
    LRESULT Key(UINT key, UINT flags = 0) {
        return dlg.SendMessage(WM_KEYDOWN, key, static_cast<LPARAM>(flags));
    }

    FakeWindowSystem ws;
    RecordingDlg dlg;
};

// --- Tab ----------------------------------------------------------------------------------------

struct TabCase {
    const char* name;
    int from;  // 0: the focus is on none of the dialog's controls
    UINT modifiers;
    int to;
    bool selected;  // the control reached has its whole text selected
};

// Template order is the tab order; a stop that is hidden or disabled is passed over, the ends
// wrap, the date picker is left at once, and an edit reached by Tab has its text selected.
const TabCase kTabCases[] = {
    {"IntoAnEditSelectsItsText", IDC_STATIC, 0, kName, true},
    {"IntoAMultiLineEditSelectsItsText", kName, 0, kNotes, true},
    {"OutOfAMultiLineEdit", kNotes, 0, kDate, false},
    {"DatePickerIsOneStop", kDate, 0, kGo, false},
    {"PassesTheDisabledAndTheHidden", kGo, 0, IDOK, false},
    {"ThroughTheButtons", IDOK, 0, IDCANCEL, false},
    {"FromAControlWithoutAStop", kNoStop, 0, kPlain, true},
    {"WrapsAtTheEnd", kPlain, 0, kName, true},
    {"FromNowhereToTheFirst", 0, 0, kName, true},
    {"BackFromTheFirstWraps", kName, MOD_SHIFT, kPlain, true},
    {"BackPassesTheHiddenAndTheDisabled", IDOK, MOD_SHIFT, kGo, false},
    {"BackIntoTheDatePicker", kGo, MOD_SHIFT, kDate, false},
    {"BackFromNowhereToTheLast", 0, MOD_SHIFT, kPlain, true},
};

class TabTest : public DialogManagerTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabTest, MovesTheFocusToTheNextTabStop) {
    const TabCase& c = GetParam();
    Open([&] {
        if (c.from == 0) {
            ws.focus = nullptr;
        } else if (c.from == IDC_STATIC) {
            ws.focus = ws.GetDlgItemAt(dlg.m_hWnd, 0);
        } else {
            ws.SetFocus(Item(c.from));
        }
        EXPECT_NE(Key(VK_TAB, c.modifiers), 0);
        EXPECT_EQ(FocusedId(), c.to);
        EXPECT_EQ(FakeWindowSystem::Of(Item(c.to))->AllSelected(), c.selected);
        EXPECT_TRUE(dlg.commands.empty());
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, TabTest, ::testing::ValuesIn(kTabCases), CaseName());

TEST_F(DialogManagerTest, TabWithCtrlOrAltIsLeftToTheControl) {
    Open([&] {
        for (const UINT chord :
             {UINT{MOD_CONTROL}, UINT{MOD_ALT}, UINT{MOD_WIN}, UINT{MOD_CONTROL | MOD_SHIFT}}) {
            SCOPED_TRACE(chord);
            ws.SetFocus(Item(kName));
            EXPECT_EQ(Key(VK_TAB, chord), 0);
            EXPECT_EQ(FocusedId(), kName);
        }
    });
}

TEST_F(DialogManagerTest, TabFindsNoStopWhenAllAreDisabled) {
    Open([&] {
        for (const DIALOGITEMTEMPLATE& item : kItems) {
            if (HWND control = Item(item.id); control != nullptr && item.id != IDC_STATIC) {
                ws.EnableWindow(control, false);
            }
        }
        ws.focus = nullptr;
        EXPECT_NE(Key(VK_TAB), 0);
        EXPECT_EQ(ws.focus, nullptr);
    });
}

// --- Enter and Escape ---------------------------------------------------------------------------

struct CommandKeyCase {
    const char* name;
    UINT dialog;
    UINT key;
    int focus;  // 0: none of the dialog's controls
    UINT modifiers;
    int disabled;                // a control disabled first; 0 for none
    bool taken;                  // the dialog manager's answer
    std::optional<int> command;  // the command sent, if any
    bool withControl;            // its lParam is the control's handle (else 0)
};

const CommandKeyCase kCommandKeys[] = {
    {"EnterOnAPushButtonClicksIt", kDialog, VK_RETURN, kGo, 0, 0, true, kGo, true},
    {"EnterOnTheCancelButtonClicksIt", kDialog, VK_RETURN, IDCANCEL, 0, 0, true, IDCANCEL, true},
    {"EnterInAnEditIsTheDefaultButton", kDialog, VK_RETURN, kName, 0, 0, true, IDOK, true},
    {"EnterInTheDatePicker", kDialog, VK_RETURN, kDate, 0, 0, true, IDOK, true},
    {"EnterWithNoFocus", kDialog, VK_RETURN, 0, 0, 0, true, IDOK, true},
    {"ShiftEnterIsEnter", kDialog, VK_RETURN, kName, MOD_SHIFT, 0, true, IDOK, true},
    {"EnterInAnEditThatWantsItIsTheEdits", kDialog, VK_RETURN, kNotes, 0, 0, false, {}, false},
    {"EnterInAMultiLineEditThatDoesNot", kDialog, VK_RETURN, kPlain, 0, 0, true, IDOK, true},
    {"EnterWithTheDefaultButtonDisabled", kDialog, VK_RETURN, kName, 0, IDOK, true, {}, false},
    {"EnterOnADisabledFocusedButton", kDialog, VK_RETURN, kGo, 0, kGo, true, {}, false},
    {"CtrlEnterIsLeftAlone", kDialog, VK_RETURN, kName, MOD_CONTROL, 0, false, {}, false},
    {"AltEnterIsLeftAlone", kDialog, VK_RETURN, kGo, MOD_ALT, 0, false, {}, false},
    {"EnterGivesTheTemplatesDefault", kOtherDialog, VK_RETURN, kName, 0, 0, true, kGo, true},
    {"EnterWithoutAnyButtonGivesIdOk", kBareDialog, VK_RETURN, kName, 0, 0, true, IDOK, false},
    {"EscapeIsCancel", kDialog, VK_ESCAPE, kName, 0, 0, true, IDCANCEL, true},
    {"EscapeOnAPushButtonIsCancel", kDialog, VK_ESCAPE, kGo, 0, 0, true, IDCANCEL, true},
    {"EscapeWithCancelDisabledDoesNothing",
     kDialog,
     VK_ESCAPE,
     kName,
     0,
     IDCANCEL,
     true,
     {},
     false},
    {"EscapeWithoutACancelButton", kOtherDialog, VK_ESCAPE, kName, 0, 0, true, IDCANCEL, false},
    {"ShiftEscapeIsEscape", kDialog, VK_ESCAPE, kName, MOD_SHIFT, 0, true, IDCANCEL, true},
    {"CtrlEscapeIsLeftAlone", kDialog, VK_ESCAPE, kName, MOD_CONTROL, 0, false, {}, false},
    {"SpaceIsTheControls", kDialog, VK_SPACE, kGo, 0, 0, false, {}, false},
    {"ALetterIsTheControls", kDialog, 'A', kName, 0, 0, false, {}, false},
};

class CommandKeyTest : public DialogManagerTest,
                       public ::testing::WithParamInterface<CommandKeyCase> {};

TEST_P(CommandKeyTest, SendsTheCommandTheKeyStandsFor) {
    const CommandKeyCase& c = GetParam();
    RecordingDlg window(c.dialog);
    Open(window, [&] {
        if (c.disabled != 0) {
            ws.EnableWindow(window.GetDlgItem(c.disabled), false);
        }
        if (c.focus == 0) {
            ws.focus = nullptr;
        } else {
            ws.SetFocus(window.GetDlgItem(c.focus));
        }
        const LRESULT taken =
            window.SendMessage(WM_KEYDOWN, c.key, static_cast<LPARAM>(c.modifiers));
        EXPECT_EQ(taken != 0, c.taken);
        if (!c.command) {
            EXPECT_TRUE(window.commands.empty());
            return;
        }
        ASSERT_EQ(window.commands.size(), 1u);
        EXPECT_EQ(window.commands[0].id, *c.command);
        const HWND control = c.withControl ? window.GetDlgItem(*c.command) : nullptr;
        EXPECT_EQ(window.commands[0].control, reinterpret_cast<LPARAM>(control));
        EXPECT_EQ(window.helpRequests, 0);
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, CommandKeyTest, ::testing::ValuesIn(kCommandKeys), CaseName());

// --- F1, in the dialog and in a box
// ---------------------------------------------------------------

struct HelpKeyCase {
    const char* name;
    UINT key;
    UINT flags;
    bool asks;
    bool taken;
};

const HelpKeyCase kHelpKeys[] = {
    {"F1", VK_F1, 0, true, true},
    {"ShiftF1", VK_F1, MOD_SHIFT, false, false},
    {"CtrlF1", VK_F1, MOD_CONTROL, false, false},
    {"AltF1", VK_F1, MOD_ALT, false, false},
    {"WinF1", VK_F1, MOD_WIN, false, false},
    {"F1InABox", VK_F1, AFX_KEY_IN_MESSAGEBOX, true, true},
    {"ShiftF1InABox", VK_F1, AFX_KEY_IN_MESSAGEBOX | MOD_SHIFT, false, false},
    {"EnterInABoxIsTheBoxs", VK_RETURN, AFX_KEY_IN_MESSAGEBOX, false, false},
    {"EscapeInABoxIsTheBoxs", VK_ESCAPE, AFX_KEY_IN_MESSAGEBOX, false, false},
    {"TabInABoxIsTheBoxs", VK_TAB, AFX_KEY_IN_MESSAGEBOX, false, false},
};

class HelpKeyTest : public DialogManagerTest, public ::testing::WithParamInterface<HelpKeyCase> {};

TEST_P(HelpKeyTest, OnlyPlainF1AsksForHelp) {
    const HelpKeyCase& c = GetParam();
    Open([&] {
        ws.SetFocus(Item(kName));
        EXPECT_EQ(Key(c.key, c.flags) != 0, c.taken);
        EXPECT_EQ(dlg.helpRequests, c.asks ? 1 : 0);
        EXPECT_TRUE(dlg.commands.empty());
        EXPECT_EQ(FocusedId(), kName);
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpKeyTest, ::testing::ValuesIn(kHelpKeys), CaseName());

// A disabled dialog takes every key and does nothing with it; F1 in a box it owns still asks.
TEST_F(DialogManagerTest, DisabledDialogDropsEveryKeyButF1InItsBox) {
    Open([&] {
        ws.SetFocus(Item(kName));
        ws.EnableWindow(dlg.m_hWnd, false);
        for (const UINT key : {UINT{VK_TAB}, UINT{VK_RETURN}, UINT{VK_ESCAPE}, UINT{VK_F1},
                               UINT{VK_SPACE}, UINT{'A'}}) {
            SCOPED_TRACE(key);
            EXPECT_NE(Key(key), 0);
        }
        EXPECT_EQ(FocusedId(), kName);
        EXPECT_TRUE(dlg.commands.empty());
        EXPECT_EQ(dlg.helpRequests, 0);
        EXPECT_NE(Key(VK_F1, AFX_KEY_IN_MESSAGEBOX), 0);
        EXPECT_EQ(dlg.helpRequests, 1);
    });
}

// --- The default button's look -------------------------------------------------------------------

// Which push buttons are drawn as the default one.
std::vector<int> DefaultLooking(HWND dialog) {
    std::vector<int> ids;
    for (const auto& control : FakeWindowSystem::Of(dialog)->children) {
        if (control->isDefault) {
            ids.push_back(control->id);
        }
    }
    return ids;
}

TEST_F(DialogManagerTest, FocusedPushButtonIsTheDefaultOneWhileItHasTheFocus) {
    Open([&] {
        EXPECT_EQ(DefaultLooking(dlg.m_hWnd), std::vector<int>{IDOK});
        const struct {
            int focus;
            int looksDefault;
        } steps[] = {{kGo, kGo}, {kName, IDOK}, {IDCANCEL, IDCANCEL}, {kDate, IDOK}, {IDOK, IDOK}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.focus);
            ws.SetFocus(Item(step.focus));
            EXPECT_EQ(DefaultLooking(dlg.m_hWnd), std::vector<int>{step.looksDefault});
        }
    });
}

TEST_F(DialogManagerTest, TemplatesOwnDefaultButtonLooksDefault) {
    RecordingDlg other(kOtherDialog);
    Open(other, [&] {
        EXPECT_EQ(DefaultLooking(other.m_hWnd), std::vector<int>{kGo});
        ws.SetFocus(other.GetDlgItem(kName));
        EXPECT_EQ(DefaultLooking(other.m_hWnd), std::vector<int>{kGo});
    });
}

// --- DoModal's order -----------------------------------------------------------------------------

// Made hidden; OnInitDialog runs before the window shows; the focus goes to the first tab stop
// after the window shows, an edit with its text selected.
TEST_F(DialogManagerTest, DoModalShowsTheWindowThenFocusesTheFirstTabStop) {
    bool hiddenDuringInit = false;
    dlg.onInit = [&] {
        hiddenDuringInit = !ws.IsWindowVisible(dlg.m_hWnd);
        return TRUE;
    };
    Open([&] {
        EXPECT_TRUE(ws.IsWindowVisible(dlg.m_hWnd));
        EXPECT_EQ(FocusedId(), kName);
        EXPECT_TRUE(FakeWindowSystem::Of(Item(kName))->AllSelected());
    });
    EXPECT_TRUE(hiddenDuringInit);
}

// Focus asked for while the dialog is hidden waits for the window to show.
TEST_F(DialogManagerTest, FocusSetDuringInitialisationTakesEffectWhenShown) {
    dlg.onInit = [&] {
        ws.SetFocus(dlg.GetDlgItem(kGo));
        EXPECT_NE(FocusedId(), kGo);  // not yet: the window is hidden
        return FALSE;                 // the dialog has set the focus itself
    };
    Open([&] {
        EXPECT_EQ(FocusedId(), kGo);
        EXPECT_EQ(DefaultLooking(dlg.m_hWnd), std::vector<int>{kGo});
    });
}

// A period below the floor is taken as the floor, once, in the framework.
TEST_F(DialogManagerTest, TimerPeriodsBelowTheFloorAreRaisedToIt) {
    const struct {
        UINT asked;
        UINT given;
    } cases[] = {{0, USER_TIMER_MINIMUM},
                 {1, USER_TIMER_MINIMUM},
                 {9, USER_TIMER_MINIMUM},
                 {10, 10},
                 {11, 11},
                 {1000, 1000}};
    Open([&] {
        UINT_PTR id = 1;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.asked);
            EXPECT_EQ(dlg.SetTimer(id, c.asked), id);
            EXPECT_EQ(FakeWindowSystem::Of(dlg.m_hWnd)->timers.back(),
                      (std::pair<UINT_PTR, UINT>{id, c.given}));
            ++id;
        }
    });
}

// --- Modality ------------------------------------------------------------------------------------

class ModalityTest : public DialogManagerTest {
protected:
    ModalityTest() { app.m_pszAppName = "Test"; }
    CWinApp app;
};

// The owner takes no input while a box is open, and has its focus back afterwards.
TEST_F(ModalityTest, MessageBoxDisablesItsOwnerAndGivesTheFocusBack) {
    app.m_pMainWnd = &dlg;
    bool enabledUnder = true;
    Open([&] {
        ws.SetFocus(Item(kGo));
        ws.whileBoxOpen = [&](const MessageBoxRecord& box) {
            enabledUnder = ws.IsWindowEnabled(dlg.m_hWnd);
            EXPECT_EQ(box.owner, dlg.m_hWnd);
            EXPECT_TRUE(box.ownerDisabled);
            ws.focus = nullptr;  // the box has it
        };
        AfxMessageBox("x");
        EXPECT_TRUE(ws.IsWindowEnabled(dlg.m_hWnd));
        EXPECT_EQ(FocusedId(), kGo);
    });
    EXPECT_FALSE(enabledUnder);
    app.m_pMainWnd = nullptr;
}

// A box over an owner that something else disabled leaves it disabled and the focus where it is.
TEST_F(ModalityTest, MessageBoxOverADisabledOwnerLeavesItDisabled) {
    app.m_pMainWnd = &dlg;
    Open([&] {
        ws.SetFocus(Item(kGo));
        ws.EnableWindow(dlg.m_hWnd, false);
        ws.whileBoxOpen = [&](const MessageBoxRecord&) { ws.SetFocus(Item(kName)); };
        AfxMessageBox("x");
        EXPECT_FALSE(ws.IsWindowEnabled(dlg.m_hWnd));
        EXPECT_EQ(FocusedId(), kName);
        ws.EnableWindow(dlg.m_hWnd, true);
    });
    app.m_pMainWnd = nullptr;
}

// A window that steps aside takes its own windows, down the chain of owners, with it.
TEST_F(ModalityTest, AWindowMovedAsideTakesItsOwnedDialogsWithIt) {
    app.m_pMainWnd = &dlg;
    Open([&] {
        RecordingDlg second(kOtherDialog);
        RecordingDlg third(kBareDialog, &second);
        ws.modalScript.push_front([&] {
            ws.modalScript.push_front([&] {
                const HWND windows[] = {dlg.m_hWnd, second.m_hWnd, third.m_hWnd};
                std::vector<RECT> before;
                for (const HWND w : windows) {
                    before.push_back(ws.GetWindowRect(w));
                }
                AfxMoveWindowWithOwned(dlg.m_hWnd, before[0].left + 30, before[0].top - 4);
                for (std::size_t i = 0; i < before.size(); ++i) {
                    const RECT after = ws.GetWindowRect(windows[i]);
                    EXPECT_EQ(after.left, before[i].left + 30) << i;
                    EXPECT_EQ(after.top, before[i].top - 4) << i;
                }
                third.EndDialog(IDOK);
            });
            EXPECT_EQ(third.DoModal(), IDOK);
            second.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(second.DoModal(), IDCANCEL);
    });
    app.m_pMainWnd = nullptr;
}

// An owned dialog: the owner disabled while it runs, the last active pop-up followed down the
// chain of owners, and afterwards the owner enabled with its focus back.
TEST_F(ModalityTest, OwnedDialogsDisableTheirOwnersAndGiveTheFocusBack) {
    app.m_pMainWnd = &dlg;
    Open([&] {
        ws.SetFocus(Item(kGo));
        RecordingDlg second(kOtherDialog);
        RecordingDlg third(kBareDialog, &second);
        ws.modalScript.push_front([&] {
            EXPECT_FALSE(ws.IsWindowEnabled(dlg.m_hWnd));
            EXPECT_EQ(AfxGetLastActivePopup(dlg.m_hWnd), second.m_hWnd);
            EXPECT_EQ(FakeWindowSystem::Of(second.m_hWnd)->owner, FakeWindowSystem::Of(dlg.m_hWnd));
            ws.modalScript.push_front([&] {
                EXPECT_FALSE(ws.IsWindowEnabled(second.m_hWnd));
                EXPECT_EQ(AfxGetLastActivePopup(dlg.m_hWnd), third.m_hWnd);
                EXPECT_EQ(AfxGetLastActivePopup(second.m_hWnd), third.m_hWnd);
                EXPECT_EQ(AfxGetLastActivePopup(third.m_hWnd), third.m_hWnd);
                third.EndDialog(IDOK);
            });
            ws.SetFocus(second.GetDlgItem(kName));
            EXPECT_EQ(third.DoModal(), IDOK);
            EXPECT_TRUE(ws.IsWindowEnabled(second.m_hWnd));
            EXPECT_EQ(ws.focus, second.GetDlgItem(kName));
            EXPECT_EQ(AfxGetLastActivePopup(dlg.m_hWnd), second.m_hWnd);
            second.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(second.DoModal(), IDCANCEL);
        EXPECT_TRUE(ws.IsWindowEnabled(dlg.m_hWnd));
        EXPECT_EQ(FocusedId(), kGo);
        EXPECT_EQ(AfxGetLastActivePopup(dlg.m_hWnd), dlg.m_hWnd);
    });
    app.m_pMainWnd = nullptr;
}

TEST_F(ModalityTest, LastActivePopupOfNothingIsNothing) {
    EXPECT_EQ(AfxGetLastActivePopup(nullptr), nullptr);
}

}  // namespace

// A help viewer goes back with Alt+Left and with Backspace alone; other modifiers leave the keys
// to the text.
TEST(HelpBackKeys, AreAltLeftAndBackspaceAlone) {
    const struct {
        UINT key;
        UINT modifiers;
        bool back;
    } cases[] = {
        {VK_LEFT, MOD_ALT, true},    {VK_BACK, 0, true},
        {VK_LEFT, 0, false},         {VK_LEFT, MOD_ALT | MOD_SHIFT, false},
        {VK_BACK, MOD_SHIFT, false}, {VK_BACK, MOD_ALT, false},
        {VK_ESCAPE, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AfxIsHelpBackKey(c.key, c.modifiers), c.back) << c.key << " " << c.modifiers;
    }
}
