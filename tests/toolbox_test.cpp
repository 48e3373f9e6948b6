// The RF toolbox on the in-memory window system: a modeless window beside the main one, live
// results, and what no text a user can type may do to it. The everyday paths (each group, the
// menu, --toolbox, closing) are in the shared scenario list; here are the rules the framework
// keeps for a modeless window, and the inputs that must not hurt.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "tests/support/main_window_fixture.h"

namespace {

class ToolboxTest : public MemoryWindowTest {
protected:
    // Opens the main window, then the toolbox from its menu, and plays `user` with both open.
    void WithToolbox(const std::function<void()>& user) {
        Run([this, user] {
            dlg->SendMessage(WM_SYSCOMMAND, IDM_TOOLBOX, 0);
            ASSERT_NE(Box(), nullptr);
            user();
        });
    }
    HWND Box() const { return dlg->m_toolbox.m_hWnd; }
    void TypeIn(int id, std::string_view text) { ws.Type(Box(), id, text); }
    const std::string& Shown(int id) { return ws.Text(Box(), id); }

    // No result field of the toolbox shows a not-a-number text, nor an empty status beside an
    // empty result of a group that has input.
    void ExpectNoNotANumber() {
        for (const int id : {IDC_LEVEL_RESULT, IDC_LEVEL_RESULT + 11, IDC_MATCH_VSWR, IDC_MATCH_RL,
                             IDC_MATCH_GAMMA, IDC_MATCH_ML, IDC_SUM_DBM, IDC_SUM_MW, IDC_PNR_RESULT,
                             IDC_JIT_DBC, IDC_JIT_DEG, IDC_JIT_JITTER}) {
            EXPECT_EQ(Shown(id).find("#IND"), std::string::npos) << id << ": " << Shown(id);
            EXPECT_EQ(Shown(id).find("#QNAN"), std::string::npos) << id << ": " << Shown(id);
        }
    }
};

// A control's place and its size are each rounded to pixels, so controls that only touch in the
// template can overlap by a pixel on the screen, where the one drawn later hides the other's
// edge. No two of the toolbox's touch: a group box holds the others, a drop-down list counts
// the height of its box alone.
TEST(ToolboxTemplate, NoTwoControlsTouch) {
    AfxSetResourceTable(&PelnaroResources());
    const DIALOGTEMPLATE* toolbox = AfxFindDialogTemplate(IDD_RFTOOLBOX);
    ASSERT_NE(toolbox, nullptr);
    const auto box = [](const DIALOGITEMTEMPLATE& c) {
        const int height = c.cls == "ComboBox" ? std::min<int>(c.cy, 14) : c.cy;
        return RECT{c.x, c.y, c.x + c.cx, c.y + height};
    };
    const auto isGroup = [](const DIALOGITEMTEMPLATE& c) {
        return c.cls == "Button" && (c.style & 0xF) == BS_GROUPBOX;
    };
    const auto& items = toolbox->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (isGroup(items[i]) || isGroup(items[j])) {
                continue;
            }
            const RECT a = box(items[i]);
            const RECT b = box(items[j]);
            const bool apart =
                a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
            EXPECT_TRUE(apart) << "controls " << i << " (" << AccessibleName(items[i]) << ") and "
                               << j << " (" << AccessibleName(items[j]) << ")";
        }
    }
}

// Where the two fit side by side only once the main window stands aside, it moves sideways and
// the pair stands in the middle; where they cannot, the main window stays and the toolbox covers
// the least of it.
TEST_F(ToolboxTest, TheMainWindowStandsAsideWhereThatMakesRoom) {
    const struct {
        const char* name;
        RECT area;
        bool moves;
    } cases[] = {
        {"RoomBesideAlready", {0, 0, 3840, 2160}, false},
        {"RoomOnceAside", {0, 0, 1920, 1080}, true},
        {"NoRoomForBoth", {0, 0, 1280, 1024}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ws.workArea = c.area;
        dlg = std::make_unique<CPelnaroDlg>();
        app.m_pMainWnd = dlg.get();
        Run([&] {
            const CRect centred = ws.GetWindowRect(Wnd());
            dlg->SendMessage(WM_SYSCOMMAND, IDM_TOOLBOX, 0);
            const CRect main = ws.GetWindowRect(Wnd());
            const CRect box = ws.GetWindowRect(Box());
            EXPECT_EQ(main.left != centred.left, c.moves);
            EXPECT_EQ(main.top, centred.top);
            EXPECT_TRUE(box.left >= c.area.left && box.right <= c.area.right);
            if (c.moves) {
                EXPECT_TRUE(box.left >= main.right || box.right <= main.left);
                EXPECT_EQ(std::min(main.left, box.left) - c.area.left,
                          c.area.right - std::max(main.right, box.right));
            }
        });
    }
}

// On a screen lower than the toolbox (a large face, a laptop at 200 per cent) it is cut to the
// screen's height and scrolls, and each control that gets the focus comes into view, with its
// group box where the view holds the whole box. A window system whose desktop scrolls instead
// leaves it whole. (The fake's controls stand at twice their dialog units.)
TEST_F(ToolboxTest, OnAScreenLowerThanItScrollsToTheFocus) {
    const auto fake = [](HWND wnd) { return FakeWindowSystem::Of(wnd); };
    const auto scrolled = [&] { return fake(Box())->scrolledY; };
    ws.workArea = {0, 0, 1920, 500};
    WithToolbox([&] {
        const CRect frame = ws.GetWindowRect(Box());
        EXPECT_EQ(frame.top, 0);
        EXPECT_EQ(frame.Height(), 500);
        EXPECT_EQ(ws.GetClientRect(Box()).bottom, 470);
        EXPECT_TRUE(fake(Box())->barRight);
        EXPECT_FALSE(fake(Box())->barBelow) << "the window is wider by the bar";
        EXPECT_FALSE(fake(Wnd())->barRight) << "the main window fits and does not scroll";
        EXPECT_EQ(scrolled(), 0);
        const struct {
            int id;
            int scrolledTo;
        } steps[] = {
            {IDC_JIT_FROM, 600 - 470},   // the jitter group's bottom at the view's
            {IDC_LEVEL_VALUE, 8},        // the level group's top at the view's
            {IDC_LEVEL_RESULT + 11, 8},  // in view already
            {IDCANCEL, 640 - 470},       // in no group: the button itself
        };
        for (const auto& step : steps) {
            ws.SetFocus(ws.GetDlgItem(Box(), step.id));  // as Tab or a click gives it
            EXPECT_EQ(scrolled(), step.scrolledTo) << step.id;
        }
        // The user scrolls away from the field with the focus (the wheel): the view stays when
        // the window is activated again and names the same control, and comes back to the field
        // when the user types into it.
        const HWND level = ws.GetDlgItem(Box(), IDC_LEVEL_VALUE);
        ws.SetFocus(level);
        fake(Box())->scrolledY = 150;
        FakeWindowSystem::Of(Box())->sink->WindowProc(WM_SETFOCUS, reinterpret_cast<WPARAM>(level),
                                                      0);
        EXPECT_EQ(scrolled(), 150) << "activated again";
        ws.Type(Box(), IDC_LEVEL_VALUE, "1");
        EXPECT_EQ(scrolled(), 8) << "typed into";
    });
}

// Where the view is smaller than the group box, the control alone comes into view that way; where
// the screen is narrower than the toolbox, it scrolls sideways too.
TEST_F(ToolboxTest, OnASmallerScreenItShowsTheGroupOrTheControlThatGetsTheFocus) {
    const struct {
        const char* name;
        RECT area;
        int id;
        int scrolledX;
        int scrolledY;
    } cases[] = {
        // A view 200 high: the jitter group (368 to 600) does not fit, the field (400 to 428) does.
        {"LowerThanTheGroup", {0, 0, 1920, 230}, IDC_JIT_FROM, 0, 428 - 200},
        // A view 776 by 454: the phase-noise group (758 to 1118 across) is shown whole.
        {"NarrowerThanTheToolbox", {0, 0, 800, 500}, IDC_PNR_CARRIER, 1118 - 776, 0},
        // The jitter group is too wide for the view but not too high: its height, the field's
        // width (852 to 980).
        {"NarrowerThanTheJitterGroup", {0, 0, 800, 500}, IDC_JIT_DBC, 980 - 776, 600 - 454},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ws.workArea = c.area;
        dlg = std::make_unique<CPelnaroDlg>();
        app.m_pMainWnd = dlg.get();
        WithToolbox([&] {
            ws.SetFocus(ws.GetDlgItem(Box(), c.id));
            EXPECT_EQ(FakeWindowSystem::Of(Box())->scrolledX, c.scrolledX);
            EXPECT_EQ(FakeWindowSystem::Of(Box())->scrolledY, c.scrolledY);
        });
    }
}

TEST_F(ToolboxTest, WhereTheDesktopScrollsItStaysWhole) {
    ws.workArea = {0, 0, 1920, 500};
    ws.scrollingClients = false;
    WithToolbox([&] {
        const CRect frame = ws.GetWindowRect(Box());
        EXPECT_EQ(frame.top, 0);
        EXPECT_EQ(frame.Height(), 682);
        EXPECT_FALSE(FakeWindowSystem::Of(Box())->barRight);
    });
}

TEST_F(ToolboxTest, StandsBesideItsOwnerAndTakesNoPartInItsModality) {
    ws.workArea = {0, 0, 3840, 2160};  // room for both side by side
    WithToolbox([this] {
        const CRect main = ws.GetWindowRect(Wnd());
        const CRect box = ws.GetWindowRect(Box());
        EXPECT_TRUE(box.left >= main.right || box.right <= main.left)
            << "the toolbox covers the main window";
        EXPECT_TRUE(ws.IsWindowEnabled(Wnd()));
        EXPECT_EQ(ws.focus, ws.GetDlgItem(Box(), IDC_LEVEL_VALUE));
        // Boxes of the main window are the main window's, and leave the toolbox usable.
        EXPECT_EQ(AfxGetLastActivePopup(Wnd()), Wnd());
        boxesExpected = true;
        ws.whileBoxOpen = [this](const MessageBoxRecord& open) {
            EXPECT_EQ(open.owner, Wnd());
            EXPECT_TRUE(ws.IsWindowEnabled(Box()));
            TypeIn(IDC_LEVEL_VALUE, "0");
            EXPECT_EQ(Shown(IDC_LEVEL_RESULT + 6), "106.99");
        };
        Type(IDC_EDIT_MW1, "0");
        Click(IDC_CALC_DB1);
        EXPECT_EQ(ws.boxes.size(), 1u);
    });
}

// A window system that reports the program's own text changes, as Win32 does: the echo of the
// return loss written must not be taken as a return loss typed, which would rewrite the VSWR
// field under the user's caret.
TEST_F(ToolboxTest, ItsOwnWritesAreNoNewsToIt) {
    ws.reportProgramTexts = true;
    WithToolbox([this] {
        TypeIn(IDC_MATCH_VSWR, "2.0");
        EXPECT_EQ(Shown(IDC_MATCH_VSWR), "2.0");
        EXPECT_EQ(Shown(IDC_MATCH_RL), "9.54243");
        EXPECT_EQ(ws.Control(Box(), IDC_MATCH_VSWR)->textWrites, 0);
    });
}

// An edit control that tells of a change where there is none (Wine's, on Ctrl+A): a result that
// only says so again stays a result, and the value typed stays the input.
TEST_F(ToolboxTest, AResultToldOfAgainUnchangedIsNoInput) {
    WithToolbox([this] {
        TypeIn(IDC_MATCH_RL, "20");
        EXPECT_EQ(Shown(IDC_MATCH_VSWR), "1.22222");
        for (const int id : {IDC_MATCH_VSWR, IDC_MATCH_GAMMA, IDC_MATCH_ML}) {
            TypeIn(id, Shown(id));
            EXPECT_EQ(Shown(IDC_MATCH_RL), "20") << id;
            EXPECT_EQ(Shown(IDC_MATCH_GAMMA), "0.1") << id;
            EXPECT_EQ(Shown(IDC_MATCH_ML), "0.0436481") << id;
        }
        // Refused, the results are empty, and an empty one told of again leaves the refusal.
        TypeIn(IDC_MATCH_RL, "-1");
        const std::string refusal = Shown(IDC_MATCH_STATUS);
        EXPECT_NE(refusal, "");
        TypeIn(IDC_MATCH_VSWR, "");
        EXPECT_EQ(Shown(IDC_MATCH_STATUS), refusal);
        // A result the user does change is the input.
        TypeIn(IDC_MATCH_VSWR, "2");
        EXPECT_EQ(Shown(IDC_MATCH_RL), "9.54243");
    });
}

TEST_F(ToolboxTest, IsQuietUntilSomethingIsTyped) {
    WithToolbox([this] {
        for (const int id : {IDC_LEVEL_STATUS, IDC_MATCH_STATUS, IDC_SUM_STATUS, IDC_PNR_STATUS,
                             IDC_JIT_STATUS, IDC_LEVEL_RESULT, IDC_PNR_RESULT, IDC_JIT_DBC}) {
            EXPECT_EQ(Shown(id), "") << id;
        }
        EXPECT_EQ(Shown(IDC_LEVEL_UNIT), "dBm");
        EXPECT_EQ(Shown(IDC_LEVEL_OHMS), "50");
        EXPECT_EQ(Shown(IDC_PNR_CORRECTION), "2.0");
        // Emptied again, a group is quiet again.
        TypeIn(IDC_MATCH_VSWR, "x");
        EXPECT_NE(Shown(IDC_MATCH_STATUS), "");
        TypeIn(IDC_MATCH_VSWR, " ");
        EXPECT_EQ(Shown(IDC_MATCH_STATUS), "");
    });
}

// A refusal comes to a screen reader wherever the focus is: the status lines, and they alone, are
// live regions.
TEST_F(ToolboxTest, ItsStatusLinesAreReadAsTheyChange) {
    WithToolbox([this] {
        const std::set<int> status{IDC_LEVEL_STATUS, IDC_MATCH_STATUS, IDC_SUM_STATUS,
                                   IDC_PNR_STATUS, IDC_JIT_STATUS};
        const DIALOGTEMPLATE* tmpl = AfxFindDialogTemplate(IDD_RFTOOLBOX);
        ASSERT_NE(tmpl, nullptr);
        for (const DIALOGITEMTEMPLATE& item : tmpl->items) {
            if (item.id != IDC_STATIC) {
                EXPECT_EQ(ws.Control(Box(), item.id)->live, status.contains(item.id)) << item.id;
            }
        }
    });
}

// The jitter in the unit its size asks for; blank lines and analyser-style rows in the tables.
TEST_F(ToolboxTest, TablesAsTheyArePastedAndJitterInItsUnit) {
    WithToolbox([this] {
        EXPECT_EQ(ws.Control(Box(), IDC_JIT_JITTER)->accessibleName, "抖动 RMS 抖动 ps");
        TypeIn(IDC_SUM_LIST, "\r\n-3\r\n\r\n  -3 \r\n");
        EXPECT_EQ(Shown(IDC_SUM_DBM), "0.0103");
        EXPECT_EQ(Shown(IDC_SUM_STATUS), "");
        const struct {
            const char* carrier;
            const char* table;
            const char* jitter;
            const char* unit;
        } cases[] = {
            // Flat at -80 dBc/Hz over 1 kHz to 1 MHz: A = 1e-8 * 999e3.
            {"2.4G", "1k -80\n1M\t-80", "9.3736", "ps"},
            // -40 dB a decade: A = 1e-7 * (1 - 1e-3) / 3.
            {"2.4G", "1k;-100\n10k; -140", "17.1138", "fs"},
            // Flat at -40 over 1 kHz to 100 kHz on a 1 kHz carrier: sqrt(19.8) / 2 pi ms.
            {"1k", "1k,-40\n100k,-40", "708195", "ns"},
            // 999.99980 fs, which six digits show as 1000: 1 ps
            {"2.24966556G", "1k,-100\n1M,-100", "1", "ps"},
            // and just below, 999.999 fs
            {"2.2496672G", "1k,-100\n1M,-100", "999.999", "fs"},
            // As a Chinese input method types it, full-width.
            {"\uFF12\uFF0E\uFF14\uFF27", "1k\uFF0C\uFF0D100\n10k\uFF1B\u2212140", "17.1138", "fs"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.table);
            TypeIn(IDC_JIT_CARRIER, c.carrier);
            TypeIn(IDC_JIT_TABLE, c.table);
            EXPECT_EQ(Shown(IDC_JIT_STATUS), "");
            EXPECT_EQ(Shown(IDC_JIT_JITTER), c.jitter);
            EXPECT_EQ(Shown(IDC_JIT_UNIT), c.unit);
            // A screen reader hears the unit with the number.
            EXPECT_EQ(ws.Control(Box(), IDC_JIT_JITTER)->accessibleName,
                      std::string("抖动 RMS 抖动 ") + c.unit);
        }
        // A refusal names the table's line, blank lines counted, whatever rule it is.
        TypeIn(IDC_JIT_TABLE, "1k,-80\n\n\n10k,x");
        EXPECT_EQ(Shown(IDC_JIT_STATUS), "相位噪声（第4个）：请键入一个数。");
        TypeIn(IDC_JIT_TABLE, "1k,-80\n\n\n500,-90");
        EXPECT_EQ(Shown(IDC_JIT_STATUS), "偏移频率（第4个）：必须高于上一个偏移频率。");
        // Refused, the result is empty beside the unit a new window shows.
        TypeIn(IDC_JIT_CARRIER, "0");
        EXPECT_NE(Shown(IDC_JIT_STATUS), "");
        EXPECT_EQ(Shown(IDC_JIT_JITTER), "");
        EXPECT_EQ(Shown(IDC_JIT_UNIT), "ps");
        EXPECT_EQ(ws.Control(Box(), IDC_JIT_JITTER)->accessibleName, "抖动 RMS 抖动 ps");
    });
}

// Whatever is typed or pasted, into whichever field: the text stays as typed, the results are
// numbers or empty with a reason, and nothing shows as not-a-number.
TEST_F(ToolboxTest, AnyTextInAnyFieldLosesNothing) {
    std::string longDigits(200000, '7');
    std::string longTable;
    for (int i = 1; i <= 100000; ++i) {
        longTable += std::to_string(i) + ",-" + std::to_string(100 + i % 50) + "\n";
    }
    const std::string texts[] = {
        longDigits,     "😀📡",      std::string("1\0 2", 4),
        "\x01\x02\x7f", "1e400",   "-1e400",
        "nan",          "inf",     "0x10",
        "1.#INF",       "１２",    "1e-400",
        "-0",           longTable,
    };
    const int fields[] = {IDC_LEVEL_VALUE, IDC_LEVEL_OHMS, IDC_MATCH_VSWR,     IDC_MATCH_RL,
                          IDC_MATCH_GAMMA, IDC_MATCH_ML,   IDC_SUM_LIST,       IDC_PNR_CARRIER,
                          IDC_PNR_NOISE,   IDC_PNR_RBW,    IDC_PNR_CORRECTION, IDC_JIT_CARRIER,
                          IDC_JIT_TABLE,   IDC_JIT_FROM,   IDC_JIT_TO};
    WithToolbox([&] {
        TypeIn(IDC_JIT_CARRIER, "1G");
        TypeIn(IDC_JIT_TABLE, "1k,-80\n1M,-120");
        TypeIn(IDC_PNR_CARRIER, "-10");
        for (const int field : fields) {
            for (const std::string& text : texts) {
                SCOPED_TRACE(::testing::Message() << field << " " << text.substr(0, 16));
                TypeIn(field, text);
                EXPECT_EQ(Shown(field), text);
                ExpectNoNotANumber();
            }
            TypeIn(field, "1");
        }
        // A long table is read whole: its points integrate.
        TypeIn(IDC_JIT_FROM, "");
        TypeIn(IDC_JIT_TO, "");
        TypeIn(IDC_JIT_CARRIER, "1G");
        TypeIn(IDC_JIT_TABLE, longTable);
        EXPECT_EQ(Shown(IDC_JIT_STATUS), "");
        EXPECT_NE(Shown(IDC_JIT_DBC), "");
    });
}

}  // namespace
