/*
 * Counts checks into counters that belong to the checker classes, and writes values and totals as
 * the text the self-tests print.
 */
#include "selftest/SelfTestTally.h"

bool SelfTestTally::Count(const Counters& counters, bool passed)
{
    // The struct is const but its members are references, so the increments reach the checker's
    // own counters.
    ++counters.testsTotal;
    ++(passed ? counters.testsPassed : counters.testsFailed);
    return passed;
}

std::string SelfTestTally::Summary(std::string_view objectName, platformUsedEnum platform, const Counters& counters)
{
    return "------- Testing of " + std::string(objectName) + " on Platform " + Text(platform) +
        " result: ------- \n testsTotal = " + Text(counters.testsTotal) + "\n testsPassed = " +
        Text(counters.testsPassed) + "\n testsFailed = " + Text(counters.testsFailed) +
        "\n --- Final Result : " + (IsPassed(counters) ? "PASSED" : "FAILED") + " ---";
}

std::string SelfTestTally::Text(platformUsedEnum value)
{
    switch (value) {
    case platformUsedEnum::ANDROID: return "ANDROID";
    case platformUsedEnum::iOS: return "iOS";
    }
    // A value without a case above is written as its number.
    return std::to_string(static_cast<int>(value));
}

std::string SelfTestTally::Join(const std::vector<std::string>& values, std::string_view separator)
{
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        // The separator precedes each value but the first, so one value stands alone and an empty
        // list gives empty text.
        if (i > 0) text += separator;
        text += values[i];
    }
    return text;
}
