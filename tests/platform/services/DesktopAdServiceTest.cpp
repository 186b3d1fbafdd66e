#include "platform/services/DesktopAdService.h"
#include "platform/services/MainThreadQueue.h"

#include <gtest/gtest.h>

using namespace engine;

// Steps the queue in frames of 0.1 s so delays play out as in a game.
class DesktopAdServiceTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Clear(); }
    void TearDown() override { MainThreadQueue::Clear(); }

    void Advance(double seconds)
    {
        for (double end = now + seconds - 1e-9; now < end;) {
            now += 0.1;
            MainThreadQueue::RunDue(now);
        }
    }
    void Initialise()
    {
        ads.Initialize("game", true, {[this] { events.push_back("initialised"); }, nullptr});
        Advance(0.3);
    }
    AdLoadListener LoadListener()
    {
        return {[this](const std::string& id) { events.push_back("loaded " + id); },
            [this](const std::string& id, const AdError& e) { events.push_back("load failed " + id + " " + e.name); }};
    }
    AdShowListener ShowListener()
    {
        return {[this](const std::string& id) { events.push_back("start " + id); }, nullptr,
            [this](const std::string& id, AdShowCompletion c) {
                events.push_back("complete " + id + (c == AdShowCompletion::Completed ? " completed" : " other"));
            },
            [this](const std::string& id, const AdError& e) { events.push_back("show failed " + id + " " + e.name); }};
    }

    double now = 0.0;
    DesktopAdService ads;
    std::vector<std::string> events;
};

TEST_F(DesktopAdServiceTest, LoadThenShowCompletesAboutASecondLater)
{
    Initialise();
    ASSERT_TRUE(ads.IsInitialized());
    ads.Load("Rewarded", LoadListener());
    EXPECT_EQ(events.size(), 1u); // never from inside the call
    Advance(0.6);
    ads.Show("Rewarded", ShowListener());
    Advance(0.5);
    EXPECT_EQ(events.back(), "start Rewarded");
    Advance(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "loaded Rewarded", "start Rewarded",
                          "complete Rewarded completed"}));
}

TEST_F(DesktopAdServiceTest, ShowFailuresCarryTheirReason)
{
    ads.Load("Interstitial", LoadListener());
    ads.Show("Interstitial", ShowListener());
    Advance(0.1);
    Initialise();
    ads.Show("Interstitial", ShowListener()); // initialised, but nothing loaded
    ads.Load("A", LoadListener());
    ads.Load("B", LoadListener());
    Advance(0.6);
    ads.Show("A", ShowListener());
    ads.Show("B", ShowListener()); // while A is on screen
    ads.Show("A", ShowListener()); // still on screen
    Advance(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"load failed Interstitial NOT_INITIALIZED",
                          "show failed Interstitial NOT_INITIALIZED", "initialised", "show failed Interstitial NOT_READY",
                          "loaded A", "loaded B", "start A", "show failed B ALREADY_SHOWING", "show failed A ALREADY_SHOWING",
                          "complete A completed"}));
}

TEST_F(DesktopAdServiceTest, BannerLoadsShowsAndHides)
{
    Initialise();
    ads.SetBannerPosition(BannerPosition::BottomCenter);
    ads.ShowBanner("Banner", {nullptr, nullptr, [this] { events.push_back("shown"); }}); // not loaded yet
    ads.LoadBanner("Banner", {[this] { events.push_back("banner loaded"); }, nullptr});
    Advance(0.6);
    ads.ShowBanner("Banner", {nullptr, [this] { events.push_back("hidden"); }, [this] { events.push_back("shown"); }});
    Advance(0.1);
    ads.HideBanner();
    ads.HideBanner();
    Advance(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"initialised", "banner loaded", "shown", "hidden"}));
}

TEST_F(DesktopAdServiceTest, AnswersForAServiceThatIsGoneAreDropped)
{
    bool called = false;
    {
        DesktopAdService shortLived;
        shortLived.Initialize("game", false, {[&] { called = true; }, nullptr});
    }
    Advance(1.0);
    EXPECT_FALSE(called);
}
