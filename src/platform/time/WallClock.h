#pragma once
#include <chrono>
#include <optional>

namespace engine {

// The calendar time of the machine, for what the game ties to days and dates; tests pin it.
class WallClock {
public:
    static std::chrono::system_clock::time_point Now();
    // nullopt: the system clock again.
    static void SetOverride(std::optional<std::chrono::system_clock::time_point> now);
    // The same local time of day `days` later (or earlier), across daylight-saving changes.
    static std::chrono::system_clock::time_point AddLocalDays(std::chrono::system_clock::time_point time, int days);
    // Year, month and day in local time, as one number yyyymmdd.
    static int LocalDate(std::chrono::system_clock::time_point time);
};

} // namespace engine
