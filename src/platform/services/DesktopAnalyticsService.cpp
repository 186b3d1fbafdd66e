#include "platform/services/DesktopAnalyticsService.h"

#include "platform/app/Application.h"
#include "platform/app/Log.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

std::string DesktopAnalyticsService::FormatLine(const std::string& eventName,
    const std::vector<AnalyticsParameter>& parameters, const std::string& utcTime)
{
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& value) { table[p.name] = value; }, p.value);
    nlohmann::ordered_json line = {{"time", utcTime}, {"event", eventName}, {"parameters", table}};
    // Outside text may be broken UTF-8; replace it rather than lose the event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void DesktopAnalyticsService::SendCustomEvent(const std::string& eventName,
    const std::vector<AnalyticsParameter>& parameters)
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char time[32];
    std::strftime(time, sizeof time, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::string line = FormatLine(eventName, parameters, time);
    Log::Message("Analytics event: " + line);
    const auto file = Application::PersistentDataPath() / FILE_NAME;
    std::ofstream out(file, std::ios::app);
    out << line << '\n';
    if (!out) Log::Warning("Cannot write analytics event to " + file.string());
}

} // namespace engine
