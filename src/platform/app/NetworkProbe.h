#pragma once
#include "platform/app/Network.h"

namespace engine {

// Asks the system whether the outside world can be reached (see Network).
class NetworkProbe {
public:
    static NetworkReachability Ask();
};

} // namespace engine
