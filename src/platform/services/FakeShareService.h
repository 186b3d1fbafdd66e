#pragma once
#include "platform/services/ShareService.h"

#include <vector>

namespace engine {

// Keeps every share request.
class FakeShareService : public ShareService {
public:
    void Share(const ShareRequest& request) override { requests.push_back(request); }

    std::vector<ShareRequest> requests;
};

} // namespace engine
