/*
 * Ends levels with a chosen number of awards and checks the result panel's words, points, buttons
 * and sounds. Finish writes the outcome into the game manager, lets it react and steps frames
 * until the panel is open, so the delays that follow are measured from that moment. The panel
 * counts the level points up and the total down while the time scale is 0, then puts the full
 * total back. Two further tests leave the result aside: one follows the ammunition signals of the
 * HUD, the other fills the pool of floating texts.
 */
#include <gtest/gtest.h>

#include "LevelSceneFixture.h"
#include "platform/ui/Image.h"
#include "ui/CanvasCameraScript.h"

namespace {

class ResultPanelTest : public LevelSceneFixture {
protected:
    // Zero awards means a level not completed, one or more a success. The count and the status
    // have to be set before SetGameElementsAccordinglyToGameStatus, which acts on them. The wait
    // ends on the frame the panel appears and gives up after 30 frames, leaving it to the caller's
    // checks to fail.
    void Finish(int awards)
    {
        gm->collectedAwardsAmount = awards;
        gm->gameStatus = awards > 0 ? gameStatusEnum::Succeded : gameStatusEnum::NotSucceded;
        gm->SetGameElementsAccordinglyToGameStatus();
        // The game manager saves first.
        for (int frame = 0; frame < 30 && !Shown(ui->succededMenuPanel); ++frame) runtime->Frame();
    }
    engine::Button* NextLevelButton() { return ui->buttonStartNextLevel->GetComponent<engine::Button>(); }
};

TEST_F(ResultPanelTest, PointsCountUpInRealTimeWhileTheGameIsFrozen)
{
    Start(1);
    Finish(2);
    ASSERT_TRUE(Shown(ui->succededMenuPanel));
    EXPECT_FALSE(Shown(ui->levelUIPanelRef));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(ui->isGamePaused);
    EXPECT_EQ(Text(ui->levelFinalNumberLabel), "MISSION   1   COMPLETED!");
    EXPECT_EQ(Text(ui->levelFinalStatusLabel), "AMAZING !");
    EXPECT_TRUE(NextLevelButton()->interactable);
    EXPECT_EQ(GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_1or2, 1);
    EXPECT_TRUE(gm->isResultImproved) << "a first finish";
    EXPECT_TRUE(Shown(ui->BestScoreImage));
    const int levelPoints = gm->levelPointsAmount, total = gm->totalPointsAmount;
    ASSERT_EQ(levelPoints, 65);
    ASSERT_GE(total, levelPoints);
    // At 100 points a second, half a second gives about 50 of the 65 points: far enough to be past
    // 40, yet not finished. The total label then shows the total less those points.
    Seconds(0.5f);
    const int counted = std::stoi(Text(ui->levelPointsNr_Label));
    EXPECT_GT(counted, 40);
    EXPECT_LT(counted, levelPoints);
    EXPECT_EQ(Text(ui->totalPointsNr_Label), std::to_string(total - counted)) << "the total runs down meanwhile";
    EXPECT_EQ(Text(ui->levelPointsText_Label), "points now:");
    EXPECT_FALSE(Playing("FX UI - Game - Win 1"));
    Seconds(1.8f);
    EXPECT_TRUE(Playing("FX UI - Game - Win 1")) << "2.2 s after the panel opened";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // 65 points need 0.65 s, so this wait alone would cover the whole count. Afterwards the total
    // label is back at its full value.
    Seconds(levelPoints / 100.0f);
    EXPECT_FALSE(ui->incrementPointsMode);
    EXPECT_EQ(Text(ui->levelPointsNr_Label), std::to_string(levelPoints));
    EXPECT_EQ(Text(ui->totalPointsNr_Label), std::to_string(total));
    EXPECT_TRUE(Shown(ui->awardImage1) && Shown(ui->awardImage2) && !Shown(ui->awardImage3));
    Shot("result");
}

struct AwardsCase {
    int awards;
    const char* headline;
    const char* word;
    const char* sound;
    float soundDelay;
};

// The base already brings the gtest fixture, so only the parameter interface is added here. It
// supplies GetParam.
class AwardsWordsTest : public ResultPanelTest, public ::testing::WithParamInterface<AwardsCase> {};

TEST_P(AwardsWordsTest, EachAwardCountHasItsWordsAndSound)
{
    const AwardsCase& c = GetParam();
    Start(7);
    // Read before Finish, because the row without awards must leave this total as it was.
    const int totalBefore = gm->GetTotalGameplayPointsAmount();
    Finish(c.awards);
    EXPECT_EQ(Text(ui->levelFinalNumberLabel), c.headline);
    EXPECT_EQ(Text(ui->levelFinalStatusLabel), c.word);
    EXPECT_EQ(NextLevelButton()->interactable, c.awards > 0);
    // The sound is bracketed by a tenth of a second on each side: for a delay of 2.2 s it must be
    // silent at 2.1 s and playing at 2.3 s.
    Seconds(c.soundDelay - 0.1f);
    EXPECT_FALSE(Playing(c.sound));
    Seconds(0.2f);
    EXPECT_TRUE(Playing(c.sound));
    if (c.awards == 0) {
        EXPECT_EQ(Text(ui->levelPointsNr_Label), "0") << "at once";
        EXPECT_EQ(Text(ui->totalPointsNr_Label), std::to_string(totalBefore)) << "unchanged";
    }
}

INSTANTIATE_TEST_SUITE_P(Awards, AwardsWordsTest,
                         ::testing::Values(AwardsCase{0, "Try Again!", "Collect Stars", "FX UI - Game - Level Not Completed", 1.0f},
                                           AwardsCase{1, "MISSION   7   COMPLETED!", "GREAT !", "FX UI - Game - Win 1", 1.5f},
                                           AwardsCase{2, "MISSION   7   COMPLETED!", "AMAZING !", "FX UI - Game - Win 1", 2.2f},
                                           AwardsCase{3, "MISSION   7   COMPLETED!", "EXCELLENT !", "FX UI - Game - Win 2", 2.6f}));

// A level played while locked (started directly) adds nothing to the total, which the count must not take below zero.
TEST_F(ResultPanelTest, ALevelPlayedWhileLockedNeverCountsTheTotalBelowZero)
{
    Start(2);
    // The array counts from 0, so index 1 is level 2.
    ASSERT_EQ(gm->levelsStatusArray[1], 0) << "locked on a fresh save";
    Finish(3);
    // Without more level points than total points the case would prove nothing: with a total of 0
    // and 40 points counted, plain subtraction would show -40.
    ASSERT_GT(gm->levelPointsAmount, gm->totalPointsAmount);
    // The label is read on each frame, since a dip below zero in the middle would be gone by the
    // end. The limit of 120 frames keeps a count that does not stop from hanging the test.
    for (int frame = 0; frame < 120 && ui->incrementPointsMode; ++frame) {
        runtime->Frame();
        EXPECT_GE(std::stoi(Text(ui->totalPointsNr_Label)), 0) << "frame " << frame;
    }
    EXPECT_EQ(Text(ui->totalPointsNr_Label), std::to_string(gm->totalPointsAmount));
}

TEST_F(ResultPanelTest, TheLastLevelHasNoNextLevel)
{
    Start(100);
    Finish(3);
    EXPECT_FALSE(NextLevelButton()->interactable);
    // Three awards leave this counter alone; the first test shows two awards raising it to 1.
    EXPECT_EQ(GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_1or2, 0);
}

TEST_F(ResultPanelTest, HudFollowsTheVehicle)
{
    Start(5);
    EXPECT_EQ(Text(ui->textAwardScoreLabel), "0");
    // Taking away the player's own amount leaves exactly 0, whatever the level started with.
    player->UpdateAmountOfWeaponBullets(weaponTypeEnum::Weapon_A, -player->bulletsAmountWeapon_A);
    EXPECT_EQ(Text(ui->textBulletsAmountLabel), "0");
    EXPECT_EQ(ui->textBulletsAmountLabel->color.g, 0.0f) << "red at 0";
    // Every red signal also shows a shape: the ammunition count, the fire field, the readiness light.
    ASSERT_TRUE(player->buttonActiveFieldImage);
    ASSERT_TRUE(player->weaponReadinessIndicator);
    std::vector<engine::GameObject*> marks;
    for (engine::GameObject* signal : {&ui->textBulletsAmountLabel->GetGameObject(),
                                       &player->buttonActiveFieldImage->GetGameObject(),
                                       player->weaponReadinessIndicator.Get()}) {
        engine::Transform* mark = signal->GetTransform().Find("Empty Mark");
        ASSERT_TRUE(mark) << signal->name;
        marks.push_back(&mark->GetGameObject());
    }
    // A counter equal to the delay would normally mean a full reload bar, so the empty bar below
    // can only come from the missing bullets.
    player->fireCounter = player->fireDelay;
    Seconds(0.2f);
    for (engine::GameObject* mark : marks)
        EXPECT_TRUE(mark->GetActiveSelf()) << "a shape besides the colour: " << mark->GetParent()->name;
    auto* reload = runtime->Find("Reload Bar", true)->GetTransform().Find("Fill")->GetGameObject().GetComponent<engine::Image>();
    EXPECT_EQ(reload->fillAmount, 0.0f) << "no bullets, no reload, whatever the counter says";
    EXPECT_EQ(player->buttonActiveFieldImage->color.g, 0.0f) << "the fire field turns red";
    // The same full counter, now with five bullets: the marks go, the bar fills and the field
    // turns white.
    player->UpdateAmountOfWeaponBullets(weaponTypeEnum::Weapon_A, 5);
    player->fireCounter = player->fireDelay;
    Seconds(0.2f);
    for (engine::GameObject* mark : marks) EXPECT_FALSE(mark->GetActiveSelf());
    EXPECT_GT(reload->fillAmount, 0.9f);
    EXPECT_EQ(player->buttonActiveFieldImage->color.g, 1.0f) << "and white again";
    player->SelectNextWeaponType();
    engine::Transform* icon = ui->buttonWeaponChange->GetTransform().Find("Image Weapon Type Icon");
    EXPECT_EQ(icon->GetGameObject().GetComponent<engine::Image>()->sprite.path,
              "Art/_Mandatory Elements/_Canvas_UI/_UI_Buttons/_icon_weapon_B");
    Shot("hud");
}

TEST_F(ResultPanelTest, FloatingTextsComeFromASmallPoolAndAFullPoolDropsTheText)
{
    Start(5);
    auto* texts = runtime->FindObjectOfType<CanvasCameraScript>(true);
    ASSERT_TRUE(texts);
    const size_t pool = texts->pointsContainerArray.size();
    ASSERT_GE(pool, 2u);
    // The loop runs to pool inclusive and so asks for one text more than there are containers.
    // With a pool of 4, "+0" to "+3" are shown and "+4" is dropped; the first container still
    // reading "+0" proves that no text on show is overwritten.
    for (size_t i = 0; i <= pool; ++i) texts->DisplayTemporatyTextInUI(&player->GetGameObject(), "+" + std::to_string(i), 15);
    size_t shown = 0;
    for (const auto& container : texts->pointsContainerArray) shown += Shown(container);
    EXPECT_EQ(shown, pool);
    auto* first = texts->pointsContainerArray[0]->GetComponentInChildren<engine::TextLabel>();
    EXPECT_EQ(first->text, "+0");
    EXPECT_EQ(first->fontSize, 15);
    EXPECT_TRUE(Playing("FX Points - Collected"));
    // After 2.1 s the containers are hidden again and free for new texts.
    Seconds(2.1f);
    for (const auto& container : texts->pointsContainerArray) EXPECT_FALSE(Shown(container));
}

} // namespace
