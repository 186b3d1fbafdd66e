#pragma once
#include "platform/services/AnalyticsService.h"

#include <string_view>

namespace engine {

// Appends each event as one JSON line to a file in the data folder, and logs it.
class DesktopAnalyticsService : public AnalyticsService {
public:
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";

    void SendCustomEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) override;

    // The line written for an event: {"time":...,"event":...,"parameters":{...}} with the
    // parameters in the order given.
    static std::string FormatLine(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters,
        const std::string& utcTime);
};

} // namespace engine
