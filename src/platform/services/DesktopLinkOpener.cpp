/*
 * Hands a link to the desktop's opener; a failed launch is only logged, so callers get no result.
 */
#include "platform/services/DesktopLinkOpener.h"

#include "platform/app/Log.h"
#include "platform/app/ProcessLauncher.h"

namespace engine {

void DesktopLinkOpener::Open(const std::string& url)
{
    if (std::string error = ProcessLauncher::Launch({"xdg-open", url}); !error.empty())
        Log::Warning("Cannot open link " + url + ": " + error);
}

} // namespace engine
