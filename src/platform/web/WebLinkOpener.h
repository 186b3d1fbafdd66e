#pragma once
#include "platform/services/LinkOpener.h"

namespace engine {

// Opens the link in a new tab of the browser, without giving it a handle on the game's page.
class WebLinkOpener : public LinkOpener {
public:
    void Open(const std::string& url) override;
};

} // namespace engine
