/*
 * Drives the on-screen joystick and the fire, weapon and pause requests from injected keys and
 * gamepad events. The tests inject a state, run a frame and then read the joystick's fields or the
 * request methods of the desktop script. An injected key, button or axis stays as it is until
 * another event changes it, so tests that go through several rows either release it or overwrite
 * it.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "ControlsFixture.h"
#include "input/CameraControllerScript.h"
#include "input/DesktopControlsScript.h"

using engine::Vector2;

namespace {

// All gamepad events share this id, so that sticks, triggers and buttons count as one pad.
constexpr int PAD = 7;

class DesktopControlsTest : public ControlsFixture {
protected:
    DesktopControlsTest()
    {
        AddCamera();
        AddControls();
        desktop = runtime->FindObjectOfType<DesktopControlsScript>();
        // Gives the scripts and the layout one frame before any input arrives.
        Frames(1);
    }
    void Keys(std::initializer_list<SDL_Scancode> keys, bool pressed)
    {
        for (SDL_Scancode k : keys) input.InjectKey(k, pressed);
    }
    // Takes SDL's raw axes, where y is positive downwards, while ExpectSteering takes y as
    // positive upwards.
    void Stick(Vector2 sdlAxes)
    {
        input.InjectGamepadAxis(PAD, SDL_CONTROLLER_AXIS_LEFTX, sdlAxes.x);
        input.InjectGamepadAxis(PAD, SDL_CONTROLLER_AXIS_LEFTY, sdlAxes.y);
    }
    void Trigger(float value) { input.InjectGamepadAxis(PAD, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, value); }
    void ExpectSteering(Vector2 direction, bool running)
    {
        EXPECT_TRUE(joystick->isTouched);
        EXPECT_TRUE(joystick->isJoystickMode);
        EXPECT_TRUE(joystick->giveCommandToPlayer);
        EXPECT_NEAR(joystick->directionVector.x, direction.x, 1e-4f);
        EXPECT_NEAR(joystick->directionVector.y, direction.y, 1e-4f);
        EXPECT_EQ(joystick->_isRequestingRunning, running);
    }

    DesktopControlsScript* desktop;
};

TEST_F(DesktopControlsTest, KeysSteerTheJoystickLikeAFinger)
{
    struct Row {
        std::initializer_list<SDL_Scancode> keys;
        Vector2 direction;
        bool running;
    };
    // Two keys at right angles add up to (1, 1), of length 1.414. Scaled back to length 1, each
    // part is 0.7071, so a diagonal is no faster than a straight line.
    const float diagonal = 0.70710678f;
    const Row rows[] = {
        {{SDL_SCANCODE_W}, {0, 1}, false},
        {{SDL_SCANCODE_DOWN}, {0, -1}, false},
        {{SDL_SCANCODE_A, SDL_SCANCODE_LSHIFT}, {-1, 0}, true},
        {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {diagonal, diagonal}, false},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_S, SDL_SCANCODE_RSHIFT}, {-diagonal, -diagonal}, true},
        // Opposite keys cancel; the rest still steers.
        {{SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_UP}, {0, 1}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "direction " << r.direction.x << ", " << r.direction.y);
        Keys(r.keys, true);
        Frames(1);
        ExpectSteering(r.direction, r.running);
        // Each row must leave the joystick untouched and not running, or its keys would leak into
        // the next one.
        Keys(r.keys, false);
        Frames(1);
        EXPECT_FALSE(joystick->isTouched);
        EXPECT_FALSE(joystick->_isRequestingRunning);
    }
}

TEST_F(DesktopControlsTest, LeftStickSteersOutsideItsDeadZone)
{
    struct Row {
        Vector2 sdlAxes;
        bool steers;
        Vector2 direction;
        bool running;
    };
    // The first row has length 0.224, inside the dead zone. In the second, (0.525 - 0.25) / (0.8 -
    // 0.25) = 0.5. The last row deflects by 0.85, enough for full walking but not for running. As
    // it follows a running row, it also shows that running ends when the stick comes back.
    const Row rows[] = {
        {{0.2f, 0.1f}, false, {}, false},
        // Past the dead zone of 0.25 the deflection counts from zero again, up to full at 0.8.
        {{0.525f, 0.0f}, true, {0.5f, 0.0f}, false},
        // SDL's y grows downwards.
        {{0.0f, -1.0f}, true, {0.0f, 1.0f}, true},
        {{-0.6f, 0.8f}, true, {-0.6f, -0.8f}, true},
        {{0.0f, 0.85f}, true, {0.0f, -1.0f}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "stick " << r.sdlAxes.x << ", " << r.sdlAxes.y);
        Stick(r.sdlAxes);
        Frames(1);
        if (r.steers) ExpectSteering(r.direction, r.running);
        else EXPECT_FALSE(joystick->isTouched);
    }
    Stick({});
    Frames(1);
    EXPECT_FALSE(joystick->isTouched);
}

TEST_F(DesktopControlsTest, StickTravelSpansEveryWalkingSpeedBeforeRunning)
{
    // The vehicle's walking and running speeds: the direction's length times walking, or running.
    const float walking = 4.0f, running = 5.0f;
    float lastSpeed = 0.0f;
    float fastestWalk = 0.0f;
    bool ran = false;
    for (int step = 0; step <= 100; ++step) {
        float travel = static_cast<float>(step) / 100.0f;
        SCOPED_TRACE(::testing::Message() << "travel " << travel);
        // (0.6, 0.8) has length 1, so travel is the deflection itself, along a slanted line that
        // uses both axes.
        Stick({travel * 0.6f, -travel * 0.8f});
        Frames(1);
        bool isRunning = joystick->_isRequestingRunning;
        // At a travel of 0.5 the direction's length is 0.25 / 0.55 = 0.4545, which gives a walking
        // speed of 1.82.
        float speed = !joystick->isTouched ? 0.0f : isRunning ? running : joystick->directionVector.Magnitude() * walking;
        EXPECT_GE(speed, lastSpeed - 1e-5f); // a normalised direction may be a rounding short of 1
        // One step adds about 0.01 / 0.55 * 4 = 0.073 while walking, well under the limit of 0.4.
        // The change from 4 to 5 on starting to run would exceed it, so running steps are left
        // out.
        if (!isRunning) {
            // No jumps: a hundredth of the travel changes walking by well under a tenth of its range.
            EXPECT_LT(speed - lastSpeed, 0.1f * walking);
            // Overwritten on each walking step, so after the loop it holds the last speed before
            // running began. That has to be full walking speed.
            fastestWalk = speed;
        }
        // Here ran still describes the earlier steps; once one of them ran, no later step may
        // walk.
        EXPECT_FALSE(ran && !isRunning) << "running stops on the way out";
        ran = ran || isRunning;
        lastSpeed = speed;
    }
    EXPECT_TRUE(ran);
    EXPECT_NEAR(fastestWalk, walking, 1e-4f);
}

TEST_F(DesktopControlsTest, RunButtonRunsAtAnyDeflection)
{
    Stick({0.4f, 0.0f});
    Frames(1);
    // (0.4 - 0.25) / 0.55 = 0.2727, the plain walking result that must return once both run
    // controls are released.
    ExpectSteering({0.2727f, 0.0f}, false);
    input.InjectGamepadButton(PAD, SDL_CONTROLLER_BUTTON_LEFTSTICK, true);
    Frames(1);
    // Running takes only the heading from the stick: the direction is stretched to length 1
    // however small the deflection.
    ExpectSteering({1.0f, 0.0f}, true);
    input.InjectGamepadButton(PAD, SDL_CONTROLLER_BUTTON_LEFTSTICK, false);
    // The stick button is released in the same frame, so the left trigger alone has to keep the
    // running going.
    input.InjectGamepadAxis(PAD, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.7f);
    Frames(1);
    ExpectSteering({1.0f, 0.0f}, true);
    input.InjectGamepadAxis(PAD, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
    Frames(1);
    ExpectSteering({0.2727f, 0.0f}, false);
    // The button alone does not steer.
    Stick({});
    input.InjectGamepadButton(PAD, SDL_CONTROLLER_BUTTON_LEFTSTICK, true);
    Frames(1);
    EXPECT_FALSE(joystick->isTouched);
}

TEST_F(DesktopControlsTest, KnobShowsTheKeyDirection)
{
    Vector2 centre = CentreOf("Joystick Place");
    input.InjectKey(SDL_SCANCODE_D, true);
    Frames(1);
    // A key counts as full deflection, which moves the knob by a twentieth of the screen width:
    // 1920 / 20 = 96 pixels.
    EXPECT_NEAR(Named("Image Joystick Touch").GetTransform().GetPosition().x, centre.x + 96.0f, 1e-3f);
}

TEST_F(DesktopControlsTest, FingerOnTheJoystickTakesOverFromTheKeys)
{
    // W stays down for the whole test, so the keys are ready to steer again as soon as the finger
    // lifts.
    input.InjectKey(SDL_SCANCODE_W, true);
    Frames(1);
    Press(0, FromJoystickCentre({0.5f, 0.0f}));
    Frames(1);
    EXPECT_FALSE(joystick->isTouched) << "the finger starts a gesture of its own";
    Frames(1);
    // The finger's direction replaces that of the key; a mix of the two would have an upward part.
    ExpectSteering({0.5f, 0.0f}, false);
    Lift(0, FromJoystickCentre({0.5f, 0.0f}));
    Frames(1);
    ExpectSteering({0.0f, 1.0f}, false);
}

TEST_F(DesktopControlsTest, KeySteeringHandsTheCameraBackToTheVehicle)
{
    auto* cameraController = Named("Main Camera").AddComponent<CameraControllerScript>();
    // The fixture's camera has no controller, so one is added and linked by hand. Following is
    // then switched off, so that the key press has something to switch back on.
    joystickField->cameraControllerScriptRef = cameraController;
    cameraController->isFollowingPlayer = false;
    input.InjectKey(SDL_SCANCODE_W, true);
    Frames(1);
    EXPECT_TRUE(cameraController->isFollowingPlayer);
}

TEST_F(DesktopControlsTest, EachPressRequestsOnce)
{
    // Held across frames, each control asks once, in the frame it went down.
    struct Row {
        const char* what;
        std::function<void(bool)> hold;
        std::function<bool()> requested;
    };
    // The key is captured by value because the returned function runs long after this call has
    // ended.
    auto key = [&](SDL_Scancode k) { return [this, k](bool down) { input.InjectKey(k, down); }; };
    auto button = [&](SDL_GameControllerButton b) {
        return [this, b](bool down) { input.InjectGamepadButton(PAD, b, down); };
    };
    auto fire = [&] { return desktop->IsFireRequested(); };
    auto cycle = [&] { return desktop->IsWeaponCycleRequested(); };
    auto pause = [&] { return desktop->IsPauseRequested(); };
    const Row rows[] = {
        {"Space", key(SDL_SCANCODE_SPACE), fire},
        {"A button", button(SDL_CONTROLLER_BUTTON_A), fire},
        {"right trigger", [this](bool down) { Trigger(down ? 1.0f : 0.0f); }, fire},
        {"Q", key(SDL_SCANCODE_Q), cycle},
        {"E", key(SDL_SCANCODE_E), cycle},
        {"Tab", key(SDL_SCANCODE_TAB), cycle},
        {"right shoulder", button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), cycle},
        {"Escape", key(SDL_SCANCODE_ESCAPE), pause},
        {"Start", button(SDL_CONTROLLER_BUTTON_START), pause},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        int requests = 0;
        for (int press = 0; press < 2; ++press) {
            r.hold(true);
            for (int i = 0; i < 30; ++i) {
                Frames(1);
                requests += r.requested() ? 1 : 0;
            }
            r.hold(false);
            Frames(1);
            // The frame after the release is counted too, so a request made on letting go would
            // show up. Two presses must give exactly 2, not one for each of the 60 held frames.
            requests += r.requested() ? 1 : 0;
        }
        EXPECT_EQ(requests, 2);
    }
}

TEST_F(DesktopControlsTest, TriggerPullCountsOnceThroughItsJitter)
{
    int pulls = 0;
    // A single threshold at 0.5 would count four pulls here, at 0.6, 0.55, 0.7 and 0.52. The dip
    // to 0.35 must not count as letting go.
    for (float value : {0.6f, 0.45f, 0.55f, 0.35f, 0.7f, 0.2f, 0.52f}) {
        Trigger(value);
        Frames(1);
        pulls += desktop->IsFireRequested() ? 1 : 0;
    }
    // It lets go only below 0.3: pulled at 0.6, let go at 0.2, pulled again at 0.52.
    EXPECT_EQ(pulls, 2);
}

} // namespace
