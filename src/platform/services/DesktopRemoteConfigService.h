#pragma once
#include "platform/services/RemoteConfigService.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

// Reads the settings from an optional JSON file in the data folder: one object whose
// members are strings, numbers or booleans. Without the file a fetch fails.
class DesktopRemoteConfigService : public RemoteConfigService {
public:
    static constexpr std::string_view FILE_NAME = "remote-config.json";
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr size_t MAX_KEYS = 256;
    static constexpr size_t MAX_KEY_LENGTH = 256;
    static constexpr size_t MAX_STRING_LENGTH = 4096;

    void FetchConfigs() override;

    // Parses the file's text; on failure returns nothing and sets `error`.
    static std::optional<RemoteConfigValues> Parse(std::string_view text, std::string& error);

private:
    std::shared_ptr<const void> _alive = std::make_shared<char>();
};

} // namespace engine
