/*
 * Returns the pinned answer while there is one, else asks NetworkProbe again on each call; no
 * answer is cached.
 */
#include "platform/app/Network.h"

#include "platform/app/NetworkProbe.h"

namespace engine {

namespace {
std::optional<NetworkReachability>& Override()
{
    // Starts empty, so the system is asked by default.
    static std::optional<NetworkReachability> reachability;
    return reachability;
}
} // namespace

NetworkReachability Network::Reachability()
{
    if (Override()) return *Override();
    return NetworkProbe::Ask();
}

void Network::SetReachabilityOverride(std::optional<NetworkReachability> reachability)
{
    Override() = reachability;
}

} // namespace engine
