#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

// A calendar moment as the save format stores it: 100-nanosecond ticks since 0001-01-01
// plus a kind. Kept in ticks rather than a clock's time point because a stored value may
// lie far outside the range a nanosecond clock can hold.
class DateTime {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    DateTime() = default;
    // Ticks are clamped to 0 ... MAX_TICKS.
    DateTime(int64_t ticks, DateTimeKind kind);

    static DateTime UtcNow();
    static DateTime FromSystemClock(std::chrono::system_clock::time_point moment);
    // The 8-byte form: ticks in the low 62 bits, the kind in the top 2. Empty when the
    // ticks lie beyond the last representable moment.
    static std::optional<DateTime> FromBinary(uint64_t bits);

    uint64_t ToBinary() const;
    int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    // Clamped like the constructor.
    DateTime AddSeconds(int64_t seconds) const;
    // "MM/dd/yyyy HH:mm:ss", the invariant default text form.
    std::string ToText() const;

    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime&) const = default;

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace engine
