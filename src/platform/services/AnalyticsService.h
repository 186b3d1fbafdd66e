#pragma once
#include <string>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, int>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;

    bool operator==(const AnalyticsParameter&) const = default;
};

// Custom events with an ordered table of named parameters. Nothing is read back and the
// game never waits for the result.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void SendCustomEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) = 0;
};

} // namespace engine
