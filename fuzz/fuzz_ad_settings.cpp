// The desktop ad service's settings file in the data folder is outside data: any bytes
// give the defaults or settings the service can act on, never a malformed error code.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TempFolder.h"
#include "platform/app/Log.h"
#include "platform/services/DesktopAdSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TempFolder folder = [] {
        engine::Log::SetEchoToStandardError(false);
        return TempFolder();
    }();
    const auto file = folder.Write(engine::DesktopAdSettings::FILE_NAME, std::string(reinterpret_cast<const char*>(data), size));
    const auto settings = engine::DesktopAdSettings::Load(file);
    if (!settings.failShows.empty() && !engine::DesktopAdSettings::IsErrorCode(settings.failShows)) std::abort();
    return 0;
}
