#pragma once
#include <string>

namespace engine {

// Opens a link outside the game. Application::OpenURL checks the link before it gets here.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

} // namespace engine
