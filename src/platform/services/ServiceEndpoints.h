#pragma once
#include <optional>
#include <string>

namespace engine {

// Where the desktop services reach the outside: the remote configuration's document and
// the analytics collector. The game's data sets them; the command line may replace the
// remote configuration's. Empty means none: the service then works offline.
class ServiceEndpoints {
public:
    static void SetFromData(const std::string& remoteConfigUrl, const std::string& analyticsUrl);
    // nullopt: the data's value serves again.
    static void OverrideRemoteConfigUrl(std::optional<std::string> url);

    static std::string RemoteConfigUrl();
    static std::string AnalyticsUrl();
};

} // namespace engine
