/*
 * Drives the UI controller through tables of inputs and expected numbers: bonus amounts, ad-free
 * hours, panel delays and point counts. Ads are answered by hand: the controller asks for one, and
 * Answer completes it, loads the next and empties the record, so a later entry in ads->shows is a
 * new request. The end of the ad-free time lives in the game manager as a UTC time and is compared
 * as seconds left, with a few seconds of tolerance because the real clock runs on during a test.
 * Rows that would disturb each other begin with Restart; the others share a level and write the
 * fields they depend on first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LevelSceneFixture.h"
#include "platform/anim/Animator.h"
#include "platform/serial/DateTime.h"
#include "ui/LevelIconButtonScript.h"

// The numbers of the bonuses, the ad-free time and the panels' timings, each row against
// the real controller in the playable scene.
namespace {

using engine::AdShowCompletion;

class UiTablesTest : public LevelSceneFixture {
protected:
    // Needs a rewarded ad on show. The result goes in first, then the next ad is loaded so that a
    // following request can be served. The record is cleared before the frame runs, so a show
    // started in that frame is kept for the next check.
    void Answer(AdShowCompletion completion)
    {
        ASSERT_FALSE(ads->shows.empty());
        ads->CompleteShow("Android_Rewarded", completion);
        ads->CompleteLoad("Android_Rewarded");
        ads->shows.clear();
        Frames(1);
    }
    // Seconds of real time while the game is frozen.
    void FrozenSeconds(float seconds)
    {
        // The scale stays at 0 after the wait; a caller that needs game time again has to set it
        // back.
        engine::Time::SetTimeScale(0.0f);
        Seconds(seconds);
    }
    // A missing object or one without an Animator counts as not being in the state, so a delay row
    // reports "not done" instead of crashing.
    static bool InState(const engine::Ref<engine::GameObject>& object, const char* state)
    {
        auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr;
        return animator && animator->IsInState(state);
    }
    // Whole seconds, with the fraction cut off: 90.7 s left gives 90. The result is negative once
    // the end has passed, which the tests for expired time rely on.
    int64_t SecondsLeftOfAdFreeTime() const
    {
        return (gm->timestampMomentWhenAdsBonusExpires.Ticks() - engine::DateTime::UtcNow().Ticks()) /
               engine::DateTime::TICKS_PER_SECOND;
    }
};

TEST_F(UiTablesTest, EachInLevelBonusGrantsItsAmount)
{
    // The getter returns a float for energy, health and bullets alike, so one comparison serves
    // all rows. The button is a pointer to a member and is looked up in the controller when the
    // row runs.
    struct Case {
        const char* type;
        std::function<float(PlayerControllerScript&)> value;
        float before;
        float after;
        CanvasUI_Script::ObjectRef CanvasUI_Script::*button;
    };
    using UI = CanvasUI_Script;
    const Case cases[] = {
        {"A", [](PlayerControllerScript& p) { return p.playerEnergy; }, 0.0f, 100.0f, &UI::bonusA_Button},
        {"B", [](PlayerControllerScript& p) { return p.playerHealth; }, 1.0f, 100.0f, &UI::bonusB_Button},
        {"C", [](PlayerControllerScript& p) { return float(p.bulletsAmountWeapon_A); }, 0.0f, 60.0f, &UI::bonusC_Button},
        {"D", [](PlayerControllerScript& p) { return float(p.bulletsAmountWeapon_B); }, 0.0f, 30.0f, &UI::bonusD_Button},
        {"E", [](PlayerControllerScript& p) { return float(p.bulletsAmountWeapon_C); }, 0.0f, 20.0f, &UI::bonusE_Button},
        {"F", [](PlayerControllerScript& p) { return float(p.bulletsAmountWeapon_D); }, 0.0f, 40.0f, &UI::bonusF_Button},
    };
    Start(5);
    player->playerEnergy = 0.0f;
    player->playerHealth = 1.0f;
    player->bulletsAmountWeapon_A = player->bulletsAmountWeapon_B = player->bulletsAmountWeapon_C =
        player->bulletsAmountWeapon_D = 0;
    for (const Case& c : cases) {
        // Checked just before the press, so the amount afterwards is the work of this grant. It
        // also shows that the earlier rows did not touch this value: bonus C, for example, must
        // leave weapon B at 0.
        ASSERT_FLOAT_EQ(c.value(*player), c.before) << c.type;
        Press(std::string("Button Video Bonus ") + c.type);
        Answer(AdShowCompletion::Completed);
        Seconds(0.6f); // energy and health arrive half a second after the grant
        EXPECT_FLOAT_EQ(c.value(*player), c.after) << "bonus " << c.type;
        EXPECT_FALSE(Shown(ui->*c.button)) << "the button of " << c.type << " hides";
        EXPECT_FALSE(ui->isAllowedToChangePauseStatusByPlayer) << "no pause over the reward information";
        Press("Button Reward Info Confirm OK");
        EXPECT_TRUE(ui->isAllowedToChangePauseStatusByPlayer);
    }
}

TEST_F(UiTablesTest, AdFreeHoursForEachNumberOfAdsInARow)
{
    const int hours[] = {1, 1, 3, 6, 12, 24, 48, 1}; // keys 0 to 7: outside 1-6 a key gives 1
    for (int key = 0; key < 8; ++key) {
        EXPECT_EQ(CanvasUI_Script::CalculateFreeTimeFromAdsInHours(key), hours[key]) << key << " ads";
        EXPECT_EQ(CanvasUI_Script::CalculateFreeTimeFromAdsInMinutes(key), hours[key] * 60) << key << " ads";
    }
    // The whole way for the longest row: six ads in a row.
    Start(5);
    ui->OpenAdsBonusMenuPanel();
    Press("Button Video Bonus Z Ads_06");
    // Another ad follows about 3 s after each of the first five, so 3.1 s of frozen time lets it
    // appear before the next Answer, which fails when nothing is on show. No wait is needed after
    // the sixth.
    for (int ad = 1; ad <= 6; ++ad) {
        Answer(AdShowCompletion::Completed);
        if (ad < 6) FrozenSeconds(3.1f);
    }
    // The row is worth 48 hours as a whole, 172800 s, not the sum of its steps, which would be 1 +
    // 3 + 6 + 12 + 24 + 48 = 94.
    EXPECT_NEAR(double(SecondsLeftOfAdFreeTime()), 48.0 * 3600, 5.0);
}

TEST_F(UiTablesTest, TheAdsBonusButtonsOpenTheAdsBonusMenu)
{
    Start(5);
    // The 30 s on top of 90 minutes keep the label at "1 h   30 min" even when some seconds pass
    // before it is read.
    gm->timestampMomentWhenAdsBonusExpires = engine::DateTime::UtcNow().AddSeconds(90 * 60 + 30);
    ui->ActivatePauseLevel(true);
    Seconds(0.1f);
    Press("Button Open Ads Bonuse Menu Pause");
    EXPECT_TRUE(Shown(ui->removeAdsMenuPanel));
    EXPECT_TRUE(Shown(ui->bonusAdsInitialView));
    EXPECT_FALSE(Shown(ui->bonusAdsProgressIndicator));
    EXPECT_EQ(Text(ui->collectedTotalAdsBonusLabel), "1 h   30 min");
    Press("Button Close Ads Menu Panel");
    EXPECT_FALSE(Shown(ui->removeAdsMenuPanel));

    // The restarted level no longer has the ad-free time set above, so the label now reads zero.
    Restart(5);
    gm->levelPointsAmount = 10;
    ui->ActivateSuccededLevelPanel(true, 3);
    Seconds(0.1f);
    Press("Button Open Ads Bonuse Menu Succeded");
    EXPECT_TRUE(Shown(ui->removeAdsMenuPanel));
    EXPECT_EQ(Text(ui->collectedTotalAdsBonusLabel), "0 h  0 min");
}

// Each delay of the panels: not done just before its time, done just after, on its clock.
TEST_F(UiTablesTest, PanelDelaysRunOnTheirClocks)
{
    struct Case {
        const char* what;
        bool frozen; // real time while frozen, or game time
        std::function<void()> start;
        std::function<bool()> done;
        float notBefore;
        float doneBy;
    };
    const std::vector<Case> cases{
        {"the next ad of a sequence after 3 s", true,
         [this] {
             // A row of two ads with the first one answered. Answer emptied the record, so the
             // next entry in ads->shows is the second ad.
             ui->OpenAdsBonusMenuPanel();
             Press("Button Video Bonus Z Ads_02");
             Answer(AdShowCompletion::Completed);
         },
         [this] { return !ads->shows.empty(); }, 2.9f, 3.1f},
        {"the result strip's call after 1 s", true, [this] { ui->ActivateSuccededLevelPanel(true, 2); },
         [this] { return InState(ui->buttonsPanelSucceded, "Buttons Panel Buzz Start Next Level Animation"); },
         0.9f, 1.1f},
        {"the failed strip's call after 1 s", true, [this] { ui->ActivateFailedLevelMenuPanel(); },
         [this] { return InState(ui->buttonsPanelFailed, "Buttons Panel Buzz Restart Animation"); }, 0.9f,
         1.1f},
        {"the click blocker for 0.5 s", true, [this] { ui->PreventUserClicksTemporarly(); },
         [this] { return !Shown(ui->inactivePanel); }, 0.4f, 0.6f},
        {"the hit overlay for 0.2 s", true,
         [this] {
             // Switched on by hand first, so that there is an overlay for the coroutine to hide;
             // otherwise the row would be done from the start.
             ui->hitEffectImageRef->SetActive(true);
             ui->StartCoroutine(ui->DisableHitEffectWithGivenDelay());
         },
         [this] { return !Shown(ui->hitEffectImageRef); }, 0.15f, 0.25f},
        {"the level intro for 5 s of play (2.5 s of it before the start)", false, [] {},
         [this] { return !Shown(ui->sceneIntro); }, 2.3f, 2.7f},
        {"the unpause after 0.5 s", false,
         [this] {
             ui->ActivatePauseLevel(true);
             ui->DectivatePauseLevel(true);
         },
         [this] { return engine::Time::TimeScale() == 1.0f && !ui->isGamePaused; }, 0.4f, 0.6f},
    };
    for (const Case& c : cases) {
        // Rows leave panels open and the time scale at 0, so each one gets a fresh level. The
        // lambdas reach ui and ads through the fixture and therefore use the restarted level's
        // objects.
        Restart(5);
        ASSERT_TRUE(Shown(ui->sceneIntro)) << "the intro shows as the level starts";
        // Frozen before the action starts: a delay that ran on game time would then not end at
        // all, so passing proves that it runs on real time.
        if (c.frozen) engine::Time::SetTimeScale(0.0f);
        c.start();
        // The second wait is only the rest of the window. For the next ad these are 2.9 s and then
        // 0.2 s, which makes 3.1 s in total.
        Seconds(c.notBefore);
        EXPECT_FALSE(c.done()) << c.what << ": done at " << c.notBefore << " s";
        Seconds(c.doneBy - c.notBefore);
        EXPECT_TRUE(c.done()) << c.what << ": not done at " << c.doneBy << " s";
    }
}

TEST_F(UiTablesTest, ABrokenOffSequenceGrantsTheHoursOfTheAdsWatched)
{
    // The index is the number of ads watched, from 0 to 6.
    const char* types[] = {"NA", "Z Bonus_Ads_01", "Z Bonus_Ads_02", "Z Bonus_Ads_03", "Z Bonus_Ads_04", "Z Bonus_Ads_05",
                           "Z Bonus_Ads_06"};
    Start(5);
    // The type follows the count alone; a count outside the table leaves it.
    for (int watched = 0; watched <= 7; ++watched) {
        ui->bonusTypeUsed = "Z Bonus_Ads_01";
        ui->bonusAdsCounter = watched;
        ui->EnsureCorrectBonusAdsIsSelected();
        EXPECT_EQ(ui->bonusTypeUsed, watched <= 6 ? types[watched] : "Z Bonus_Ads_01") << watched << " ads watched";
    }
    for (int watched = 0; watched <= 6; ++watched) {
        // An end two hours back tells the cases apart: no ad watched leaves it at -2 h, while one
        // ad must give an hour from now and not an hour from the old end, which would be -1 h.
        gm->timestampMomentWhenAdsBonusExpires = engine::DateTime::UtcNow().AddSeconds(-7200);
        ui->bonusTypeUsed = "Z Bonus_Ads_06";
        ui->bonusAdsCounter = watched;
        ui->ReactWhenRewardedAdResultIsFailed();
        // Zero needs a case of its own because the function gives 1 hour for it. Three ads give 6
        // hours, although the type chosen above was the row of six.
        const double hours = watched == 0 ? -2.0 : CanvasUI_Script::CalculateFreeTimeFromAdsInHours(watched);
        EXPECT_NEAR(double(SecondsLeftOfAdFreeTime()), hours * 3600, 5.0) << watched << " ads watched";
        ui->CloseRewardInfoMenuPanel();
    }
}

TEST_F(UiTablesTest, ALevelIconAllowsTheInterstitialBeforeItsLevel)
{
    for (const auto& [level, shown] : {std::pair{"7", true}, std::pair{"2", false}}) {
        Restart(5);
        ui->OpenLevelsMenu();
        Frames(2);
        // Icons are told apart by their label text, and the menu must have been open for two
        // frames before they are searched.
        LevelIconButtonScript* icon = nullptr;
        for (LevelIconButtonScript* i : runtime->FindObjectsOfType<LevelIconButtonScript>())
            if (i->levelIconButtonLabel && i->levelIconButtonLabel->text == level) icon = i;
        ASSERT_NE(icon, nullptr) << level;
        // Drops earlier shows, so that an entry after the click belongs to this icon.
        ads->shows.clear();
        icon->LoadLevelIconButtonScene();
        Seconds(1.5f);
        EXPECT_EQ(!ads->shows.empty(), shown) << "the icon of level " << level;
    }
}

TEST_F(UiTablesTest, TheCoverFadesInWhileTheGameIsFrozenAndOutWithTheGame)
{
    Start(5);
    auto* cover = ui->uiCovePanel->GetComponent<engine::Animator>();
    ASSERT_NE(cover, nullptr);
    engine::Time::SetTimeScale(0.0f);
    ui->FadeInTheUICover();
    Seconds(0.3f);
    EXPECT_TRUE(cover->IsInState("UI_Cover_FadeIn_Animation"));
    // Progress at a time scale of 0 means that this animation runs on real time.
    EXPECT_GT(cover->GetNormalizedTime(), 0.0f) << "the fade-in stood still on the frozen screen";
    ui->FadeOutTheUICover();
    Seconds(0.3f);
    EXPECT_TRUE(cover->IsInState("UI_Cover_FadeOut_Animation"));
    // The state is entered even while frozen, but its time stands at 0 until the scale is back at
    // 1.
    EXPECT_EQ(cover->GetNormalizedTime(), 0.0f) << "the fade-out runs on game time";
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.1f);
    EXPECT_GT(cover->GetNormalizedTime(), 0.0f);
}

TEST_F(UiTablesTest, PointsCountAHundredASecondAndShowTheLastPointBeforeStopping)
{
    Start(5);
    gm->levelPointsAmount = 130;
    gm->totalPointsAmount = 1000;
    gm->pointsCounter = 0.0f;
    ui->ActivateSuccededLevelPanel(true, 3);
    Seconds(1.0f);
    // The tolerance of 2 allows for the frame steps: at 60 frames a second one frame adds about
    // 1.7 points. The total label shows 1000 - 100 = 900.
    EXPECT_NEAR(std::stoi(Text(ui->levelPointsNr_Label)), 100, 2) << "after 1 s of real time";
    EXPECT_NEAR(std::stoi(Text(ui->totalPointsNr_Label)), 900, 2);
    EXPECT_TRUE(ui->incrementPointsMode);

    // A count that lands on the level points exactly shows them and goes on one frame more.
    ui->incrementPointsMode = false;
    // Places the counter one frame short of the goal, so the next addition gives about 130.01,
    // which is cut to 130. The extra 0.01 keeps float rounding from ending at 129.99, which would
    // show 129.
    gm->pointsCounter = 130.0f - engine::Time::UnscaledDeltaTime() * 100.0f + 0.01f;
    ASSERT_EQ(int(gm->pointsCounter + engine::Time::UnscaledDeltaTime() * 100.0f), 130);
    // Called directly for a single step; with the mode switched on again afterwards, the frames
    // carry the count past 130 and the full total returns.
    ui->DisplayPointsIncrementing();
    EXPECT_EQ(Text(ui->levelPointsNr_Label), "130");
    EXPECT_EQ(Text(ui->totalPointsNr_Label), "870");
    ui->incrementPointsMode = true;
    Seconds(0.1f);
    EXPECT_FALSE(ui->incrementPointsMode);
    EXPECT_EQ(Text(ui->totalPointsNr_Label), "1000");
}

TEST_F(UiTablesTest, TheBestScoreBadgeShowsOnlyForAnImprovedResult)
{
    for (bool improved : {true, false}) {
        Restart(5);
        // Written after Restart, which brings a new game manager state, and before the panel opens
        // and decides on the badge.
        gm->isResultImproved = improved;
        ui->ActivateSuccededLevelPanel(true, 2);
        EXPECT_EQ(Shown(ui->BestScoreImage), improved) << "improved " << improved;
    }
}

TEST_F(UiTablesTest, AnAcceptedRatingIsSavedAndNeverAskedAgain)
{
    for (const char* button : {"Button Yes Rate", "Button No Rating"}) {
        Restart(5);
        // False is saved first, so finding true after the second Restart proves that the button's
        // answer reached the file. Both buttons end the asking, the refusal as well.
        gm->wasGameRatedInGooglePlayStore = false;
        gm->SaveGameDataToFile();
        ui->DisplayRateGameGPSPanel();
        Seconds(0.1f);
        Press(button);
        EXPECT_FALSE(Shown(ui->rateGameGPSPanel));
        Restart(5);
        EXPECT_TRUE(gm->wasGameRatedInGooglePlayStore) << button << ": the answer was not saved";
    }
}

TEST_F(UiTablesTest, AnExpiredAdFreeEndIsSetToAnHourAgo)
{
    Start(5);
    gm->timestampMomentWhenAdsBonusExpires = engine::DateTime::UtcNow().AddSeconds(-40 * 24 * 3600);
    // This query also writes: an end 40 days back, -3456000 s, is moved to one hour before now,
    // -3600 s. An end still ahead is left as it is.
    EXPECT_FALSE(ui->IsTemporaryBonusAdsFreeStillValid());
    EXPECT_NEAR(double(SecondsLeftOfAdFreeTime()), -3600.0, 5.0);
    gm->timestampMomentWhenAdsBonusExpires = engine::DateTime::UtcNow().AddSeconds(600);
    EXPECT_TRUE(ui->IsTemporaryBonusAdsFreeStillValid());
    EXPECT_NEAR(double(SecondsLeftOfAdFreeTime()), 600.0, 5.0) << "a running end stays";
}

} // namespace
