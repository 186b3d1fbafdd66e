#include "platform/services/Services.h"

#include "platform/services/DesktopAdService.h"
#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopNotificationService.h"
#include "platform/services/DesktopRemoteConfigService.h"
#include "platform/services/UnseenAdPresenter.h"
#include "platform/web/WebLinkOpener.h"
#include "platform/web/WebShareService.h"

namespace engine {

// In a page: the desktop's services where the file system and HTTP carry them (both have
// their page forms), the browser's own for links and sharing.
std::unique_ptr<AdService> CreateDefaultService(AdService*) { return std::make_unique<DesktopAdService>(); }
std::unique_ptr<AdPresenter> CreateDefaultService(AdPresenter*) { return std::make_unique<UnseenAdPresenter>(); }
std::unique_ptr<AnalyticsService> CreateDefaultService(AnalyticsService*)
{
    return std::make_unique<DesktopAnalyticsService>();
}
std::unique_ptr<LinkOpener> CreateDefaultService(LinkOpener*) { return std::make_unique<WebLinkOpener>(); }
std::unique_ptr<NotificationService> CreateDefaultService(NotificationService*)
{
    return std::make_unique<DesktopNotificationService>();
}
std::unique_ptr<RemoteConfigService> CreateDefaultService(RemoteConfigService*)
{
    return std::make_unique<DesktopRemoteConfigService>();
}
std::unique_ptr<ShareService> CreateDefaultService(ShareService*) { return std::make_unique<WebShareService>(); }

} // namespace engine
