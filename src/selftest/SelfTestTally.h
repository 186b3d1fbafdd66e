#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/platformUsedEnum.h"

// What both build self-tests share: counting a check, writing values as text, and the
// summary line of a run.
class SelfTestTally {
public:
    // Counters of one checker class; they add up over every run in the process.
    struct Counters {
        int& testsTotal;
        int& testsPassed;
        int& testsFailed;
    };

    // Counts one check; returns whether it passed.
    static bool Count(const Counters& counters, bool passed);
    static std::string Summary(std::string_view objectName, platformUsedEnum platform, const Counters& counters);
    static bool IsPassed(const Counters& counters) { return counters.testsFailed <= 0; }

    static std::string Text(bool value) { return value ? "True" : "False"; }
    static std::string Text(int value) { return std::to_string(value); }
    static std::string Text(platformUsedEnum value);
    static std::string Text(const std::string& value) { return value; }
    static std::string Join(const std::vector<std::string>& values, std::string_view separator);
};
