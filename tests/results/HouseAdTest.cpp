#include <gtest/gtest.h>

#include "LevelSceneFixture.h"
#include "platform/serial/DateTime.h"
#include "platform/services/DesktopAdService.h"
#include "platform/services/MainThreadQueue.h"
#include "services/AdsHouseAdPresenter.h"
#include "services/AdsHouseCardScript.h"

namespace {

// The desktop ad service with the game's house advertisements in the shipped scene.
class HouseAdTest : public LevelSceneFixture {
protected:
    HouseAdTest() { engine::MainThreadQueue::Clear(); }
    ~HouseAdTest() override
    {
        engine::MainThreadQueue::Clear();
        engine::AudioDevice::SetMuted(false);
    }
    void Live(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            engine::MainThreadQueue::RunDue(engine::Time::RealtimeSinceStartup());
            runtime->Frame();
        }
    }
    void StartLive(int level)
    {
        Start(level);
        Live(2.0f); // initialisation and the first loads
    }
    AdsHouseCardScript* Card() { return runtime->FindObjectOfType<AdsHouseCardScript>(); }

    engine::ScopedService<engine::AdService, engine::DesktopAdService> desktop{engine::DesktopAdSettings{}};
    engine::ScopedService<engine::AdPresenter, AdsHouseAdPresenter> presenter;
};

TEST_F(HouseAdTest, ARewardedCardPaysOnlyWhenWatchedToTheEnd)
{
    StartLive(5);
    const float energy = player->playerEnergy;
    Press("Button Video Bonus A");
    Live(0.5f);
    ASSERT_TRUE(Card());
    EXPECT_TRUE(engine::AudioDevice::IsMuted());
    EXPECT_EQ(Text(Card()->countdownLabel), "Reward in 10 s");
    EXPECT_TRUE(Shown(Card()->closeButton)) << "a rewarded card may be left at any time";
    Card()->CloseCard();
    Live(0.5f);
    EXPECT_FALSE(Card());
    EXPECT_FALSE(engine::AudioDevice::IsMuted());
    EXPECT_FLOAT_EQ(player->playerEnergy, energy) << "skipped";
    Live(1.0f); // the next ad loads
    Press("Button Video Bonus A");
    Live(10.5f);
    EXPECT_EQ(Text(Card()->countdownLabel), "Reward earned!");
    Card()->CloseCard();
    Live(1.5f);
    EXPECT_FALSE(Shown(ui->bonusA_Button));
    EXPECT_GT(player->playerEnergy, energy);
}

TEST_F(HouseAdTest, AnInterstitialCardSurvivesTheLevelLoadAndClosesOnlyAfterItsCountdown)
{
    StartLive(4);
    ui->RestartCurrentLevel();
    Live(1.2f);
    ASSERT_TRUE(Card());
    EXPECT_FALSE(Shown(Card()->closeButton));
    Shot("interstitial-card");
    Live(3.0f);
    ASSERT_TRUE(Card()) << "kept across the scene load";
    Live(2.0f);
    EXPECT_TRUE(Shown(Card()->closeButton));
    Card()->CloseCard();
    Live(0.5f);
    EXPECT_FALSE(Card());
}

TEST_F(HouseAdTest, ThePauseShowsTheBannerStripAndUnpausingHidesIt)
{
    StartLive(5);
    ui->ActivatePauseLevel();
    Live(1.0f);
    engine::GameObject* banner = runtime->Find("House Ad Banner(Clone)");
    ASSERT_TRUE(banner && banner->GetActiveInHierarchy());
    Shot("banner");
    ui->DectivatePauseLevel();
    Live(1.0f);
    EXPECT_FALSE(banner->GetActiveInHierarchy());
    gm->timestampMomentWhenAdsBonusExpires = engine::DateTime::UtcNow().AddSeconds(600);
    ui->ActivatePauseLevel();
    Live(1.0f);
    EXPECT_FALSE(banner->GetActiveInHierarchy()) << "no banner in ad-free time";
}

} // namespace
