// The remote-configuration file is outside data: any bytes must parse or fail cleanly.
#include "platform/services/DesktopRemoteConfigService.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto values = engine::DesktopRemoteConfigService::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (values.has_value() == !error.empty()) std::abort();
    if (values && values->size() > engine::DesktopRemoteConfigService::MAX_KEYS) std::abort();
    return 0;
}
