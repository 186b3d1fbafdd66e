/*
 * Drives the vehicle with joystick commands and checks speed, energy use, animation and
 * collisions. The first fixture measures distances at the default frame rate, after Build, one
 * frame and FaceAlongX. The second one repeats its tests at several frame rates, because a step
 * per frame grows as the rate falls and could carry the body into a wall. Its tests place their
 * blocks first and then call RunInto, which fills the energy and starts the run.
 */
#include <cmath>

#include "PlayerFixture.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerTouchPointScript.h"

namespace {

class PlayerMovementTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        Build();
        Frames(1);
        FaceAlongX();
    }
    std::string HullState() const
    {
        return Child("Player Down Container")->GetComponent<engine::Animator>()->GetCurrentStateName();
    }
    // Distance driven in the seconds, measured from the first frame of steering.
    float DriveFor(engine::Vector2 direction, double seconds, bool running = false)
    {
        // The command stays in force after the return, so callers can check the state of a vehicle
        // that is still driving. They have to release the joystick themselves.
        Steer(direction, running);
        engine::Vector2 start = Position();
        RunFor(seconds);
        // This is the straight line between start and end, not the length of the path, so it suits
        // drives in one direction.
        return (Position() - start).Magnitude();
    }
};

TEST_F(PlayerMovementTest, WalksAtFourUnitsPerSecondAndStandsStillWithoutCommand)
{
    EXPECT_NEAR(DriveFor({1, 0}, 1.0), 4.0f, 0.15f);
    EXPECT_TRUE(player->isPlayerMoving);
    EXPECT_FALSE(player->isPlayerEnergyConsumedByRunning);
    EXPECT_EQ(HullState(), "Player_Go_Animation");

    // A finger inside the dead zone, or none: the vehicle stops where it is.
    joystick->giveCommandToPlayer = false;
    // Two frames let the stop take effect before the resting position is recorded; otherwise the
    // last bit of movement would count as drift.
    Frames(2);
    engine::Vector2 stopped = Position();
    RunFor(0.5);
    EXPECT_NEAR((Position() - stopped).Magnitude(), 0.0f, 1e-4f);
    EXPECT_FALSE(player->isPlayerMoving);
    EXPECT_EQ(HullState(), "Player_Idle_1_Loop_Animation");
}

TEST_F(PlayerMovementTest, ShortDirectionsDriveSlowerAndMovementCanBeForbidden)
{
    // The length of the direction scales the speed: 0.25 of 4 units per second gives 1 unit in a
    // second.
    EXPECT_NEAR(DriveFor({0.25f, 0}, 1.0), 1.0f, 0.05f);
    player->canPlayerMove = false;
    Frames(1);
    EXPECT_NEAR(DriveFor({1, 0}, 0.5), 0.0f, 1e-4f);
    EXPECT_FALSE(player->isPlayerMoving);
}

// At the finish the vehicle turns inactive while the finger may still steer.
TEST_F(PlayerMovementTest, AnInactiveVehicleStopsAtOnce)
{
    DriveFor({1, 0}, 0.5);
    player->playerMode = playerModeEnum::Inactive;
    Frames(2);
    engine::Vector2 stopped = Position();
    RunFor(1.0);
    EXPECT_NEAR((Position() - stopped).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(PlayerMovementTest, RunningSpendsEnergyAtItsRate)
{
    player->playerEnergy = 50.0f;
    // Running covers 5 units per second, 10 in two seconds. The energy falls from 50 to 47, a rate
    // of 1.5 per second; the tolerance of 0.03 is just over the 0.025 spent in one frame at 60
    // frames per second.
    EXPECT_NEAR(DriveFor({0, 1}, 2.0, true), 10.0f, 0.2f);
    EXPECT_NEAR(player->playerEnergy, 47.0f, 0.03f);
    EXPECT_TRUE(player->isPlayerEnergyConsumedByRunning);
    EXPECT_FLOAT_EQ(player->playerSpeedLinear, 5.0f);
    EXPECT_EQ(HullState(), "Player_Go_Fast_Animation");
}

TEST_F(PlayerMovementTest, TheLastDropOfEnergyRunsOneFrameThenTheVehicleWalks)
{
    // One running frame costs about 0.025, more than the 0.01 left. The energy is therefore below
    // zero for one frame, still at speed 5, and the next frame sets it to 0 and chooses walking
    // speed.
    player->playerEnergy = 0.01f;
    Steer({1, 0}, true);
    Frames(1);
    EXPECT_LT(player->playerEnergy, 0.0f);
    EXPECT_FLOAT_EQ(player->playerSpeedLinear, 5.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(player->playerEnergy, 0.0f);
    EXPECT_FLOAT_EQ(player->playerSpeedLinear, 4.0f);
    EXPECT_FALSE(player->isPlayerEnergyConsumedByRunning);
    EXPECT_NEAR(DriveFor({1, 0}, 1.0, true), 4.0f, 0.15f);
}

TEST_F(PlayerMovementTest, MudHoldsTheVehicleToOneUnitPerSecondWithoutSpendingEnergy)
{
    player->playerEnergy = 50.0f;
    // The mud is 3 units wide and centred on the vehicle, so its edge is 1.5 units away. One
    // second at 1 unit per second ends inside it; the 1.5 s that follow are enough to get out and
    // run again.
    AddBlock("Mud 1", Position(), {3, 3}, true);
    Frames(4);
    EXPECT_TRUE(player->IsStuckedInMud());
    EXPECT_NEAR(DriveFor({1, 0}, 1.0, true), 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(player->playerEnergy, 50.0f);
    // Out of the mud the speed is chosen again at once.
    RunFor(1.5);
    EXPECT_FALSE(player->IsStuckedInMud());
    EXPECT_FLOAT_EQ(player->playerSpeedLinear, 5.0f);
    EXPECT_LT(player->playerEnergy, 50.0f);
}

TEST_F(PlayerMovementTest, TheDirectionIndicatorFadesInWhileDrivingAndOutWhileStanding)
{
    auto* indicator = Child("Player Down Container/Player Direction Indicator")->GetComponent<engine::SpriteRenderer>();
    DriveFor({1, 0}, 1.0);
    float moving = player->GetDirectionIndicatorOpacity();
    EXPECT_GT(moving, 0.5f);
    // The fade goes on until the opacity has passed 0.5, so it may overshoot by one frame's step,
    // at 1.6 per second.
    EXPECT_LE(moving, 0.5f + 1.6f / 60.0f + 1e-5f);
    EXPECT_FLOAT_EQ(indicator->color.a, moving);
    Release();
    RunFor(2.0);
    // Fading out is much slower: 0.1 in two seconds, or 0.05 per second.
    EXPECT_NEAR(player->GetDirectionIndicatorOpacity(), moving - 0.1f, 0.002f);
    EXPECT_FLOAT_EQ(indicator->color.r, 1.0f);
}

TEST_F(PlayerMovementTest, PushingShowsThePushAnimationAfterHalfASecondOfUnbrokenPushing)
{
    auto* touchPoint = Child("Player Down Container/Player Touch Point")->GetComponent<PlayerTouchPointScript>();
    // The flag is set by hand, so no movable object has to be placed and pushed.
    touchPoint->isPushingMovableObject = true;
    Steer({1, 0});
    RunFor(0.45);
    EXPECT_EQ(HullState(), "Player_Go_Animation");
    EXPECT_TRUE(Child("Player Down Container/Player Hand Left")->GetActiveSelf());
    RunFor(0.1);
    EXPECT_EQ(HullState(), "Player_Go_Push_Animation");
    // A single frame without steering has to restart the half second. If the time were kept, the
    // push animation would be back in the first frame of steering.
    Release();
    Frames(1);
    Steer({1, 0});
    Frames(1);
    EXPECT_EQ(HullState(), "Player_Go_Animation");
}

// Drives full speed into walls and corners: the vehicle's body (radius 0.37) never gets
// into a wall, whatever the frame rate.
class PlayerWallTest : public PlayerFixture, public ::testing::WithParamInterface<double> {
protected:
    // GetParam is static and gtest sets the parameter before it constructs the fixture, so the
    // frame rate can already be handed to the first base class here.
    PlayerWallTest() : PlayerFixture(GetParam()) {}
    static constexpr float RADIUS = 0.37f;
    static constexpr float TOLERANCE = 0.02f;

    void RunInto(engine::Vector2 direction)
    {
        Frames(1);
        // Three seconds of running cost about 4.5, so full energy keeps the vehicle at its top
        // speed for the whole test.
        player->playerEnergy = 100.0f;
        Steer(direction, true);
    }
};

TEST_P(PlayerWallTest, AWallStopsTheVehicle)
{
    Build();
    AddBlock("Container Wall 1", {3.0f, 0.0f}, {1.04f, 10.0f});
    RunInto({1, 0});
    // Half the wall's width is 0.52, so the centre may reach 3 - 0.52 - 0.37 = 2.11, or 2.13 with
    // the tolerance.
    float limit = 3.0f - 0.52f - RADIUS + TOLERANCE;
    float farthest = 0.0f;
    // Three seconds at any frame rate. The position is checked after every frame, because a body
    // that entered the wall and was pushed out again would look right at the end.
    for (int i = 0; i < static_cast<int>(3 * GetParam()); ++i) {
        Frames(1);
        farthest = std::max(farthest, Position().x);
        ASSERT_LE(Position().x, limit) << "frame " << i;
    }
    // Shows that the vehicle really came up to the wall; one that stopped early would also keep
    // the limit.
    EXPECT_GT(farthest, limit - 0.05f);
}

TEST_P(PlayerWallTest, ACornerOfAHouseAndAWallStopsTheVehicleOnBothAxes)
{
    Build();
    AddBlock("Container Wall 1", {3.0f, 0.0f}, {1.04f, 10.0f});
    AddBlock("House Mini 1", {0.0f, 3.0f}, {10.0f, 1.04f});
    RunInto({0.7071f, 0.7071f});
    float limit = 3.0f - 0.52f - RADIUS + TOLERANCE;
    for (int i = 0; i < static_cast<int>(3 * GetParam()); ++i) {
        Frames(1);
        ASSERT_LE(Position().x, limit) << "frame " << i;
        ASSERT_LE(Position().y, limit) << "frame " << i;
    }
    EXPECT_NEAR(Position().x, limit - TOLERANCE, 0.05f);
    EXPECT_NEAR(Position().y, limit - TOLERANCE, 0.05f);
}

TEST_P(PlayerWallTest, AThinWallAtFullSpeedCannotBeCrossed)
{
    Build();
    // At 10 frames per second a step at speed 5 is 0.5 units, five times the thickness of this
    // wall. Checking only the end position of a step could miss the wall entirely.
    AddBlock("Container Wall 1", {1.5f, 0.0f}, {0.1f, 10.0f});
    RunInto({1, 0});
    RunFor(3.0);
    EXPECT_LT(Position().x, 1.5f - 0.05f - RADIUS + TOLERANCE);
}

// A notch in a shore of shipped water tiles: the body touches two tiles at once and must
// stay out of both, driving straight into the notch or along either side.
TEST_P(PlayerWallTest, ShoreTilesHoldTheVehicleInANotch)
{
    Build();
    const engine::GameObject* water = engine::Resources::LoadTemplate("Prefabs/_Scene Elements/_Landscapes/A/Water Set/A Water Set");
    ASSERT_TRUE(water);
    // The tiles leave the cell around (2, 2) open, closed above by (2, 3) and to the right by (3,
    // 2).
    const engine::Vector2 tiles[] = {{2, 3}, {3, 3}, {4, 3}, {3, 2}, {4, 2}};
    for (engine::Vector2 t : tiles) runtime->Instantiate(*water, engine::Vector3{t.x, t.y, 0}, 0.0f);
    for (engine::Vector2 direction : {engine::Vector2{0.7071f, 0.7071f}, engine::Vector2{1, 0}, engine::Vector2{0, 1}}) {
        // The same vehicle is used for all three directions, so it has to go back to the open
        // ground before each run.
        vehicle->GetTransform().SetPosition({0.5f, 0.5f, 0});
        RunInto(direction);
        for (int i = 0; i < static_cast<int>(3 * GetParam()); ++i) {
            Frames(1);
            for (engine::Vector2 t : tiles) {
                // Distance from the body's centre to a unit square: an axis counts 0 while the
                // centre lies within the tile's side. At (2.1, 2) the tile (3, 2) gives dx = 0.4
                // and dy = 0, which is still at least 0.35.
                float dx = std::max(0.0f, std::abs(Position().x - t.x) - 0.5f);
                float dy = std::max(0.0f, std::abs(Position().y - t.y) - 0.5f);
                ASSERT_GE(std::hypot(dx, dy), RADIUS - TOLERANCE) << "frame " << i << " tile " << t.x << "," << t.y;
            }
        }
    }
}

// The cast drops the decimal point, since gtest accepts only letters, digits and underscores in
// these names: 10.0 becomes "10fps".
INSTANTIATE_TEST_SUITE_P(FrameRates, PlayerWallTest, ::testing::Values(10.0, 30.0, 60.0, 144.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "fps"; });

} // namespace
