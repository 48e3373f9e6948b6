#pragma once
// A moment in whole seconds since 1970-01-01 00:00:00 UTC, broken down in local time on demand.
//
// The current time comes from a Clock, so that tests can set it; the program uses the system clock.

#include <ctime>
#include <optional>

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::time_t Now() = 0;
    // The local-time breakdown of `t`, or nothing when the platform cannot convert it.
    virtual std::optional<std::tm> ToLocal(std::time_t t) = 0;
};

// The clock in use: the system clock unless a test has put another one in its place.
Clock& AfxGetClock();
void AfxSetClock(Clock* clock);  // null restores the system clock

class CTime {
public:
    CTime() = default;
    explicit CTime(std::time_t t) : m_time(t) {}
    static CTime GetCurrentTime();

    // Each converts the stored instant anew, so all three agree. -1 when it cannot be converted.
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;

private:
    std::time_t m_time = 0;
};
