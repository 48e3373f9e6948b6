/*
 * Supplies the current time and its local breakdown through a replaceable clock. CTime keeps only
 * the instant and asks the clock in use at each call, so a replacement also affects existing CTime
 * objects.
 */
#include "framework/ctime.h"

namespace {

class SystemClock final : public Clock {
public:
    std::time_t Now() override { return std::time(nullptr); }
    std::optional<std::tm> ToLocal(std::time_t t) override {
        std::tm parts{};
#ifdef _WIN32
        // The C runtime of Windows has the thread-safe conversion under its own name and order.
        if (localtime_s(&parts, &t) != 0) {
            return std::nullopt;
        }
#else
        if (localtime_r(&t, &parts) == nullptr) {
            return std::nullopt;
        }
#endif
        return parts;
    }
};

SystemClock g_systemClock;
Clock* g_clock = &g_systemClock;

// The member pointer picks the field, so the three getters share one conversion and its -1 on
// failure.
int Part(std::time_t t, int std::tm::*field) {
    const auto parts = AfxGetClock().ToLocal(t);
    return parts ? (*parts).*field : -1;
}

}  // namespace

Clock& AfxGetClock() {
    return *g_clock;
}
// Only the pointer is kept, so the caller's clock must outlive its use here.
void AfxSetClock(Clock* clock) {
    g_clock = clock != nullptr ? clock : &g_systemClock;
}

CTime CTime::GetCurrentTime() {
    return CTime(AfxGetClock().Now());
}
int CTime::GetHour() const {
    return Part(m_time, &std::tm::tm_hour);
}
int CTime::GetMinute() const {
    return Part(m_time, &std::tm::tm_min);
}
int CTime::GetSecond() const {
    return Part(m_time, &std::tm::tm_sec);
}
