/*
 * Converts between ticks, the system clock, a packed 64-bit form and text. Each route that builds
 * a value ends in the clamping constructor, so the other methods can rely on ticks that are never
 * negative and fit in 62 bits.
 */
#include "platform/serial/DateTime.h"

#include <cstdio>

#include <algorithm>

namespace engine {

namespace {
constexpr uint64_t TICKS_MASK = (uint64_t{1} << 62) - 1;
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(std::clamp<int64_t>(ticks, 0, MAX_TICKS)), _kind(kind) {}

DateTime DateTime::UtcNow()
{
    return FromSystemClock(std::chrono::system_clock::now());
}

DateTime DateTime::FromSystemClock(std::chrono::system_clock::time_point moment)
{
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(moment.time_since_epoch());
    return DateTime(UNIX_EPOCH_TICKS + sinceEpoch.count() * 10, DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::FromBinary(uint64_t bits)
{
    const auto ticks = static_cast<int64_t>(bits & TICKS_MASK);
    // Checked before constructing, because the constructor would silently clamp the value instead
    // of reporting it.
    if (ticks > MAX_TICKS) {
        return std::nullopt;
    }
    return DateTime(ticks, static_cast<DateTimeKind>(bits >> 62));
}

uint64_t DateTime::ToBinary() const
{
    return static_cast<uint64_t>(_ticks) | (static_cast<uint64_t>(_kind) << 62);
}

DateTime DateTime::AddSeconds(int64_t seconds) const
{
    // One second more than the whole range, so a clamped delta still reaches either end, while the
    // product and the sum below stay within 64 bits.
    const int64_t limit = MAX_TICKS / TICKS_PER_SECOND + 1;
    const int64_t delta = std::clamp(seconds, -limit, limit) * TICKS_PER_SECOND;
    return DateTime(_ticks + delta, _kind);
}

} // namespace engine

std::string engine::DateTime::ToText() const
{
    // Civil date from days since 0001-01-01 (proleptic Gregorian).
    int64_t seconds = _ticks / TICKS_PER_SECOND;
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Shift to days since 0000-03-01 for the standard era algorithm.
    int64_t z = days + 306;
    // An era is 400 years, or 146097 days. Years start in March here, which puts the leap day
    // last.
    int64_t era = z / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int64_t d = doy - (153 * mp + 2) / 5 + 1;
    int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the next civil year. Day 0 gives z 306, mp 10, month 1 and
    // day 1, and y goes from 0 to 1.
    if (m <= 2) ++y;
    char text[40];
    std::snprintf(text, sizeof text, "%02lld/%02lld/%04lld %02lld:%02lld:%02lld", static_cast<long long>(m),
                  static_cast<long long>(d), static_cast<long long>(y), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return text;
}
