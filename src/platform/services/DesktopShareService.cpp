#include "platform/services/DesktopShareService.h"

#include "platform/app/Log.h"

namespace engine {

void DesktopShareService::Share(const ShareRequest& request)
{
    Log::Message("Share \"" + request.subject + "\"" +
        (request.file.empty() ? std::string(" without a file") : " with file " + request.file.string()) + ": " +
        request.text);
}

} // namespace engine
