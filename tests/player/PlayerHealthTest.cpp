/*
 * Changes the vehicle's energy and health through coroutines and touching colliders, then checks
 * the values, the logged sounds, the smoke and the dead sequence. A change runs as a coroutine on
 * a pickup object or on the player, so its effect shows after frames have run, not at the call.
 * Waits count game time on the virtual clock, which lets a test look just before and just after a
 * delay ends. Health that reaches 0 here leads to the dead mode and, about six seconds later, to
 * game over.
 */
#include "PlayerFixture.h"
#include "input/CameraControllerScript.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CircleCollider2D.h"

namespace {

class PlayerHealthTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        Build();
        Frames(1);
    }
    // Starts a change the way a pickup does: on a component of its own.
    void StartOnPickup(engine::Routine routine)
    {
        // Created on first use and kept, so later changes in the same test run on the same object.
        if (!pickup) pickup = runtime->CreateGameObject("Health Pickup")->AddComponent<Pickup>();
        pickup->StartCoroutine(std::move(routine));
    }
    // Has no behaviour of its own; it exists to own the coroutines.
    struct Pickup : engine::Component {};
    Pickup* pickup = nullptr;
};

TEST_F(PlayerHealthTest, EnergyGainsApplyAFrameLaterAndStopAtOneHundred)
{
    player->playerEnergy = 95.0f;
    StartOnPickup(player->AddPlayerEnergy(15.0f, 0.0f));
    // Even with a delay of 0 the value is untouched until a frame runs.
    EXPECT_FLOAT_EQ(player->playerEnergy, 95.0f);
    Frames(1);
    // 95 + 15 would be 110, so the cap at 100 applies.
    EXPECT_FLOAT_EQ(player->playerEnergy, 100.0f);
    Frames(1);
    EXPECT_EQ(SoundsPlayed("FX Bar Filling - Energy"), 1u);
}

TEST_F(PlayerHealthTest, HealthChangesWaitTheirDelayInGameTimeAndStayWithinBounds)
{
    player->playerHealth = 30.0f;
    StartOnPickup(player->ModifyPlayerHealthByGivenValue(100.0f, 0.5f));
    // 0.45 s is just short of the 0.5 s delay. The 60 frozen frames below would be a full second
    // at normal speed, yet must not use up the rest; the last 0.1 s brings the game time to 0.55
    // s.
    RunFor(0.45);
    EXPECT_FLOAT_EQ(player->playerHealth, 30.0f);
    // A frozen game holds the change.
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(player->playerHealth, 30.0f);
    engine::Time::SetTimeScale(1.0f);
    RunFor(0.1);
    // 30 + 100 is held at 100.
    EXPECT_FLOAT_EQ(player->playerHealth, 100.0f);
    Frames(1);
    EXPECT_EQ(SoundsPlayed("FX Bar Filling - Health"), 1u);
}

TEST_F(PlayerHealthTest, LowHealthShowsTheSmokeAndAHealingHidesIt)
{
    auto* smoke = Child("Player Smoke");
    // 25 - 10 gives 15 and shows the smoke, 15 + 10 gives 25 and hides it, so the limit lies
    // between those two values.
    player->playerHealth = 25.0f;
    StartOnPickup(player->ModifyPlayerHealthByGivenValue(-10.0f, 0.0f));
    Frames(1);
    EXPECT_FLOAT_EQ(player->playerHealth, 15.0f);
    EXPECT_TRUE(smoke->GetActiveSelf());
    EXPECT_EQ(SoundsPlayed("FX Player - Hit"), 1u);
    StartOnPickup(player->ModifyPlayerHealthByGivenValue(10.0f, 0.0f));
    Frames(1);
    EXPECT_FLOAT_EQ(player->playerHealth, 25.0f);
    EXPECT_FALSE(smoke->GetActiveSelf());
}

// Three blasts and a bullet that touch the vehicle in the same step: four separate
// changes, each 0.1 s after its contact.
TEST_F(PlayerHealthTest, FourHitsInOneFrameEachTakeTheirOwnAmount)
{
    const char* blasts[] = {"Explosion Object Energy(Clone)", "Explosion Bullet Enemy A(Clone)", "Explosion Object Enemy(Clone)",
        "Bullet A(Clone)"};
    // The objects get a name and a collider but no script, so the name is what tells the vehicle
    // how much to take.
    for (const char* name : blasts) {
        auto* blast = runtime->CreateGameObject(name);
        blast->GetTransform().SetPosition(Position());
        blast->AddComponent<engine::CircleCollider2D>()->radius = 1.5f;
    }
    double hitTime = -1.0;
    // Stops at the first frame that changes the health. The limits on game time and frames keep a
    // missing hit from looping forever; hitTime then stays -1 and fails the lower bound below.
    for (int frame = 0; hitTime < 0.0 && engine::Time::GameTime() < 1.0 && frame < 120; ++frame) {
        Frames(1);
        if (player->playerHealth == 100.0f) continue;
        hitTime = engine::Time::GameTime();
    }
    // All four land together, 0.1 s after the step that touched.
    EXPECT_FLOAT_EQ(player->playerHealth, 100.0f - 20.0f - 10.0f - 20.0f - 30.0f);
    EXPECT_GE(hitTime, 0.1);
    // The delay, two frames at 60 per second and 0.02 s of slack give about 0.153 s. The time
    // counts from the start of the game, so it includes the frame run in SetUp.
    EXPECT_LE(hitTime, 0.1 + 2.0 / 60.0 + 0.02);
    EXPECT_EQ(SoundsPlayed("FX Player - Hit"), 4u);
}

// The vehicle drives off a blast and back onto it while the blast lasts: one hit only.
TEST_F(PlayerHealthTest, ABlastTouchedAgainHurtsOnlyOnce)
{
    const char* blasts[] = {"Explosion Bullet Enemy A Blast", "Explosion Object Enemy Blast"};
    const float damage[] = {10.0f, 20.0f};
    for (int i = 0; i < 2; ++i) {
        // Each blast starts from full health, so the expected values are 90 and 80; if each of the
        // three touches counted they would be 70 and 40.
        player->playerHealth = 100.0f;
        auto* blast = runtime->CreateGameObject(blasts[i]);
        blast->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
        for (int touch = 0; touch < 3; ++touch) {
            blast->GetTransform().SetPosition(Position());
            // Longer than the 0.1 s between a contact and its damage, so a second hit would have
            // time to show.
            RunFor(0.2);
            blast->GetTransform().SetPosition({Position().x + 10.0f, Position().y});
            RunFor(0.2);
        }
        EXPECT_FLOAT_EQ(player->playerHealth, 100.0f - damage[i]) << blasts[i];
        // The first blast goes before the second is placed, so their damage can't mix.
        runtime->Destroy(blast);
        Frames(1);
    }
}

TEST_F(PlayerHealthTest, EmptyHealthStartsTheDeadSequenceAndGameOverFollowsSixSecondsLater)
{
    // The fixture builds no camera, and this test needs one to see that following stops at game
    // over and not earlier.
    auto* camera = runtime->CreateGameObject("Main Camera")->AddComponent<CameraControllerScript>();
    Frames(1);
    player->playerHealth = 10.0f;
    StartOnPickup(player->ModifyPlayerHealthByGivenValue(-10.0f, 0.0f));
    Frames(1);
    EXPECT_FLOAT_EQ(player->playerHealth, 0.0f);
    EXPECT_EQ(player->playerMode, playerModeEnum::Dead);
    EXPECT_EQ(player->GetDeadStatus(), playerDeadStatusEnum::PlayPlayerDeadAnimationTime);
    EXPECT_FALSE(player->canPlayerMove);
    EXPECT_FALSE(Child("Player Shadows")->GetActiveSelf());
    EXPECT_FALSE(Child("Player Down Container/Player Direction Indicator")->GetActiveSelf());
    EXPECT_FALSE(Child("Player Top Container/Weapon Readiness Container")->GetActiveSelf());
    EXPECT_FALSE(Child("Player Down Container/Player Front")->GetActiveSelf());
    EXPECT_FALSE(Child("Player Down Container/Player_Sprites")->GetComponent<engine::BoxCollider2D>()->GetEnabled());
    EXPECT_FALSE(Child("Player Down Container/Player Touch Point")->GetComponent<engine::BoxCollider2D>()->GetEnabled());
    EXPECT_TRUE(Child("Player Smoke")->GetActiveSelf());
    EXPECT_EQ(Child("Player Smoke")->GetTransform().GetLocalScale(), engine::Vector3::One());
    // The animators are checked one frame after the death, when they have entered their dead
    // states.
    Frames(1);
    EXPECT_EQ(Child("Player Down Container")->GetComponent<engine::Animator>()->GetCurrentStateName(),
              "PlayerDown_Dead_Animation");
    EXPECT_EQ(Child("Player Top Container")->GetComponent<engine::Animator>()->GetCurrentStateName(),
              "PlayerTop_Dead_Animation");

    // The joystick no longer moves or turns the wreck.
    engine::Vector2 wreck = Position();
    float hull = Child("Player Down Container")->GetTransform().GetRotation();
    Steer({1, 0}, true);
    RunFor(2.0);
    EXPECT_EQ(Position(), wreck);
    EXPECT_FLOAT_EQ(Child("Player Down Container")->GetTransform().GetRotation(), hull);

    // One frame, 2.0 s and 3.8 s since the death make about 5.8 s, still in play; the 0.3 s below
    // passes the six-second mark.
    RunFor(3.8);
    EXPECT_EQ(gameManager->gameStatus, gameStatusEnum::Play);
    EXPECT_TRUE(camera->updateCamera);
    RunFor(0.3);
    EXPECT_EQ(gameManager->gameStatus, gameStatusEnum::GameOver);
    EXPECT_EQ(player->GetDeadStatus(), playerDeadStatusEnum::Done);
    EXPECT_FALSE(camera->updateCamera);

    // A second call changes nothing.
    player->StartDeadMode();
    EXPECT_EQ(player->GetDeadStatus(), playerDeadStatusEnum::Done);
}

TEST_F(PlayerHealthTest, HealthReachingExactlyZeroCountsAsEmpty)
{
    player->playerHealth = 30.0f;
    // Runs on the player itself instead of a pickup, and 30 - 30 lands on 0 without going below
    // it.
    player->StartCoroutine(player->ModifyPlayerHealthByGivenValue(-30.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(player->playerMode, playerModeEnum::Dead);
}

} // namespace
