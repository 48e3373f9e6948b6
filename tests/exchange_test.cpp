// The field exchange of the main window: order, failure rules, the unchanged-text check, the
// exchange mark and the rarer failures.

#include <gtest/gtest.h>

#include <new>

#include "tests/support/main_window_fixture.h"

namespace {

constexpr const char* kReadFailure = "请键入一个数。";

// The number fields in exchange order.
constexpr int kNumberFields[] = {IDC_EDIT_DB1,    IDC_EDIT_DB2, IDC_EDIT_VOLT2, IDC_EDIT_VOLT3,
                                 IDC_EDIT_MW1,    IDC_EDIT_MW3, IDC_EDIT_PEAK,  IDC_EDIT_SPAN,
                                 IDC_EDIT_OFFSET, IDC_EDIT_PN};

TEST_F(MemoryWindowTest, OpensWithEveryFieldAtZeroAndTheClockBlank) {
    Run([&] {
        for (int id : kNumberFields) {
            EXPECT_EQ(Text(id), "0") << id;
        }
        EXPECT_EQ(Text(IDC_TIME), "");  // the template's "Current time" is never shown
        EXPECT_EQ(ws.focus, dlg->GetDlgItem(IDOK));
    });
}

// A failure in the fifth field: the four before it take what was typed, it and everything after it
// (the clock text included) keep their values; one message; focus and selection on the field.
TEST_F(MemoryWindowTest, ReadingFailureKeepsTheRefusedFieldAndEverythingAfterIt) {
    boxesExpected = true;
    Run([&] {
        dlg->m_strTime = "old";
        const float typed[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        for (std::size_t i = 0; i < std::size(kNumberFields); ++i) {
            Type(kNumberFields[i], std::to_string(static_cast<int>(typed[i])));
        }
        Type(IDC_EDIT_MW1, "1,5");
        Type(IDC_TIME, "new");
        EXPECT_EQ(dlg->UpdateData(TRUE), FALSE);

        EXPECT_EQ(dlg->m_db1, 1.0f);
        EXPECT_EQ(dlg->m_db2, 2.0f);
        EXPECT_EQ(dlg->m_volt2, 3.0f);
        EXPECT_EQ(dlg->m_volt3, 4.0f);
        for (float held :
             {dlg->m_mw1, dlg->m_mw3, dlg->m_peak, dlg->m_span, dlg->m_offset, dlg->m_phaseNoise}) {
            EXPECT_EQ(held, 0.0f);
        }
        EXPECT_EQ(dlg->m_strTime, "old");
        EXPECT_EQ(ws.focus, dlg->GetDlgItem(IDC_EDIT_MW1));
        EXPECT_TRUE(Control(IDC_EDIT_MW1)->AllSelected());
        ASSERT_EQ(ws.boxes.size(), 1u);
        EXPECT_EQ(ws.boxes[0].owner, Wnd());
    });
    ASSERT_EQ(ws.boxes.size(), 1u);
    EXPECT_EQ(ws.boxes[0].text, kReadFailure);
    EXPECT_EQ(ws.boxes[0].caption, "Pelnaro");
    EXPECT_EQ(ws.boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_TRUE(ws.boxes[0].ownerDisabled);
}

TEST_F(MemoryWindowTest, OnlyTheFirstRefusedFieldIsReported) {
    boxesExpected = true;
    Run([&] {
        Type(IDC_EDIT_DB1, "abc");
        Type(IDC_EDIT_MW1, "");
        EXPECT_EQ(dlg->UpdateData(TRUE), FALSE);
        EXPECT_EQ(ws.focus, dlg->GetDlgItem(IDC_EDIT_DB1));
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kReadFailure});
}

TEST_F(MemoryWindowTest, ResultFieldIsReadLikeAnyOther) {
    boxesExpected = true;
    Run([&] {
        Type(IDC_EDIT_PN, "1.#INF");
        EXPECT_EQ(dlg->UpdateData(TRUE), FALSE);
        EXPECT_EQ(ws.focus, dlg->GetDlgItem(IDC_EDIT_PN));
    });
    EXPECT_EQ(ws.boxes.size(), 1u);
}

// Texts the reading rule takes, and the form write-all gives them back in.
TEST_F(MemoryWindowTest, TypedTextsComeBackInTheirWrittenForm) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"1.", "1"},
                 {"+5", "5"},
                 {" 7", "7"},
                 {"1e3", "1000"},
                 {"1d3", "1000"},
                 {"0.50", "0.5"},
                 {"3.14159265", "3.14159"},
                 {" 12.5\t", "12.5"},
                 {"1e39", "1.#INF"},
                 {"-1e-50", "0"},
                 {"1234567890123456789012345678901abc", "1.23457e+030"}};
    Run([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            Type(IDC_EDIT_PEAK, c.typed);
            EXPECT_EQ(dlg->UpdateData(TRUE), TRUE);
            dlg->UpdateData(FALSE);
            EXPECT_EQ(Text(IDC_EDIT_PEAK), c.shown);
        }
    });
    EXPECT_TRUE(ws.boxes.empty());
}

// A field whose text already is its member's text is left alone, so a caret or a selection in it
// survives; only fields whose text changes are written.
TEST_F(MemoryWindowTest, WriteAllTouchesOnlyFieldsWhoseTextChanges) {
    Run([&] {
        Type(IDC_EDIT_DB1, "1.5");
        Type(IDC_EDIT_MW1, "1.50");
        dlg->UpdateData(TRUE);
        ws.ResetWriteCounts(Wnd());
        dlg->UpdateData(FALSE);
        EXPECT_EQ(Control(IDC_EDIT_DB1)->textWrites, 0);
        EXPECT_EQ(Control(IDC_EDIT_MW1)->textWrites, 1);
        EXPECT_EQ(Text(IDC_EDIT_MW1), "1.5");
        EXPECT_EQ(Control(IDC_TIME)->textWrites, 0);
    });
}

// While the reading-failure message is open, a second exchange of the window is refused and the
// window's controls' notifications do not reach its handlers.
TEST_F(MemoryWindowTest, ExchangeNeverNestsAndNotificationsWaitForIt) {
    boxesExpected = true;
    int nestedResult = -1;
    ws.whileBoxOpen = [&](const MessageBoxRecord&) {
        EXPECT_EQ(AfxGetExchangeMark(), Wnd());
        nestedResult = dlg->UpdateData(TRUE);
        Type(IDC_EDIT_MW1, "100");
        // A click that reached the window before the box disabled it: it would compute 20 dB if
        // it got through.
        ws.Notify(Wnd(), IDC_CALC_DB1);
    };
    Run([&] {
        Type(IDC_EDIT_DB1, "");
        dlg->UpdateData(TRUE);
        EXPECT_EQ(AfxGetExchangeMark(), nullptr);
        EXPECT_EQ(dlg->m_db1, 0.0f);
    });
    EXPECT_EQ(nestedResult, FALSE);
    EXPECT_EQ(ws.boxes.size(), 1u);
}

// The rarer failures of an exchange, each with its own text and no focus change.
class FailingExchangeDlg : public CDialog {
public:
    enum class Failure { MissingControl, OutOfMemory, Internal };
    explicit FailingExchangeDlg(Failure failure)
        : CDialog(IDD_PELNARO_DIALOG), m_failure(failure) {}
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_EDIT_DB1, m_value);
        if (!pDX->m_bSaveAndValidate) {
            return;  // opens cleanly; the failures are for reading
        }
        switch (m_failure) {
            case Failure::MissingControl:
                DDX_Text(pDX, 4242, m_value);
                break;
            case Failure::OutOfMemory:
                throw std::bad_alloc();
            case Failure::Internal:
                throw CException();
        }
        DDX_Text(pDX, IDC_EDIT_DB2, m_after);
    }
    float m_value = 0.0f;
    float m_after = 0.0f;

private:
    Failure m_failure;
};

TEST_F(MemoryWindowTest, RarerExchangeFailuresReportTheirOwnText) {
    boxesExpected = true;
    const struct {
        FailingExchangeDlg::Failure failure;
        const char* text;
    } cases[] = {{FailingExchangeDlg::Failure::MissingControl, "试图执行系统不支持的操作。"},
                 {FailingExchangeDlg::Failure::OutOfMemory, "内存不足。"},
                 {FailingExchangeDlg::Failure::Internal, "内部应用程序出错。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ws.boxes.clear();
        FailingExchangeDlg failing(c.failure);
        app.m_pMainWnd = &failing;
        ws.modalScript.push_back([&] {
            const HWND before = failing.GetDlgItem(IDC_EDIT_PEAK);
            ws.SetFocus(before);
            ws.Type(failing.m_hWnd, IDC_EDIT_DB1, "5");
            ws.Type(failing.m_hWnd, IDC_EDIT_DB2, "6");
            EXPECT_EQ(failing.UpdateData(TRUE), FALSE);
            EXPECT_EQ(failing.m_value, 5.0f);
            EXPECT_EQ(failing.m_after, 0.0f);  // the later bindings did not run
            EXPECT_EQ(ws.focus, before);       // back where it was before the box
            failing.EndDialog(IDCANCEL);
        });
        failing.DoModal();
        ASSERT_EQ(ws.boxes.size(), 1u);
        EXPECT_EQ(ws.boxes[0].text, c.text);
        EXPECT_EQ(ws.boxes[0].type, MB_ICONEXCLAMATION);
    }
}

}  // namespace
