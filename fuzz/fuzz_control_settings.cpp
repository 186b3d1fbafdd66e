// The control settings file is outside data: any text is read or refused with a
// DataError, and what was read writes out and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "input/ControlSettingsFile.h"
#include "platform/assets/DataError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const auto settings =
            ControlSettingsFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
        const std::string written = ControlSettingsFile::Serialize(settings);
        if (ControlSettingsFile::Serialize(ControlSettingsFile::Parse(written, "again.json")) != written) std::abort();
    } catch (const engine::DataError&) {
    }
    return 0;
}
