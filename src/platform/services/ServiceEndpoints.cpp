#include "platform/services/ServiceEndpoints.h"

#include <mutex>

namespace engine {

namespace {
// Read by the services' worker threads, hence the lock; never destroyed, since a worker
// may still read it while statics are torn down at exit.
struct EndpointState {
    std::mutex mutex;
    std::string remoteConfigUrl;
    std::string analyticsUrl;
    std::optional<std::string> remoteConfigOverride;
};
EndpointState& State()
{
    static EndpointState* state = new EndpointState;
    return *state;
}
} // namespace

void ServiceEndpoints::SetFromData(const std::string& remoteConfigUrl, const std::string& analyticsUrl)
{
    std::lock_guard lock(State().mutex);
    State().remoteConfigUrl = remoteConfigUrl;
    State().analyticsUrl = analyticsUrl;
}

void ServiceEndpoints::OverrideRemoteConfigUrl(std::optional<std::string> url)
{
    std::lock_guard lock(State().mutex);
    State().remoteConfigOverride = std::move(url);
}

std::string ServiceEndpoints::RemoteConfigUrl()
{
    std::lock_guard lock(State().mutex);
    return State().remoteConfigOverride.value_or(State().remoteConfigUrl);
}

std::string ServiceEndpoints::AnalyticsUrl()
{
    std::lock_guard lock(State().mutex);
    return State().analyticsUrl;
}

} // namespace engine
