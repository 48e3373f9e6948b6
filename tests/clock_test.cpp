// The clock: a tick once a second that writes the local time into the clock label and nothing
// else, with a clock the test sets.

#include <gtest/gtest.h>

#include "tests/support/main_window_fixture.h"

namespace {

// A clock that stands still at a local time the test chooses, or cannot convert at all.
class SetClock final : public Clock {
public:
    SetClock() { AfxSetClock(this); }
    ~SetClock() override { AfxSetClock(nullptr); }
    void Set(int hour, int minute, int second) {
        m_parts = std::tm{};
        m_parts->tm_hour = hour;
        m_parts->tm_min = minute;
        m_parts->tm_sec = second;
    }
    void Break() { m_parts.reset(); }
    std::time_t Now() override { return 1234567890; }
    std::optional<std::tm> ToLocal(std::time_t) override { return m_parts; }

private:
    std::optional<std::tm> m_parts;
};

class ClockTest : public MemoryWindowTest {
protected:
    void Tick() { ws.FireTimer(Wnd(), CPelnaroDlg::ID_CLOCK_TIMER); }
    SetClock clock;
};

TEST_F(ClockTest, StartsAfterTheFirstWriteAllWithOneTimerOfOneSecond) {
    Run([&] {
        const auto& timers = FakeWindowSystem::Of(Wnd())->timers;
        ASSERT_EQ(timers.size(), 1u);
        EXPECT_EQ(timers[0].first, 101u);
        EXPECT_EQ(timers[0].second, 1000u);
        EXPECT_EQ(Text(IDC_TIME), "");  // blank until the first tick
    });
}

TEST_F(ClockTest, ShowsHoursMinutesSecondsWithoutLeadingZeros) {
    const struct {
        int h, m, s;
        const char* text;
    } cases[] = {
        {9, 5, 7, "9:5:7"}, {0, 0, 0, "0:0:0"}, {23, 59, 59, "23:59:59"}, {12, 30, 0, "12:30:0"}};
    Run([&] {
        for (const auto& c : cases) {
            clock.Set(c.h, c.m, c.s);
            Tick();
            EXPECT_EQ(Text(IDC_TIME), c.text);
            EXPECT_EQ(dlg->m_strTime, c.text);
        }
    });
}

// The tick neither reads nor rewrites the number fields: half-typed texts survive it, an unreadable
// field brings no message, and no field is written.
TEST_F(ClockTest, TickLeavesTheNumberFieldsAlone) {
    Run([&] {
        Type(IDC_EDIT_MW1, "1.");
        Type(IDC_EDIT_DB1, "");
        Type(IDC_EDIT_DB2, "-");
        Type(IDC_EDIT_PN, "1.#INF");
        ws.ResetWriteCounts(Wnd());
        clock.Set(10, 0, 0);
        Tick();
        clock.Set(10, 0, 1);
        Tick();
        EXPECT_EQ(Text(IDC_EDIT_MW1), "1.");
        EXPECT_EQ(Text(IDC_EDIT_DB1), "");
        EXPECT_EQ(Text(IDC_EDIT_DB2), "-");
        for (const auto& control : FakeWindowSystem::Of(Wnd())->children) {
            if (control->id != IDC_TIME) {
                EXPECT_EQ(control->textWrites, 0) << control->id;
            }
        }
        EXPECT_EQ(Control(IDC_TIME)->textWrites, 2);
        Tick();  // the same second again: nothing to rewrite
        EXPECT_EQ(Control(IDC_TIME)->textWrites, 2);
    });
    EXPECT_TRUE(ws.boxes.empty());
}

// Ticks go on behind a message box, and one arriving during the reading-failure message neither
// nests an exchange nor opens a second box.
TEST_F(ClockTest, TicksGoOnBehindAMessageBox) {
    boxesExpected = true;
    ws.whileBoxOpen = [&](const MessageBoxRecord&) {
        clock.Set(8, 0, 1);
        Tick();
        EXPECT_EQ(Text(IDC_TIME), "8:0:1");
    };
    Run([&] {
        Type(IDC_EDIT_DB1, "");
        Click(IDC_CALC_MW1);
    });
    EXPECT_EQ(ws.boxes.size(), 1u);
}

TEST_F(ClockTest, KeepsItsLastTextWhenTheLocalTimeCannotBeHad) {
    Run([&] {
        clock.Set(7, 6, 5);
        Tick();
        clock.Break();
        Tick();
        EXPECT_EQ(Text(IDC_TIME), "7:6:5");
    });
}

// The commands still exchange the clock text with the rest of the form.
TEST_F(ClockTest, CommandsCarryTheClockTextThroughTheirExchange) {
    Run([&] {
        clock.Set(1, 2, 3);
        Tick();
        Click(IDC_CLEAR1);
        EXPECT_EQ(dlg->m_strTime, "1:2:3");
        EXPECT_EQ(Text(IDC_TIME), "1:2:3");
    });
}

}  // namespace
