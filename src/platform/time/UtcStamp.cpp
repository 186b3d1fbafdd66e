/*
 * Formats the system clock's UTC time to whole seconds, so calls within one second return equal
 * text.
 */
#include "platform/time/UtcStamp.h"

#include <ctime>

namespace engine {

std::string UtcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

} // namespace engine
