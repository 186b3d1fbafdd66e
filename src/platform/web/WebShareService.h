#pragma once
#include "platform/services/ShareService.h"

namespace engine {

// Shares through the browser's share sheet where it has one (phones), with the image as a
// file where the browser can share files; elsewhere the image is downloaded.
class WebShareService : public ShareService {
public:
    void Share(const ShareRequest& request) override;
};

} // namespace engine
