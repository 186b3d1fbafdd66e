#pragma once
#include "platform/services/LinkOpener.h"

namespace engine {

// Starts xdg-open with the link as its only argument; no shell is involved.
class DesktopLinkOpener : public LinkOpener {
public:
    void Open(const std::string& url) override;
};

} // namespace engine
