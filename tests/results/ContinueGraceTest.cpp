// What the player sees after accepting the continue offer: the repaired health at once, then a
// short blinking spell in which hits do nothing, before play goes on as before.
#include <gtest/gtest.h>

#include "LevelSceneFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "ui/UI_EnergyBar.h"

namespace {

class ContinueGraceTest : public LevelSceneFixture {
protected:
    // The health argument is a signed change: -30 takes 100 down to 70. Two frames run before
    // returning, so a caller can read the result straight away.
    void Hit(float health)
    {
        player->StartCoroutine(player->ModifyPlayerHealthByGivenValue(health, 0.0f));
        Frames(2);
    }
    // ADD_FAILURE records the failure without leaving the function, so -1 is returned as a fill
    // that no real bar would show.
    float HealthBarFill() const
    {
        for (UI_EnergyBar* bar : runtime->FindObjectsOfType<UI_EnergyBar>())
            if (bar->currentWeaponType == progressBarTypeEnum::Health) return bar->GetFill();
        ADD_FAILURE() << "no health bar";
        return -1.0f;
    }
    float HullAlpha() const
    {
        return player->playerSpriteRef->GetComponentsInChildren<engine::SpriteRenderer>().front()->color.a;
    }
};

TEST_F(ContinueGraceTest, TheBarShowsTheRepairAtOnceAndHitsDoNothingForTwoSeconds)
{
    Start(5);
    Seconds(1.0f);
    ASSERT_GT(HealthBarFill(), 0.9f);
    const float solid = HullAlpha();
    // Taking 90 from full health leaves about a tenth of the bar, so the full bar checked later
    // must come from the repair.
    Hit(-90.0f);
    Seconds(2.0f);
    ASSERT_LT(HealthBarFill(), 0.2f);
    Hit(-500.0f);
    ASSERT_TRUE(Shown(ui->continueGameMenuPanel));
    Press("Button Video Bonus Z Continue Game");
    ads->CompleteShow("Android_Rewarded", engine::AdShowCompletion::Completed);
    Frames(3);
    EXPECT_FLOAT_EQ(player->playerHealth, 100.0f);
    EXPECT_FLOAT_EQ(HealthBarFill(), 1.0f) << "at once, while the reward page still holds the game";
    Press("Button Reward Info Confirm OK");
    ASSERT_EQ(engine::Time::TimeScale(), 1.0f);

    bool blinked = false;
    // Hit runs two frames, so 60 rounds make 120 frames, two seconds at 60 frames a second. The
    // alpha is sampled each round and the results are joined with "or", because a blinking hull
    // may be solid at a single sample.
    for (int frame = 0; frame < 60; ++frame) {
        Hit(-30.0f);
        blinked = blinked || HullAlpha() < solid;
    }
    EXPECT_FLOAT_EQ(player->playerHealth, 100.0f) << "the grace's hits do nothing";
    EXPECT_TRUE(blinked) << "the grace shows";
    Seconds(1.0f);
    EXPECT_FALSE(player->IsInGrace());
    EXPECT_FLOAT_EQ(HullAlpha(), solid) << "solid again";
    Hit(-30.0f);
    EXPECT_FLOAT_EQ(player->playerHealth, 70.0f) << "then hits count again";
}

} // namespace
