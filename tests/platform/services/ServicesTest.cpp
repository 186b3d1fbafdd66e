/*
 * Checks that Services::Get hands out the desktop services by default and a fake for as long as a
 * ScopedService for that interface is alive. Calls go in through the interface and are read back
 * from the fake.
 */
#include "TempFolder.h"
#include "platform/app/Application.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopShareService.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/FakeShareService.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Services, DesktopByDefaultFakesWhileInstalled)
{
    // The desktop services made here take the data folder: a folder of the test's, never the player's.
    TempFolder folder;
    // Has to come before the first Get, which may make a desktop service.
    Application::SetPersistentDataPath(folder.Path());
    EXPECT_NE(dynamic_cast<DesktopShareService*>(&Services::Get<ShareService>()), nullptr);
    {
        // Both fakes are installed until the end of this block; the share lookup after it must
        // find the desktop service again.
        ScopedService<ShareService, FakeShareService> share;
        ScopedService<AnalyticsService, FakeAnalyticsService> analytics;
        // Sent through the lookup rather than to the fake directly, so a recorded request proves
        // that callers reach the fake.
        Services::Get<ShareService>().Share({"shot.png", "Tank Raid", "text"});
        Services::Get<AnalyticsService>().SendCustomEvent("Bonus", {{"Bonus Type", std::string("A")}});
        ASSERT_EQ(share->requests.size(), 1u);
        EXPECT_EQ(share->requests[0].subject, "Tank Raid");
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0].parameters[0].value, AnalyticsValue(std::string("A")));
    }
    EXPECT_NE(dynamic_cast<DesktopShareService*>(&Services::Get<ShareService>()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopAnalyticsService*>(&Services::Get<AnalyticsService>()), nullptr);
}
