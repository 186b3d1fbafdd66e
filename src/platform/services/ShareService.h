#pragma once
#include <filesystem>
#include <string>

namespace engine {

struct ShareRequest {
    // Empty when only text is shared.
    std::filesystem::path file;
    std::string subject;
    std::string text;
};

// Hands a file and a message to whatever the platform shares with.
class ShareService {
public:
    virtual ~ShareService() = default;
    virtual void Share(const ShareRequest& request) = 0;
};

} // namespace engine
