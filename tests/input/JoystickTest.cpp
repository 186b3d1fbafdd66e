/*
 * Checks how a finger's offset from the joystick's centre becomes a direction, a command to the
 * vehicle and a request to run, and how the joystick shares the screen with the fire field, the
 * mouse and a moving camera. Tests built on the fixture press, move and lift fingers at screen
 * points and read the joystick's public fields after a frame or more; one test calls the offset
 * arithmetic directly for its exact limits. A gesture steers only from its second frame, so tests
 * that need a direction start with Steer, which runs both frames.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "input/JoystickSteering.h"

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Absorbs the rounding of turning a world offset into a screen point and back.
constexpr float NEAR = 1e-4f;

class JoystickTest : public ControlsFixture {
protected:
    JoystickTest()
    {
        camera = AddCamera();
        AddControls();
        Frames(1);
    }
    // Holds a finger on the joystick at an offset (world units) from its centre for two
    // frames: the first takes its bearings, the second steers.
    void Steer(int finger, Vector2 offset)
    {
        Press(finger, FromJoystickCentre(offset));
        Frames(2);
    }
    void ExpectDirection(Vector2 expected)
    {
        EXPECT_NEAR(joystick->directionVector.x, expected.x, NEAR);
        EXPECT_NEAR(joystick->directionVector.y, expected.y, NEAR);
    }
    // In screen pixels, while directionVector is in world units and at most one long.
    Vector2 KnobPosition() const { return Named("Image Joystick Touch").GetTransform().GetPosition().XY(); }

    engine::GameObject* camera;
};

TEST_F(JoystickTest, GestureTakesItsBearingsThenSteersThenReleases)
{
    // Taken before the press, as the resting point to which the knob must return on release.
    Vector2 centre = CentreOf("Joystick Place");
    Press(0, FromJoystickCentre({0.5f, 0.0f}));
    Frames(1);
    EXPECT_TRUE(joystick->isJoystickMode);
    EXPECT_FALSE(joystick->isTouched) << "the vehicle moves from the gesture's second frame";

    Frames(1);
    EXPECT_TRUE(joystick->isTouched);
    EXPECT_TRUE(joystick->giveCommandToPlayer);
    // An offset shorter than one unit is passed on unscaled, so half of the 96 pixels of travel
    // puts the knob 48 pixels right of the centre.
    ExpectDirection({0.5f, 0.0f});
    // Knob travel is a twentieth of the screen width.
    EXPECT_NEAR(KnobPosition().x, centre.x + 0.5f * 96.0f, 1e-3f);

    Lift(0, FromJoystickCentre({0.5f, 0.0f}));
    Frames(1);
    EXPECT_FALSE(joystick->isTouched);
    EXPECT_FALSE(joystick->isJoystickMode);
    EXPECT_FALSE(joystick->_isRequestingRunning);
    EXPECT_EQ(KnobPosition(), centre);
}

struct OffsetCase {
    Vector2 offset;
    bool giveCommand;
    Vector2 direction;
    bool running;
};

class JoystickOffsetTest : public JoystickTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(JoystickOffsetTest, FingerOffsetGivesDirectionAndRunning)
{
    const OffsetCase& c = GetParam();
    Steer(0, c.offset);
    EXPECT_EQ(joystick->giveCommandToPlayer, c.giveCommand);
    ExpectDirection(c.direction);
    EXPECT_EQ(joystick->_isRequestingRunning, c.running);
}

// Dead zone and running range are judged per axis, not by length: {0.15, 0.15} is 0.21 long yet
// gives no command, as neither axis passes 0.2, and {1.2, 1.2} is 1.70 long yet does not run, as
// neither axis passes 1.3. The direction is shortened to length one only when longer: {-1.2, 1.6}
// has length 2 and becomes {-0.6, 0.8}, while {0.25, 0} stays as it is.
INSTANTIATE_TEST_SUITE_P(Offsets, JoystickOffsetTest,
                         ::testing::Values(OffsetCase{{0.15f, 0.15f}, false, {0.0f, 0.0f}, false},
                                           OffsetCase{{0.25f, 0.0f}, true, {0.25f, 0.0f}, false},
                                           OffsetCase{{0.0f, -0.6f}, true, {0.0f, -0.6f}, false},
                                           OffsetCase{{1.4f, 0.0f}, true, {1.0f, 0.0f}, true},
                                           OffsetCase{{-1.2f, 1.6f}, true, {-0.6f, 0.8f}, true},
                                           OffsetCase{{1.2f, 1.2f}, true, {0.7071f, 0.7071f}, false}));

// The boundaries themselves, where the screen-to-world arithmetic could not hit them exactly.
TEST(JoystickSteeringTest, DeadZoneAndRunningRangeBoundaries)
{
    struct Row {
        Vector2 offset;
        bool giveCommand;
        bool running;
    };
    // Both limits belong to the lower side: exactly 0.2 is still dead zone and exactly 1.3 is
    // still walking, with either sign. The last row has both axes on the limit, which does not add
    // up to running.
    const Row rows[] = {
        {{0.2f, 0.2f}, false, false},     {{-0.2f, 0.2f}, false, false},  {{0.2001f, 0.0f}, true, false},
        {{0.0f, -0.2001f}, true, false},  {{1.3f, 0.0f}, true, false},    {{0.0f, -1.3f}, true, false},
        {{1.3001f, 0.0f}, true, true},    {{0.0f, -1.3001f}, true, true}, {{1.3f, 1.3f}, true, false},
    };
    for (const Row& r : rows) {
        JoystickSteering s = JoystickSteering::FromOffset(r.offset, 0.2f, 1.3f);
        EXPECT_EQ(s.giveCommand, r.giveCommand) << r.offset.x << ", " << r.offset.y;
        EXPECT_EQ(s.running, r.running) << r.offset.x << ", " << r.offset.y;
        // The slack is for rounding when a long offset is scaled down to length one.
        EXPECT_LE(s.direction.Magnitude(), 1.0f + 1e-6f);
    }
}

TEST_F(JoystickTest, SteeringStaysRequestedWhileTheFingerRestsInTheDeadZone)
{
    Steer(0, {1.5f, 0.0f});
    ASSERT_TRUE(joystick->_isRequestingRunning);
    Move(0, FromJoystickCentre({0.1f, 0.0f}));
    Frames(1);
    EXPECT_FALSE(joystick->giveCommandToPlayer);
    EXPECT_EQ(joystick->directionVector, Vector2{});
    // The dead zone clears the command and the direction but leaves the running request from the
    // earlier 1.5 offset standing, so code that reads this flag must not take it as proof of a
    // current command.
    EXPECT_TRUE(joystick->_isRequestingRunning);
}

TEST_F(JoystickTest, FingerInTheRightPartOfTheScreenFreezesTheDirection)
{
    Steer(0, {0.5f, 0.5f});
    // Still on the joystick field, but beyond a third of the screen width (640 pixels).
    Move(0, {700.0f, CentreOf("Joystick Place").y});
    // At x = 700 the finger is past the 640 pixel limit: the touch stays alive, but the direction
    // keeps the value from the last frame inside it.
    Frames(2);
    EXPECT_TRUE(joystick->isTouched);
    ExpectDirection({0.5f, 0.5f});
}

TEST_F(JoystickTest, CameraMovementDoesNotPullTheDirection)
{
    Steer(0, {0.5f, 0.0f});
    // The camera follows the vehicle; the finger stays on the same screen point.
    for (int i = 0; i < 30; ++i) {
        // The camera moves 3 units in all, yet the direction is off by only the last 0.1, giving
        // 0.6, because the centre catches up once per frame. With the camera at rest, one more
        // frame brings back 0.5. An error that added up would show as 3.5 units, cut to length
        // one.
        camera->GetTransform().Translate({0.1f, 0.0f});
        Frames(1);
    }
    // One frame's movement is corrected only after the direction was taken.
    ExpectDirection({0.6f, 0.0f});
    Frames(1);
    ExpectDirection({0.5f, 0.0f});
}

TEST_F(JoystickTest, MouseOnTheJoystickSteersAsOneTouch)
{
    Steer(Touch::MOUSE_FINGER_ID, {-0.5f, 0.0f});
    EXPECT_TRUE(joystick->isTouched);
    ExpectDirection({-0.5f, 0.0f});
    EXPECT_EQ(joystick->joysticTouch.fingerId, Touch::MOUSE_FINGER_ID);
}

TEST_F(JoystickTest, FireFieldAloneReleasesTheJoystick)
{
    Steer(0, {0.5f, 0.0f});
    // The joystick is steered and let go first, so that the flags checked below have been set once
    // and must really have been cleared when the fire finger lands.
    Lift(0, FromJoystickCentre({0.5f, 0.0f}));
    Frames(1);
    Press(1, CentreOf("The Sprite"));
    Frames(2);
    EXPECT_TRUE(fireField->isButtonkBeingTouchedNow);
    EXPECT_FALSE(joystick->isTouched);
    EXPECT_FALSE(joystick->wasJoystickActiveInLastFrame);
    EXPECT_TRUE(joystick->wasButtonActiveInLastFrame);
    EXPECT_EQ(joystick->buttonTouch.fingerId, 1);
}

// Which finger landed first decides which touch index steers.
class TwoFingerTest : public JoystickTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoFingerTest, SteeringFollowsTheJoystickFingerAndTheFireFingerFires)
{
    bool fireFirst = GetParam();
    const int joystickFinger = fireFirst ? 1 : 0;
    const int fireFinger = fireFirst ? 0 : 1;
    Vector2 fire = CentreOf("The Sprite");
    // Steer runs two frames in either order, so the joystick finger is past its bearings before
    // the checks. With the fire finger down first, the joystick finger is the second touch and has
    // id 1.
    if (fireFirst) {
        Press(fireFinger, fire);
        Frames(1);
        Steer(joystickFinger, {0.5f, 0.0f});
    } else {
        Steer(joystickFinger, {0.5f, 0.0f});
        Press(fireFinger, fire);
        Frames(1);
    }
    EXPECT_TRUE(fireField->isButtonkBeingTouchedNow);
    EXPECT_EQ(joystick->joysticTouch.fingerId, joystickFinger);
    EXPECT_EQ(joystick->buttonTouch.fingerId, fireFinger);

    // Moving the fire finger does not steer; moving the joystick finger does.
    Move(fireFinger, fire + Vector2{-30.0f, 20.0f});
    // If the joystick followed the wrong touch, the direction would now change with the fire
    // finger.
    Frames(1);
    ExpectDirection({0.5f, 0.0f});
    Move(joystickFinger, FromJoystickCentre({0.0f, 0.8f}));
    Frames(1);
    EXPECT_TRUE(joystick->isTouched);
    ExpectDirection({0.0f, 0.8f});
}

// The function turns the flag into a readable suffix for the test's name.
INSTANTIATE_TEST_SUITE_P(BothOrders, TwoFingerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FireFirst" : "JoystickFirst"; });

class MenuSceneJoystickTest : public ControlsFixture {
protected:
    MenuSceneJoystickTest() : ControlsFixture("0")
    {
        AddCamera();
        AddControls();
        Frames(1);
    }
};

TEST_F(MenuSceneJoystickTest, JoystickDoesNothingInTheMenu)
{
    // An offset of 1.5 would request running in a level. Here the field still registers the
    // finger, so the flags below stay false because of the scene, not because the touch missed.
    Press(0, FromJoystickCentre({1.5f, 0.0f}));
    Frames(3);
    EXPECT_TRUE(joystickField->isJoystickBeingTouchedNow);
    EXPECT_FALSE(joystick->isJoystickMode);
    EXPECT_FALSE(joystick->isTouched);
    EXPECT_FALSE(joystick->_isRequestingRunning);
    // Not even the glow is touched: it keeps its template state.
    EXPECT_TRUE(Named("Joystick Energy Glow").GetActiveSelf());
}

} // namespace
