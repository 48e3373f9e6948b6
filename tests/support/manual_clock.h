#pragma once
// A clock for tests: seconds since midnight that the test sets and moves on, broken down without
// any time zone, so no test waits for a real second or depends on where it runs. It takes the
// framework's clock for its lifetime.

#include <ctime>
#include <optional>

#include "framework/ctime.h"

class ManualClock final : public Clock {
public:
    ManualClock() { AfxSetClock(this); }
    ~ManualClock() override { AfxSetClock(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    std::time_t now = 9 * 3600 + 5 * 60 + 7;  // 9:05:07

    std::time_t Now() override { return now; }
    std::optional<std::tm> ToLocal(std::time_t t) override {
        std::tm parts{};
        parts.tm_hour = static_cast<int>(t / 3600 % 24);
        parts.tm_min = static_cast<int>(t / 60 % 60);
        parts.tm_sec = static_cast<int>(t % 60);
        return parts;
    }
};
