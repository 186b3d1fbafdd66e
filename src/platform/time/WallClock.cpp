/*
 * Gives the calendar time, from the system clock or from one pinned value shared by the whole
 * process, and does date arithmetic in local time through the C library.
 */
#include "platform/time/WallClock.h"

#include <atomic>
#include <ctime>

namespace engine {

namespace {
using Clock = std::chrono::system_clock;
// Ticks of a pinned time; INT64_MIN while none is pinned.
std::atomic<Clock::rep>& Pinned()
{
    static std::atomic<Clock::rep> ticks = INT64_MIN;
    return ticks;
}
} // namespace

Clock::time_point WallClock::Now()
{
    const Clock::rep ticks = Pinned().load();
    return ticks == INT64_MIN ? Clock::now() : Clock::time_point(Clock::duration(ticks));
}

void WallClock::SetOverride(std::optional<Clock::time_point> now)
{
    Pinned() = now ? now->time_since_epoch().count() : INT64_MIN;
}

Clock::time_point WallClock::AddLocalDays(Clock::time_point time, int days)
{
    const std::time_t t = Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    // The day may run past the month's end: mktime turns 32 January into 1 February.
    local.tm_mday += days;
    // Makes mktime work out daylight saving for the new day; the old day's flag could shift the
    // hour.
    local.tm_isdst = -1;
    const std::time_t moved = std::mktime(&local);
    if (moved == static_cast<std::time_t>(-1)) return time + std::chrono::hours(24) * days;
    // Keep the part below a second that time_t drops.
    return Clock::from_time_t(moved) + (time - Clock::from_time_t(t));
}

int WallClock::LocalDate(Clock::time_point time)
{
    const std::time_t t = Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 give 20240305.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

} // namespace engine
