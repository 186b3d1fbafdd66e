/*
 * Checks the ad front end from both sides: the tests make requests through the manager, then play
 * the ad service by completing or failing them on the fake. Nothing is answered by itself, so each
 * test sets the order of events. Results are read from the fake's recorded requests, the captured
 * log and the canvas. Where a list or the log is cleared midway, the checks after it cover only
 * what followed.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace {

using engine::AdError;
using engine::AdShowCompletion;
using engine::LogLevel;

// Vectors compare in order, so this also fixes that the interstitial is requested before the
// rewarded ad.
const std::vector<std::string> FIRST_LOADS = {"Android_Interstitial", "Android_Rewarded"};

TEST_F(AdsFixture, CreationCopiesTheBuildSwitchesAndInitialisesWithTheAndroidGameId)
{
    // Set before the front end exists, because the manager copies the switches when it is created.
    settings->isTestAd = true;
    CreateFrontEnd();
    EXPECT_TRUE(manager->isAdEnabled && manager->isTestAd && manager->isBannerAdsInUse);
    EXPECT_EQ(manager->iOSGameId, "7654321");
    // Fatal on failure, since the next lines index the first element.
    ASSERT_EQ(ads->initializeCalls.size(), 1u);
    EXPECT_EQ(ads->initializeCalls[0].gameId, "1234567");
    EXPECT_TRUE(ads->initializeCalls[0].testMode);
    ads->CompleteInitialization();
    EXPECT_TRUE(log.Contains(LogLevel::Message, "[Log Ads][AdsManager] Ads initialization complete for game id: 1234567"));
    EXPECT_EQ(ads->loads, FIRST_LOADS);
    EXPECT_EQ(ads->bannerLoads, std::vector<std::string>{"Android_Banner"});
    EXPECT_EQ(ads->bannerPosition, std::nullopt) << "the position is given before the first frame";
    // The position reaches the service only once a frame has run.
    Frames(1);
    EXPECT_EQ(ads->bannerPosition, engine::BannerPosition::BottomCenter);
    EXPECT_TRUE(log.Contains(LogLevel::Message, "[Log Ads][Interstitial Ad] Ad Unit is loading content: Android_Interstitial"));
}

TEST_F(AdsFixture, DisabledAdsInitialiseButNothingLoadsOrShows)
{
    settings->isAdEnabled = false;
    CreateFrontEnd();
    // Initialisation is still requested and answered with ads off, so the empty lists below show
    // that the switch, not a missing answer, holds back the loads.
    ads->CompleteInitialization();
    EXPECT_TRUE(log.Contains(LogLevel::Message,
                             "[Log Ads][AdsManager] Ads initialization complete, but not used because ads are disabled"));
    manager->ShowInterstitialAd();
    manager->ShowRewardedAd();
    manager->ShowBannerAd(true);
    EXPECT_TRUE(ads->loads.empty() && ads->shows.empty() && ads->bannerLoads.empty() && ads->bannerShows.empty());
}

TEST_F(AdsFixture, OfflineFrontEndTriesAgainAtEachShowRequest)
{
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    CreateFrontEnd();
    EXPECT_TRUE(ads->initializeCalls.empty());
    EXPECT_EQ(log.Count("[Log Ads][AdsManager] No Internet connection therefore Ads initialization is not called"), 1u);
    // Not initialised: an interstitial does nothing, a rewarded ad shows the loading notice.
    manager->ShowInterstitialAd();
    manager->ShowRewardedAd();
    EXPECT_TRUE(ads->shows.empty());
    EXPECT_TRUE(canvas->networkInfoMenuPanel->GetActiveSelf());
    // Connectivity returns without starting anything by itself; the banner request that follows
    // triggers the initialisation.
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::Reachable);
    manager->ShowBannerAd(true);
    // The list was never cleared, so a total of 1 also shows that the two offline requests made no
    // initialise call.
    EXPECT_EQ(ads->initializeCalls.size(), 1u);
    ads->FailInitialization(AdError{"INTERNAL_ERROR", "boom"});
    EXPECT_TRUE(log.Contains(LogLevel::Message, "[Log Ads][AdsManager] Ads initialization failed: INTERNAL_ERROR - boom"));
    // A failed initialisation must not lead to loads.
    EXPECT_TRUE(ads->loads.empty());
}

TEST_F(AdsFixture, InterstitialRetriesThreeFailedLoadsAndReloadsAfterEveryShow)
{
    CreateFrontEnd();
    ads->CompleteInitialization();
    // Failures 1 to 3 are each followed by a new request; the fourth raises the counter to 4 and
    // ends the retries, which makes 4 requests with the first load.
    for (int failure = 1; failure <= 4; ++failure) ads->FailLoad("Android_Interstitial", AdError{"NO_FILL", "none"});
    EXPECT_EQ(InterstitialAdsScript::interstitialAdLoadingAttemptsCounter, 4);
    EXPECT_EQ(std::count(ads->loads.begin(), ads->loads.end(), "Android_Interstitial"), 4) << "first load and 3 retries";
    EXPECT_TRUE(log.Contains(LogLevel::Message,
                             "[Log Ads][Interstitial Ad] Error loading Ad Unit: Android_Interstitial - NO_FILL - none"));
    ads->loads.clear();
    // A show is passed to the service even though no load has succeeded; the failure then comes
    // back as an answer.
    manager->ShowInterstitialAd();
    ASSERT_EQ(ads->shows, std::vector<std::string>{"Android_Interstitial"});
    ads->FailShow("Android_Interstitial", AdError{"NOT_READY", "not loaded"});
    EXPECT_TRUE(log.Contains(LogLevel::Message,
                             "[Log Ads][Interstitial Ad] Error showing Ad Unit Android_Interstitial: NOT_READY - not loaded"));
    // A successful load sets the counter back to 0, which gives later failures their full number
    // of retries.
    ads->CompleteLoad("Android_Interstitial");
    EXPECT_EQ(InterstitialAdsScript::interstitialAdLoadingAttemptsCounter, 0);
    manager->ShowInterstitialAd();
    ads->CompleteShow("Android_Interstitial", AdShowCompletion::Skipped);
    // One reload follows the failed show and one the skipped show; the list was emptied before
    // both.
    EXPECT_EQ(ads->loads, (std::vector<std::string>{"Android_Interstitial", "Android_Interstitial"}));
}

TEST_F(AdsFixture, RewardedOutcomes)
{
    struct Case {
        const char* name;
        const char* pendingBonus;
        AdShowCompletion completion;
        bool granted;
    };
    // A grant needs both a completed show and a pending bonus; each of the other rows lacks one of
    // the two.
    const Case cases[] = {{"completed with a bonus", "A", AdShowCompletion::Completed, true},
                          {"skipped", "A", AdShowCompletion::Skipped, false},
                          {"undetermined", "A", AdShowCompletion::Unknown, false},
                          {"completed with no bonus pending", "None", AdShowCompletion::Completed, false}};
    CreateReadyFrontEnd();
    canvas->bonusA_Button = runtime->CreateGameObject("Button Video Bonus A");
    for (const Case& c : cases) {
        // Set again for each case, because a grant hides the button and turns the pending bonus
        // into "None".
        canvas->bonusA_Button->SetActive(true);
        canvas->bonusTypeUsed = c.pendingBonus;
        ads->loads.clear();
        log.Clear();
        manager->ShowRewardedAd();
        // The pending bonus is copied when the show is requested, before its outcome is known.
        EXPECT_EQ(rewarded->fetchedBonusType, c.pendingBonus) << c.name;
        ads->CompleteShow("Android_Rewarded", c.completion);
        EXPECT_EQ(!canvas->bonusA_Button->GetActiveSelf(), c.granted) << c.name;
        EXPECT_EQ(log.Count(std::string("[Log Ads][Rewarded Ad] Granting bonus type : ") + c.pendingBonus), c.granted ? 1u : 0u)
            << c.name;
        // A grant uses up the bonus, "A" becoming "None"; without one it stays pending for another
        // try.
        EXPECT_EQ(canvas->bonusTypeUsed, c.granted ? "None" : c.pendingBonus) << c.name;
        EXPECT_EQ(ads->loads, std::vector<std::string>{"Android_Rewarded"}) << c.name << ": the next ad is loaded";
    }
    // The log is cleared at the start of each case, so this line comes from the last one, where no
    // bonus was pending.
    EXPECT_TRUE(log.Contains(LogLevel::Message, "[Log Ads][Rewarded Ad] Not granting because bonus type : None"));
}

TEST_F(AdsFixture, RewardedShowFailures)
{
    struct Case {
        const char* pendingBonus;
        const char* error;
        bool noticeShown;
        bool reloaded;
    };
    // The notice appears only when a bonus was waiting and the ad was not ready. An ad already on
    // screen causes no reload, while NOT_READY causes one with or without a bonus.
    const Case cases[] = {{"B", "ALREADY_SHOWING", false, false},
                          {"B", "NOT_READY", true, true},
                          {"None", "NOT_READY", false, true}};
    CreateReadyFrontEnd();
    for (const Case& c : cases) {
        // The panel starts in the opposite state where a change is expected: open for
        // ALREADY_SHOWING, which must end closed, and closed for NOT_READY, which opens it if a
        // bonus waits.
        canvas->networkInfoMenuPanel->SetActive(std::string(c.error) == "ALREADY_SHOWING");
        canvas->bonusTypeUsed = c.pendingBonus;
        ads->loads.clear();
        manager->ShowRewardedAd();
        ads->FailShow("Android_Rewarded", AdError{c.error, "try later"});
        EXPECT_EQ(canvas->networkInfoMenuPanel->GetActiveSelf(), c.noticeShown) << c.error << " " << c.pendingBonus;
        EXPECT_EQ(!ads->loads.empty(), c.reloaded) << c.error << " " << c.pendingBonus;
        EXPECT_EQ(canvas->bonusTypeUsed, c.pendingBonus) << "a failed show leaves the bonus pending";
        // The label receives the error text even though its object ends up inactive.
        EXPECT_EQ(canvas->DebugText_Label->text, std::string(" ----- Error : ") + c.error + " ---- Message : try later");
        EXPECT_FALSE(canvas->DebugText_Label->GetGameObject().GetActiveSelf());
    }
    // The log is not cleared in this loop, so the first case's line is still there. It has the
    // Error level, unlike the interstitial's show failure.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Log Ads][Rewarded Ad] Error showing Ad Unit Android_Rewarded: ALREADY_SHOWING - try later"));
}

TEST_F(AdsFixture, RewardedLoadFailuresAreRetriedWithoutLimit)
{
    CreateFrontEnd();
    ads->CompleteInitialization();
    for (int i = 0; i < 6; ++i) ads->FailLoad("Android_Rewarded", AdError{"NO_FILL", "none"});
    // One first load and a retry for each of the 6 failures give 7 requests, where the
    // interstitial would have stopped at 4.
    EXPECT_EQ(std::count(ads->loads.begin(), ads->loads.end(), "Android_Rewarded"), 7);
    EXPECT_TRUE(log.Contains(LogLevel::Message, "Error loading Ad Unit Android_Rewarded: NO_FILL - none"));
}

TEST_F(AdsFixture, FourBannerErrorsStopTheReloadsUntilTheNextShowRequest)
{
    CreateFrontEnd();
    ads->CompleteInitialization();
    // The first load and three retries give 4 requests; the fourth error adds none.
    for (int i = 0; i < 4; ++i) ads->FailBannerLoad("no fill");
    EXPECT_EQ(ads->bannerLoads.size(), 4u);
    EXPECT_FALSE(BannerAdsScript::isBannerAdLoaded);
    EXPECT_TRUE(log.Contains(LogLevel::Message, "[Log Ads][Banner Ad] Banner Error: no fill"));
    manager->ShowBannerAd(true);
    EXPECT_TRUE(ads->bannerShows.empty());
    // With no banner loaded, the show request asks for a load instead, the fifth, and shows
    // nothing. The caller has to ask again once it has loaded.
    EXPECT_EQ(ads->bannerLoads.size(), 5u);
    EXPECT_TRUE(log.Contains(LogLevel::Message, "[Log Ads][Banner Ad] Ad Unit is NOT showing content, because Ad was not "
                                                "previously loaded. isBannerAdLoaded = False"));
    ads->CompleteBannerLoad();
    EXPECT_EQ(BannerAdsScript::bannerAdLoadingAttemptsCounter, 0);
    manager->ShowBannerAd(true);
    EXPECT_EQ(ads->bannerShows, std::vector<std::string>{"Android_Banner"});
    ads->ReportBannerShown();
    ads->ClickBanner();
    manager->ShowBannerAd(false);
    EXPECT_EQ(ads->bannerHides, 1);
    for (const char* line : {"[Log Ads][Banner Ad] Banner showed", "[Log Ads][Banner Ad] Banner shown",
                             "[Log Ads][Banner Ad] Banner was clicked", "[Log Ads][Banner Ad] Banner hidden"})
        EXPECT_TRUE(log.Contains(LogLevel::Message, line)) << line;
}

// Leaves a rewarded show, an interstitial show and a banner load open, removes the ad components,
// and only then answers. The late answers must not reach the destroyed components.
TEST_F(AdsFixture, AnswersAfterTheSceneIsGoneDoNothing)
{
    CreateReadyFrontEnd();
    canvas->bonusTypeUsed = "A";
    manager->ShowRewardedAd();
    manager->ShowInterstitialAd();
    banner->LoadBanner();
    runtime->Destroy(&manager->GetGameObject());
    // Runs a frame after the destruction, before the answers arrive.
    Frames(1);
    log.Clear();
    ads->loads.clear();
    ads->CompleteShow("Android_Rewarded", AdShowCompletion::Completed);
    ads->FailShow("Android_Interstitial", AdError{"NOT_READY", "gone"});
    ads->FailBannerLoad("gone");
    // The single banner request is the explicit LoadBanner above, since the start-up ones were
    // cleared; the late failure adds no retry.
    EXPECT_TRUE(ads->loads.empty() && ads->bannerLoads.size() == 1);
    EXPECT_TRUE(log.Lines().empty());
    // The canvas is a separate object and survives, so the untouched bonus shows that the
    // completed ad granted nothing.
    EXPECT_EQ(canvas->bonusTypeUsed, "A");
}

} // namespace
