#pragma once
#include "platform/services/LinkOpener.h"

#include <string>
#include <vector>

namespace engine {

// Remembers the links instead of opening them.
class FakeLinkOpener : public LinkOpener {
public:
    void Open(const std::string& url) override { opened.push_back(url); }

    std::vector<std::string> opened;
};

} // namespace engine
