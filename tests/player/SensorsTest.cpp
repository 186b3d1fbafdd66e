/*
 * Checks the parts that react to the way ahead: the direction indicator, the turret and hull, the
 * reverse sensor and the voice zone. Each test starts from a vehicle that has been built, run for
 * a frame and turned by FaceAlongX. It then steers, places a wall or changes a part directly, and
 * reads scale, rotation or active state after a known time. Values that move in steps per frame
 * are checked with room for one step.
 */
#include "PlayerFixture.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Mathf.h"
#include "player/PlayerDirectionIndicatorScript.h"
#include "player/PlayerReverseScript.h"
#include "player/PlayerVoiceScript.h"

namespace {

class SensorsTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        Build();
        Frames(1);
        FaceAlongX();
    }
    float IndicatorLength() const
    {
        return Child("Player Down Container/Player Direction Indicator")->GetTransform().GetLocalScale().x;
    }
    float Rotation(const char* part) const { return Child(part)->GetTransform().GetRotation(); }
};

TEST_F(SensorsTest, TheDirectionIndicatorShrinksAgainstAWallAndGrowsInTheOpen)
{
    RunFor(1.0);
    EXPECT_GT(IndicatorLength(), 2.0f);
    // The indicator grows by 2 units per second until it is past 2, so it can end at most one
    // frame's step above. The small extra term covers rounding.
    EXPECT_LE(IndicatorLength(), 2.0f + 2.0f / 60.0f + 1e-5f);
    EXPECT_FLOAT_EQ(Child("Player Down Container/Player Direction Indicator")->GetTransform().GetLocalScale().y, 1.5f);

    // Pressed against a wall.
    engine::GameObject* wall = AddBlock("Container Wall 1", {1.5f, 0.0f}, {1.04f, 4.0f});
    Steer({1, 0});
    RunFor(1.5);
    Release();
    EXPECT_LT(IndicatorLength(), 0.2f);
    // Shrinking mirrors this: it stops once the length is below 0.2, at most one step further
    // down.
    EXPECT_GE(IndicatorLength(), 0.2f - 2.0f / 60.0f - 1e-5f);

    runtime->Destroy(wall);
    Frames(2);
    // The reference length is taken after the wall has gone. Half a second of growth at 2 per
    // second then adds 1.
    float released = IndicatorLength();
    RunFor(0.5);
    EXPECT_NEAR(IndicatorLength(), released + 1.0f, 0.05f);
}

TEST_F(SensorsTest, TheTurretLeadsAndTheHullFollowsThreeTimesSlower)
{
    Steer({0, 1});
    Frames(6);
    float turret = Rotation("Player Top Container");
    float hull = Rotation("Player Down Container");
    // The factor is 2.5 rather than 3 because the ratio is measured over a few frames and needn't
    // be exact.
    EXPECT_GT(turret, 2.5f * hull);
    EXPECT_FLOAT_EQ(Rotation("Player Shadows/Player Top Shadow"), turret);
    EXPECT_FLOAT_EQ(Rotation("Player Shadows/Player Down Shadow"), hull);
    // The target sits one unit from the hull's centre in the steering direction, at once and
    // without waiting for the hull to turn.
    EXPECT_EQ(engine::Vector2(Child("Player Target")->GetTransform().GetPosition()),
              engine::Vector2(Child("Player Down Container")->GetTransform().GetPosition()) + engine::Vector2(0, 1));
    RunFor(6.0);
    EXPECT_NEAR(Rotation("Player Top Container"), 90.0f, 0.01f);
    EXPECT_NEAR(Rotation("Player Down Container"), 90.0f, 1.0f);
}

TEST_F(SensorsTest, SteeringBackwardsDrivesInReverseWithTheRearAhead)
{
    auto* reverse = Child("Player Target/Player Reverse Sensor")->GetComponent<PlayerReverseScript>();
    Steer({-1, 0});
    engine::Vector2 start = Position();
    RunFor(1.0);
    EXPECT_TRUE(reverse->isReverseDrive);
    EXPECT_EQ(Child("Player Down Container")->GetComponent<engine::Animator>()->GetCurrentStateName(),
              "Player_Go_Revert_Animation");
    EXPECT_NEAR(Position().x - start.x, -4.0f, 0.2f);
    // The rear faces the way it drives: the hull, and the turret after a first twitch
    // before the sensor noticed, point along +x.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, Rotation("Player Down Container")), 0.0f, 3.0f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, Rotation("Player Top Container")), 0.0f, 10.0f);

    Steer({1, 0});
    RunFor(0.2);
    EXPECT_FALSE(reverse->isReverseDrive);
}

TEST_F(SensorsTest, TheVoiceZoneHidesItselfAfterOneSecondAndFacesTheWayAheadWhenShown)
{
    auto* zone = runtime->FindObjectOfType<PlayerVoiceScript>(true);
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->isVoiceEnabled);
    RunFor(0.95);
    EXPECT_TRUE(zone->GetGameObject().GetActiveSelf());
    RunFor(0.1);
    EXPECT_FALSE(zone->GetGameObject().GetActiveSelf());
    EXPECT_FALSE(zone->isVoiceEnabled);

    // The hull turns while the zone is hidden, and no frame passes between showing the zone and
    // the checks. Position, rotation and flag must therefore be set by the activation itself.
    Child("Player Down Container")->GetTransform().SetRotation(90.0f);
    zone->GetGameObject().SetActive(true);
    EXPECT_TRUE(zone->isVoiceEnabled);
    EXPECT_EQ(engine::Vector2(zone->GetTransform().GetPosition()), Position());
    EXPECT_NEAR(zone->GetTransform().GetRotation(), 90.0f, 1e-3f);
}

TEST_F(SensorsTest, TheVoiceZonesStampSurvivesTheSweepOfLeftovers)
{
    auto* zone = runtime->FindObjectOfType<PlayerVoiceScript>(true);
    // These references turn false when their object is destroyed, so they can be tested after the
    // sweep, where a raw pointer could not.
    engine::Ref<engine::GameObject> stamp(zone->GetDirectionStamp());
    engine::Ref<engine::GameObject> leftover(runtime->CreateGameObject());
    // Setting the counter this far brings the sweep on within two frames, without a minute of
    // waiting.
    gameManager->cleanerCounter = 60.5f;
    Frames(2);
    EXPECT_FALSE(leftover);
    EXPECT_TRUE(stamp);
}

} // namespace
