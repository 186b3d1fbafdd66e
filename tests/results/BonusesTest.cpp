/*
 * Plays the bonus offers of a level: a test empties the health or presses a video button, answers
 * the rewarded ad through the fake ads, and checks panels, time scale and reward. The press
 * records the requested bonus in bonusTypeUsed, where it stays through a skipped or failed ad
 * until a completed one grants it. A button must therefore be pressed before Answer, which fails
 * when no ad was shown. Ad-free time is kept as an expiry moment in UTC, so those tests measure
 * hours against the current time.
 */
#include <gtest/gtest.h>

#include "LevelSceneFixture.h"
#include "platform/serial/DateTime.h"
#include "platform/services/FakeAnalyticsService.h"

namespace {

using engine::AdShowCompletion;

class BonusesTest : public LevelSceneFixture {
protected:
    void EmptyHealth()
    {
        // 500 is more than the full 100, so the health ends at 0 from any value; the frames let
        // the change land and the game react.
        player->StartCoroutine(player->ModifyPlayerHealthByGivenValue(-500.0f, 0.0f));
        Frames(2);
    }
    // The rewarded ad that the latest request showed, answered.
    void Answer(AdShowCompletion completion)
    {
        ASSERT_FALSE(ads->shows.empty());
        ads->CompleteShow("Android_Rewarded", completion);
        // A new ad is loaded after the show, and the record of shows is then cleared, so the next
        // Answer passes its check only if another ad was requested.
        ads->CompleteLoad("Android_Rewarded");
        ads->shows.clear();
        Frames(1);
    }
    int64_t MinutesLeft() const
    {
        // Whole-number division drops the started minute: 2 h 59 min 59 s counts as 179.
        return (gm->timestampMomentWhenAdsBonusExpires.Ticks() - engine::DateTime::UtcNow().Ticks()) /
               (engine::DateTime::TICKS_PER_SECOND * 60);
    }
    bool PageShown(const std::string& type)
    {
        engine::GameObject* page = runtime->Find("Info Bonus " + type, true);
        // A page that isn't found counts as not shown.
        return page && page->GetActiveInHierarchy();
    }
};

TEST_F(BonusesTest, DecliningTheContinueOfferEndsTheLevelOnTheGameOverPanel)
{
    Start(5);
    EmptyHealth();
    ASSERT_TRUE(Shown(ui->continueGameMenuPanel));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(ui->isAllowedToChangePauseStatusByPlayer);
    EXPECT_EQ(player->playerMode, playerModeEnum::Active) << "alive with 0 health while the offer is open";
    Shot("continue-offer");
    Press("Not Continue Game");
    EXPECT_FALSE(Shown(ui->continueGameMenuPanel));
    EXPECT_EQ(player->playerMode, playerModeEnum::Dead);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(ui->buttonPauseVariant));
    // Long enough for the dead sequence of about six seconds, which waits in game time and so
    // needs the time scale of 1 restored by declining.
    Seconds(7.0f);
    ASSERT_EQ(gm->gameStatus, gameStatusEnum::GameOver);
    ASSERT_TRUE(Shown(ui->failedMenuPanel));
    EXPECT_FALSE(Shown(ui->levelUIPanelRef));
    Seconds(0.6f);
    EXPECT_TRUE(Playing("FX UI - Game - Game Over"));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the game-over panel does not freeze";
    Shot("game-over");
}

TEST_F(BonusesTest, AnAcceptedContinueOfferRepairsOnceAndNeverComesTwice)
{
    Start(5);
    EmptyHealth();
    Press("Button Video Bonus Z Continue Game");
    Answer(AdShowCompletion::Completed);
    Frames(2);
    EXPECT_FALSE(Shown(ui->continueGameMenuPanel));
    EXPECT_FLOAT_EQ(player->playerHealth, 100.0f);
    EXPECT_TRUE(PageShown("Z Continue Game"));
    // The grant must open the page of its own bonus and not that of another.
    EXPECT_FALSE(PageShown("A"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "frozen until the player confirms";
    Press("Button Reward Info Confirm OK");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(ui->rewardInfoMenuPanel));
    Seconds(PlayerControllerScript::CONTINUE_GRACE_SECONDS); // the grace after a continue
    // With the offer used up, empty health now leads to the dead mode without asking.
    EmptyHealth();
    EXPECT_FALSE(Shown(ui->continueGameMenuPanel));
    EXPECT_EQ(player->playerMode, playerModeEnum::Dead);
    // A late continue grant after the offer was used changes nothing.
    ui->bonusTypeUsed = "Z Continue Game";
    ui->GrantBonus();
    Frames(2);
    EXPECT_FLOAT_EQ(player->playerHealth, 0.0f);
    EXPECT_FALSE(Shown(ui->rewardInfoMenuPanel));
}

TEST_F(BonusesTest, InLevelBonusesAreEarnedOncePerLevelAndOnlyByAWatchedAd)
{
    engine::ScopedService<engine::AnalyticsService, engine::FakeAnalyticsService> analytics;
    Start(5);
    gm->isAnalyticsEnabled = true;
    const int before = player->bulletsAmountWeapon_A;
    Press("Button Video Bonus C");
    Answer(AdShowCompletion::Skipped);
    EXPECT_EQ(player->bulletsAmountWeapon_A, before);
    EXPECT_EQ(ui->bonusTypeUsed, "C") << "a skipped ad leaves the request";
    Press("Button Video Bonus C");
    Answer(AdShowCompletion::Completed);
    // Exactly 60 more than at the start: the skipped ad added nothing, and the repeated press
    // didn't count twice.
    EXPECT_EQ(player->bulletsAmountWeapon_A, before + 60);
    EXPECT_FALSE(Shown(ui->bonusC_Button));
    EXPECT_EQ(ui->bonusTypeUsed, "None");
    EXPECT_TRUE(PageShown("C"));
    ASSERT_FALSE(analytics->events.empty());
    // Other events may come before it, so the latest one is checked.
    EXPECT_EQ(analytics->events.back().name, "Bonus");
    EXPECT_EQ(analytics->events.back().parameters.back(), (engine::AnalyticsParameter{"Bonus Type", std::string("C")}));
}

TEST_F(BonusesTest, AFailedRewardedShowLeavesTheBonusPendingBehindANoticeThatHidesItself)
{
    Start(5);
    Press("Button Video Bonus B");
    // The show itself fails here, unlike a skipped ad, yet the request for B also stays open.
    ads->FailShow("Android_Rewarded", engine::AdError{"NOT_READY", "no video yet"});
    EXPECT_TRUE(Shown(ui->networkInfoMenuPanel));
    EXPECT_EQ(ui->bonusTypeUsed, "B");
    EXPECT_TRUE(Shown(ui->bonusB_Button)) << "the player may press again";
    Shot("ad-loading-notice");
    Seconds(3.2f);
    EXPECT_FALSE(Shown(ui->networkInfoMenuPanel));
}

TEST_F(BonusesTest, ThreeAdsInARowAddSixHoursToARunningAdFreeTime)
{
    Start(5);
    // The extra 30 seconds keep the label at 2 h 0 min, and the total at the end at 8 h, while the
    // test itself takes time.
    gm->timestampMomentWhenAdsBonusExpires = engine::DateTime::UtcNow().AddSeconds(2 * 3600 + 30);
    ui->OpenAdsBonusMenuPanel();
    EXPECT_EQ(Text(ui->collectedTotalAdsBonusLabel), "2 h   0 min");
    Shot("ads-bonus-choice");
    Press("Button Video Bonus Z Ads_03");
    Answer(AdShowCompletion::Completed);
    EXPECT_TRUE(Shown(ui->bonusAdsProgressIndicator));
    EXPECT_FALSE(Shown(ui->bonusAdsInitialView));
    EXPECT_EQ(Text(ui->shownAdsCounterLabel), "x 1");
    EXPECT_EQ(Text(ui->shownAdsHoursLabel), "=   1 h");
    // Indices start at 0: three ads are planned, so 2 is lit and 3 is not; one is watched, so 0 is
    // lit and 1 is not.
    EXPECT_TRUE(Shown(ui->arrayOfPlannedAds[2]) && !Shown(ui->arrayOfPlannedAds[3]));
    EXPECT_TRUE(Shown(ui->arrayOfShownAds[0]) && !Shown(ui->arrayOfShownAds[1]));
    Shot("ads-bonus-menu");
    // The next ad doesn't follow at once; it is requested by itself within the 3.1 seconds below,
    // without another press.
    EXPECT_TRUE(ads->shows.empty());
    Seconds(3.1f);
    Answer(AdShowCompletion::Completed);
    EXPECT_EQ(Text(ui->shownAdsCounterLabel), "x 2");
    Seconds(3.1f);
    Answer(AdShowCompletion::Completed);
    EXPECT_FALSE(Shown(ui->removeAdsMenuPanel));
    // One ad is worth 1 hour, two 3 and three 6, so the 2 hours already running become 8, or 480
    // minutes.
    EXPECT_EQ(MinutesLeft(), 8 * 60);
    EXPECT_TRUE(PageShown("Z Bonus_Ads_03"));
    EXPECT_EQ(ui->bonusAdsCounter, 0);
}

TEST_F(BonusesTest, ABrokenOffSequenceKeepsTheHoursOfTheAdsWatched)
{
    Start(5);
    ui->OpenAdsBonusMenuPanel();
    EXPECT_EQ(Text(ui->collectedTotalAdsBonusLabel), "0 h  0 min");
    Press("Button Video Bonus Z Ads_06");
    Answer(AdShowCompletion::Completed);
    Seconds(3.1f);
    Answer(AdShowCompletion::Completed);
    Seconds(3.1f);
    Answer(AdShowCompletion::Skipped);
    // The skipped third ad leaves the count at the two watched.
    EXPECT_EQ(ui->bonusAdsCounter, 2);
    engine::GameObject* stop = runtime->Find("Button Keep Earned Hours", true);
    ASSERT_TRUE(stop && stop->GetActiveInHierarchy());
    stop->GetComponent<engine::Button>()->Press();
    // Two ads earn 3 hours, but a little time has passed since the grant, so the division gives
    // 179 and not 180.
    EXPECT_EQ(MinutesLeft(), 3 * 60 - 1) << "3 hours from a moment ago";
    EXPECT_FALSE(Shown(ui->removeAdsMenuPanel));
    // The page goes by the two ads watched, not by the six chosen.
    EXPECT_TRUE(PageShown("Z Bonus_Ads_02"));
}

TEST_F(BonusesTest, InterstitialsComeBeforeLevelsFromThreeOnAndNotInAdFreeTime)
{
    struct Case {
        int level;
        bool adFree;
        bool shown;
    };
    for (const Case c : {Case{2, false, false}, Case{3, false, true}, Case{3, true, false}}) {
        Restart(c.level);
        if (c.adFree) gm->timestampMomentWhenAdsBonusExpires = engine::DateTime::UtcNow().AddSeconds(600);
        // Forgets shows from loading the level, so what is found below comes from the restart.
        ads->shows.clear();
        ui->RestartCurrentLevel();
        Seconds(1.5f);
        EXPECT_EQ(!ads->shows.empty(), c.shown) << c.level << (c.adFree ? " ad-free" : "");
    }
}

} // namespace
