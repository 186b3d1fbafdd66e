#pragma once
#include "platform/services/ShareService.h"

namespace engine {

// A desktop has no share sheet: the request is logged, so the player can find the file.
class DesktopShareService : public ShareService {
public:
    void Share(const ShareRequest& request) override;
};

} // namespace engine
