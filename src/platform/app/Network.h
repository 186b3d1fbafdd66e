#pragma once
#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable, Reachable };

// Whether the outside world can be reached, as the system says (see NetworkProbe). Tests
// pin the answer.
class Network {
public:
    static NetworkReachability Reachability();
    // Pins the answer; nullopt returns to asking the system.
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);
};

} // namespace engine
