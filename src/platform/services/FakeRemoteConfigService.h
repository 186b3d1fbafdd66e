#pragma once
#include "platform/services/RemoteConfigService.h"

namespace engine {

// Counts fetch requests; the test answers them with the values it chooses, at once.
class FakeRemoteConfigService : public RemoteConfigService {
public:
    void FetchConfigs() override { ++fetchRequests; }

    void Succeed(RemoteConfigValues values) { CompleteFetch({true, ""}, std::move(values)); }
    void Fail(const std::string& error) { CompleteFetch({false, error}, {}); }

    int fetchRequests = 0;
};

} // namespace engine
