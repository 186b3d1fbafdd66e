#include "platform/serial/DateTime.h"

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
    const int64_t limit = MAX_TICKS / TICKS_PER_SECOND + 1;
    const int64_t delta = std::clamp(seconds, -limit, limit) * TICKS_PER_SECOND;
    return DateTime(_ticks + delta, _kind);
}

} // namespace engine
