/*
 * Supplies the fallback object for each service slot. Services::Get passes a null pointer cast to
 * the interface type, so the pointer's type alone picks the overload and its value is not read.
 * Each call makes a new object, which the slot then owns until it is replaced. An interface used
 * with Services::Get needs a matching overload, or the call does not build.
 */
#include "platform/services/Services.h"

#include "platform/services/DesktopAdService.h"
#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopLinkOpener.h"
#include "platform/services/DesktopNotificationService.h"
#include "platform/services/DesktopRemoteConfigService.h"
#include "platform/services/DesktopShareService.h"
#include "platform/services/UnseenAdPresenter.h"

namespace engine {

std::unique_ptr<AdService> CreateDefaultService(AdService*) { return std::make_unique<DesktopAdService>(); }
std::unique_ptr<AdPresenter> CreateDefaultService(AdPresenter*) { return std::make_unique<UnseenAdPresenter>(); }
std::unique_ptr<AnalyticsService> CreateDefaultService(AnalyticsService*)
{
    return std::make_unique<DesktopAnalyticsService>();
}
std::unique_ptr<LinkOpener> CreateDefaultService(LinkOpener*) { return std::make_unique<DesktopLinkOpener>(); }
std::unique_ptr<NotificationService> CreateDefaultService(NotificationService*)
{
    return std::make_unique<DesktopNotificationService>();
}
std::unique_ptr<RemoteConfigService> CreateDefaultService(RemoteConfigService*)
{
    return std::make_unique<DesktopRemoteConfigService>();
}
std::unique_ptr<ShareService> CreateDefaultService(ShareService*) { return std::make_unique<DesktopShareService>(); }

} // namespace engine
