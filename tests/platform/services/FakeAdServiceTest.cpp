#include "platform/services/FakeAdService.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;

TEST(FakeAdService, RecordsRequestsAndDeliversScriptedAnswers)
{
    ScopedService<AdService, FakeAdService> fake;
    AdService& ads = Services::Get<AdService>();
    std::vector<std::string> events;
    ads.Initialize("g", true, {[&] { events.push_back("init"); }, nullptr});
    fake->CompleteInitialization();
    EXPECT_TRUE(ads.IsInitialized());

    // A listener that asks again from inside its callback, as reloading handlers do.
    AdLoadListener reload;
    // Captures reload by reference so that the handler can pass its own listener on to the next
    // Load.
    reload.onFailed = [&](const std::string& id, const AdError& e) {
        events.push_back("failed " + e.name + " " + e.message);
        ads.Load(id, reload);
    };
    ads.Load("U", reload);
    fake->FailLoad("U", {"NO_FILL", "nothing"});
    fake->FailLoad("U", {"NO_FILL", "again"});
    // One load from the test and one from each of the two failures make three.
    EXPECT_EQ(fake->loads, (std::vector<std::string>{"U", "U", "U"}));

    ads.Show("U", {nullptr, nullptr,
                      [&](const std::string&, AdShowCompletion c) {
                          events.push_back(c == AdShowCompletion::Skipped ? "skipped" : "other");
                      },
                      nullptr});
    fake->CompleteShow("U", AdShowCompletion::Skipped);
    // The first completion used up the pending show, so a second has nothing to answer and throws.
    // The banner was never loaded, with the same result.
    EXPECT_THROW(fake->CompleteShow("U", AdShowCompletion::Completed), std::logic_error);
    EXPECT_THROW(fake->CompleteBannerLoad(), std::logic_error);
    EXPECT_EQ(events, (std::vector<std::string>{"init", "failed NO_FILL nothing", "failed NO_FILL again", "skipped"}));
    ASSERT_EQ(fake->initializeCalls.size(), 1u);
    EXPECT_EQ(fake->initializeCalls[0].gameId, "g");
}
