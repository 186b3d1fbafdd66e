// Replay scripts come from the command line: any bytes must parse or fail cleanly.
#include "platform/app/InputScript.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto result = engine::InputScript::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    // A failed parse keeps no events; a good one never exceeds the bound.
    if (!result.Ok() && !result.events.empty()) std::abort();
    if (result.events.size() > engine::InputScript::MAX_EVENTS) std::abort();
    return 0;
}
