// The remote configuration's document is outside data: any bytes must parse or fail cleanly.
#include "platform/services/DesktopRemoteConfigService.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto parsed = engine::DesktopRemoteConfigService::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (parsed.values.has_value() == !parsed.error.empty()) std::abort();
    if (parsed.values && parsed.values->size() + parsed.ignored.size() > engine::DesktopRemoteConfigService::MAX_KEYS)
        std::abort();
    return 0;
}
