/*
 * Stands in for the analytics service in tests: each sent event is copied, name and parameters
 * together, onto the end of a public vector.
 */
#pragma once
#include "platform/services/AnalyticsService.h"

namespace engine {

// Keeps every event sent, in order.
class FakeAnalyticsService : public AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    void SendCustomEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) override
    {
        events.push_back({eventName, parameters});
    }

    std::vector<Event> events;
};

} // namespace engine
