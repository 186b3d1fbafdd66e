#include <gtest/gtest.h>

#include <set>

#include "LevelSceneFixture.h"
#include "platform/app/Application.h"
#include "platform/serial/DateTime.h"
#include "platform/services/DesktopAdService.h"
#include "platform/services/MainThreadQueue.h"
#include "services/AdsHouseAdPresenter.h"
#include "services/AdsHouseCardScript.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace {

// The desktop ad service with the game's house advertisements in the shipped scene.
class HouseAdTest : public LevelSceneFixture {
protected:
    // The focus reaches the scene as the frame loop passes it on.
    HouseAdTest()
    {
        engine::MainThreadQueue::Clear();
        engine::Application::SetFocusChangedHandler([this](bool focused) { runtime->BroadcastApplicationFocus(focused); });
    }
    ~HouseAdTest() override
    {
        engine::Application::SetFocusChangedHandler({});
        engine::MainThreadQueue::Clear();
        engine::AudioDevice::SetMuted(false);
        CanvasUI_Script::staticRequestedEpisodePage = 0;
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
    // A finger on the shown creative's call to action: pressed for a frame, then let go.
    void TapPlayNow()
    {
        engine::GameObject* button = nullptr;
        for (engine::Button* b : Card()->GetGameObject().GetComponentsInChildren<engine::Button>())
            if (b->GetGameObject().name == "Play Now") button = &b->GetGameObject();
        ASSERT_TRUE(button);
        const engine::ScreenRect& r = button->GetComponent<engine::UIRect>()->GetScreenRect();
        const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        auto& input = runtime->GetSystem<engine::InputSystem>();
        input.InjectTouch(engine::TouchPhase::Began, 0, at);
        Live(0.1f);
        const engine::Image* image = button->GetComponent<engine::Image>();
        EXPECT_EQ(image->GetDrawColor().r, button->GetComponent<engine::Button>()->pressedColor.r) << "pressed look";
        input.InjectTouch(engine::TouchPhase::Ended, 0, at);
        Live(0.1f);
    }
    // The level page shown, by episode (0: none).
    int ShownLevelPage() const
    {
        if (!Shown(ui->levelsMenusContainer)) return 0;
        return ui->ActiveLevelsMenuIndex() + 1;
    }

    engine::ScopedService<engine::AdService, engine::DesktopAdService> desktop{engine::DesktopAdSettings{}};
    engine::ScopedService<engine::AdPresenter, AdsHouseAdPresenter> presenter;
};

TEST_F(HouseAdTest, ARewardedCardPaysOnlyWhenWatchedToTheEnd)
{
    StartLive(5);
    player->playerEnergy = 3.0f; // room for the bonus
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
    Press("Button Reward Info Confirm OK");
    Live(1.5f);
    EXPECT_GT(player->playerEnergy, energy);
}

// The card takes the focus as a phone's ad does: the level pauses under it through its
// focus handling and the card counts down on real time. Closing the card returns to where the
// player was: the level runs on with its reward shown, with no pause panel to leave first.
TEST_F(HouseAdTest, ARewardedCardPausesTheLevelUnderItAndTheLevelResumesWithItsReward)
{
    StartLive(5);
    Live(1.0f); // the level may pause now
    player->playerEnergy = 3.0f; // room for the bonus
    const float energy = player->playerEnergy;
    Press("Button Video Bonus A");
    Live(0.5f);
    ASSERT_TRUE(Card());
    EXPECT_FALSE(engine::Application::IsFocused());
    EXPECT_TRUE(ui->isGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown(ui->pauseMenuPanel));
    const double frozenAt = engine::Time::GameTime();
    Live(5.0f);
    EXPECT_EQ(Text(Card()->countdownLabel), "Reward in 5 s") << "the card runs on real time";
    Live(5.5f);
    EXPECT_EQ(engine::Time::GameTime(), frozenAt);
    EXPECT_FLOAT_EQ(player->playerEnergy, energy) << "no energy spent under the card";
    Card()->CloseCard();
    EXPECT_TRUE(engine::Application::IsFocused());
    Live(1.0f);
    EXPECT_TRUE(Shown(ui->rewardInfoMenuPanel));
    EXPECT_FALSE(ui->isGamePaused) << "back where the player was";
    EXPECT_FALSE(Shown(ui->pauseMenuPanel));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Press("Button Reward Info Confirm OK");
    Live(1.5f);
    EXPECT_FALSE(ui->isGamePaused);
    EXPECT_GT(player->playerEnergy, energy);
}

// A pause of the player's own, or a window that loses its focus, is not undone by the focus coming back.
TEST_F(HouseAdTest, OnlyThePauseTheCardMadeEndsWithTheCard)
{
    StartLive(5);
    Live(1.0f);
    engine::Application::SetFocused(false);
    engine::Application::SetFocused(true);
    Live(1.0f);
    EXPECT_TRUE(Shown(ui->pauseMenuPanel)) << "regaining the window's focus does not resume";
    ui->DectivatePauseLevel();
    Live(1.0f);
    ui->ActivatePauseLevel();
    engine::Application::SetFocusTakenByOverlay(true);
    engine::Application::SetFocusTakenByOverlay(false);
    Live(1.0f);
    EXPECT_TRUE(ui->isGamePaused) << "the player had paused before the card";
}

// The next level waits for the interstitial shown before it, then starts as usual.
TEST_F(HouseAdTest, ALevelLoadedBehindAnInterstitialStartsWhenTheCardCloses)
{
    StartLive(4);
    ui->RestartCurrentLevel();
    Live(1.2f);
    ASSERT_TRUE(Card());
    EXPECT_FALSE(engine::Application::IsFocused());
    EXPECT_FALSE(Shown(ui->pauseMenuPanel)) << "the level being left does not pause";
    CanvasUI_Script* leaving = ui;
    Live(4.5f);
    ASSERT_TRUE(Card());
    EXPECT_EQ(runtime->FindObjectOfType<CanvasUI_Script>(), leaving) << "nothing loads under the card";
    Card()->CloseCard();
    Live(6.0f);
    ui = runtime->FindObjectOfType<CanvasUI_Script>();
    ASSERT_NE(ui, leaving);
    EXPECT_FALSE(ui->isGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The offer has frozen the level and allows no pause: the card's focus loss leaves it as
// it is, and the repair comes after watching, with the level going on from the reward page.
TEST_F(HouseAdTest, TheContinueOfferTakenThroughACardRepairsWithoutThePausePanel)
{
    StartLive(5);
    player->StartCoroutine(player->ModifyPlayerHealthByGivenValue(-500.0f, 0.0f));
    Live(0.1f);
    ASSERT_TRUE(Shown(ui->continueGameMenuPanel));
    Press("Button Video Bonus Z Continue Game");
    Live(10.5f);
    ASSERT_TRUE(Card());
    EXPECT_FALSE(Shown(ui->pauseMenuPanel));
    Card()->CloseCard();
    Live(1.0f);
    EXPECT_FALSE(Shown(ui->continueGameMenuPanel));
    EXPECT_FLOAT_EQ(player->playerHealth, 100.0f);
    Press("Button Reward Info Confirm OK");
    Live(0.5f);
    EXPECT_FALSE(ui->isGamePaused);
    EXPECT_FALSE(Shown(ui->pauseMenuPanel));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(player->playerMode, playerModeEnum::Active);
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
    ASSERT_TRUE(Card()) << "kept while the next level waits for it";
    Live(2.0f);
    EXPECT_TRUE(Shown(Card()->closeButton));
    Card()->CloseCard();
    Live(0.5f);
    EXPECT_FALSE(Card());
}

// The call to action acknowledges the press but leaves the ad to run: a rewarded ad still
// pays only at its end, and the advertised episode's page comes once the reward is seen.
TEST_F(HouseAdTest, PlayNowOpensTheAdvertisedEpisodeAfterTheRewardedAd)
{
    StartLive(5);
    Press("Button Video Bonus A");
    Live(0.5f);
    ASSERT_TRUE(Card());
    const int episode = Card()->GetAdvertisedEpisode();
    ASSERT_GE(episode, 1);
    TapPlayNow();
    ASSERT_TRUE(Card()) << "the ad goes on";
    EXPECT_EQ(Text(Card()->countdownLabel), "Reward in 10 s");
    engine::Transform* creative = Card()->GetTransform().Find("Creative Theme " + std::string(1, "ABCDE"[episode - 1]));
    ASSERT_TRUE(creative);
    EXPECT_EQ(creative->Find(AdsHouseCardScript::PLAY_NOW_LABEL_PATH)->GetGameObject().GetComponent<engine::TextLabel>()->text,
              "GOT IT!");
    EXPECT_TRUE(creative->Find(AdsHouseCardScript::PLAY_NOW_NOTE_PATH)->GetGameObject().GetActiveInHierarchy());
    Live(10.5f);
    Card()->CloseCard();
    Live(1.0f);
    EXPECT_TRUE(Shown(ui->rewardInfoMenuPanel)) << "the reward first";
    EXPECT_EQ(ShownLevelPage(), 0);
    Press("Button Reward Info Confirm OK");
    Live(1.0f);
    EXPECT_EQ(ShownLevelPage(), 0) << "never over the running level";
    EXPECT_FALSE(ui->isGamePaused);
    ui->ActivatePauseLevel();
    Live(0.2f);
    EXPECT_EQ(ShownLevelPage(), episode) << "the next menu brings it";
    EXPECT_TRUE(ui->isGamePaused);
    Live(1.0f);
    EXPECT_EQ(ShownLevelPage(), episode) << "opened once";
}

TEST_F(HouseAdTest, PlayNowOnAnInterstitialOpensTheEpisodeInTheLevelLoadedBehindIt)
{
    StartLive(4);
    ui->RestartCurrentLevel();
    Live(1.2f);
    ASSERT_TRUE(Card());
    const int episode = Card()->GetAdvertisedEpisode();
    TapPlayNow();
    Live(4.0f);
    ASSERT_TRUE(Card());
    Card()->CloseCard();
    Live(6.0f); // the load after the card, then the level's first seconds
    ui = runtime->FindObjectOfType<CanvasUI_Script>();
    EXPECT_EQ(ShownLevelPage(), 0) << "the new level runs";
    EXPECT_FALSE(ui->isGamePaused);
    ui->ActivatePauseLevel();
    Live(0.2f);
    EXPECT_EQ(ShownLevelPage(), episode);
    EXPECT_EQ(CanvasUI_Script::staticRequestedEpisodePage, 0);
}

// A fresh save has only the first episode open: no card shows another, whose page would hold only locks.
TEST_F(HouseAdTest, CardsAdvertiseOnlyEpisodesThePlayerCanOpen)
{
    StartLive(1);
    auto advertised = [&] {
        std::set<int> episodes;
        for (int i = 0; i < 12; ++i) {
            presenter->ShowCard(engine::AdFormat::Rewarded, 10.0, [](bool) {}, {});
            episodes.insert(Card()->GetAdvertisedEpisode());
            Card()->CloseCard();
            Live(0.05f);
        }
        return episodes;
    };
    EXPECT_EQ(advertised(), std::set<int>{1});
    gm->levelsStatusArray[14] = 4; // level 15, in the second episode
    EXPECT_EQ(advertised(), (std::set<int>{1, 2}));
}

TEST_F(HouseAdTest, KeysAnswerTheCardAndNotTheMenusUnderIt)
{
    StartLive(5);
    auto key = [&](SDL_Scancode k) {
        runtime->GetSystem<engine::InputSystem>().InjectKey(k, true);
        Live(0.05f);
        runtime->GetSystem<engine::InputSystem>().InjectKey(k, false);
        Live(0.05f);
    };
    Press("Button Video Bonus A");
    Live(1.0f); // past the click blocker
    ASSERT_TRUE(Card());
    key(SDL_SCANCODE_ESCAPE);
    Live(0.5f);
    EXPECT_FALSE(Card()) << "back closes a card that may be closed";
    Live(1.0f);
    EXPECT_FALSE(ui->isGamePaused) << "and does not reach the menus under it";
    ui->RestartCurrentLevel();
    Live(1.2f);
    ASSERT_TRUE(Card());
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Card()) << "an interstitial stays until its countdown ends";
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(CanvasUI_Script::staticRequestedEpisodePage, 0);
    Live(5.0f);
    key(SDL_SCANCODE_ESCAPE);
    Live(6.0f); // the load after the card, then the level's first seconds
    ui = runtime->FindObjectOfType<CanvasUI_Script>();
    ui->ActivatePauseLevel();
    Live(0.2f);
    EXPECT_GE(ShownLevelPage(), 1) << "Enter was the call to action";
}

// Ad-free time earned from the pause: the card's focus loss does not run the pause again,
// whose banner would come back over the card and stay into the hour without ads.
TEST_F(HouseAdTest, AdFreeTimeEarnedInThePauseBringsNoBannerBack)
{
    StartLive(5);
    ui->ActivatePauseLevel();
    Live(1.0f);
    engine::GameObject* banner = runtime->Find("House Ad Banner(Clone)");
    ASSERT_TRUE(banner && banner->GetActiveInHierarchy());
    Press("Button Open Ads Bonuse Menu Pause");
    Press("Button Video Bonus Z Ads_01");
    Live(1.0f);
    ASSERT_TRUE(Card());
    EXPECT_FALSE(banner->GetActiveInHierarchy()) << "the menu took it away and the card's focus loss brings none";
    Live(10.0f);
    Card()->CloseCard();
    Live(1.5f);
    ASSERT_TRUE(Shown(ui->rewardInfoMenuPanel));
    EXPECT_FALSE(banner->GetActiveInHierarchy());
    Press("Button Reward Info Confirm OK");
    Live(1.0f);
    EXPECT_FALSE(banner->GetActiveInHierarchy());
    EXPECT_TRUE(ui->isGamePaused);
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
