/*
 * Checks the tick-based date type at its edges: conversion from the system clock, adding seconds
 * beyond either end of the calendar, and the packed 64-bit form that holds ticks and kind
 * together.
 */
#include "platform/serial/DateTime.h"

#include <gtest/gtest.h>

#include <limits>

using engine::DateTime;
using engine::DateTimeKind;

namespace {

TEST(DateTime, ConvertsFromTheSystemClockInUtc)
{
    const DateTime epoch = DateTime::FromSystemClock(std::chrono::system_clock::time_point{});
    EXPECT_EQ(epoch, DateTime(DateTime::UNIX_EPOCH_TICKS, DateTimeKind::Utc));
    // 2024-01-02 03:04:05 UTC.
    EXPECT_EQ(DateTime::FromSystemClock(std::chrono::system_clock::from_time_t(1'704'164'645)).Ticks(),
        638'397'614'450'000'000);

    // The two readings are taken one after the other, so now may equal before but not precede it;
    // a minute leaves room for a slow machine.
    const DateTime before = DateTime::FromSystemClock(std::chrono::system_clock::now());
    const DateTime now = DateTime::UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GE(now, before);
    EXPECT_LT(now.Ticks() - before.Ticks(), 60 * DateTime::TICKS_PER_SECOND);
}

TEST(DateTime, ArithmeticStaysInsideTheCalendar)
{
    // One hour after tick 0, at 10,000,000 ticks per second. Taking away 3600 seconds lands
    // exactly on 0, and 7200 would go below it and is held at 0.
    const DateTime moment(36'000'000'000, DateTimeKind::Utc);
    EXPECT_EQ(moment.AddSeconds(-3600).Ticks(), 0);
    EXPECT_EQ(moment.AddSeconds(-7200).Ticks(), 0);
    // This many seconds cannot be expressed in 64-bit ticks, so the limit has to be applied
    // without letting the multiplication wrap around.
    EXPECT_EQ(moment.AddSeconds(std::numeric_limits<int64_t>::max()).Ticks(), DateTime::MAX_TICKS);
    EXPECT_EQ(moment.AddSeconds(std::numeric_limits<int64_t>::min()).Ticks(), 0);
    EXPECT_EQ(moment.AddSeconds(1).Kind(), DateTimeKind::Utc);
}

TEST(DateTime, TheEightByteFormCarriesTheKindInTheTopBits)
{
    for (const auto kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::LocalAmbiguousDst}) {
        // The largest tick count shows that ticks fit in the lower 62 bits and do not spill into
        // the kind.
        const DateTime moment(DateTime::MAX_TICKS, kind);
        EXPECT_EQ(moment.ToBinary() >> 62, static_cast<uint64_t>(kind));
        EXPECT_EQ(DateTime::FromBinary(moment.ToBinary()), moment);
    }
    EXPECT_FALSE(DateTime::FromBinary(DateTime::MAX_TICKS + 1).has_value());
}

} // namespace
