/*
 * Measures real seconds since the object was built, on the steady clock, so changes to the system
 * time do not affect it.
 */
#pragma once
#include <chrono>

#include "platform/time/Clock.h"

namespace engine {

class RealClock final : public Clock {
public:
    double NowSeconds() override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

} // namespace engine
