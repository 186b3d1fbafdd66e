/*
 * Presses the fire field, keys, gamepad controls and joystick against a real vehicle component and
 * reads the outcome from the vehicle's own fields. Shots are counted as rounds of weapon A gone,
 * so a test makes the vehicle ready before a press that should fire; otherwise a missing shot
 * could be the weapon's doing. Injected input takes effect in the frames run after it, and a
 * control must be released for a frame before it can count as a new press.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ControlsFixture.h"
#include "input/ControlSettingsSystem.h"
#include "player/PlayerControllerScript.h"

using engine::Vector2;

namespace {

// The controls with a vehicle; the vehicle is kept ready to fire before each press, so
// that every shot the controls ask for costs one round of weapon A.
class FireAndGlowTest : public ControlsFixture {
protected:
    // The vehicle exists before the controls are added and the first frame runs, so they can find
    // it whenever they look for it.
    FireAndGlowTest()
    {
        vehicle = runtime->CreateGameObject("Player Body")->AddComponent<PlayerControllerScript>();
        AddCamera();
        AddControls();
        Frames(1);
    }
    // Puts the counter past the delay instead of waiting, so it works for any fireDelay: with 1000
    // the counter becomes 1001.
    void MakeReady()
    {
        vehicle->fireCounter = vehicle->fireDelay + 1.0f;
        vehicle->bulletsAmount = 5;
    }
    // A different count from bulletsAmount, so the refill in MakeReady does not disturb the number
    // of shots measured.
    int Rounds() const { return vehicle->bulletsAmountWeapon_A; }

    PlayerControllerScript* vehicle;
};

TEST_F(FireAndGlowTest, FireFieldFiresOncePerPressHoweverLongItIsHeld)
{
    const int start = Rounds();
    Vector2 fire = CentreOf("The Sprite");
    for (int press = 1; press <= 3; ++press) {
        MakeReady();
        Press(0, fire);
        Frames(1);
        EXPECT_EQ(Rounds(), start - press);
        // Held for two seconds: ready again long before, but no second shot.
        Frames(120);
        // With the weapon ready again, only the finger still being down can explain why no second
        // round goes.
        MakeReady();
        Frames(1);
        EXPECT_EQ(Rounds(), start - press);
        // Without the lift and its frame the next pass would continue the same hold, and its shot
        // would not come.
        Lift(0, fire);
        Frames(1);
    }
}

TEST_F(FireAndGlowTest, OnlyAnActiveVehicleFires)
{
    const int start = Rounds();
    for (playerModeEnum mode : {playerModeEnum::Inactive, playerModeEnum::Dead}) {
        vehicle->playerMode = mode;
        // Ready in every other respect, so the mode alone must stop the shot.
        MakeReady();
        Press(0, CentreOf("The Sprite"));
        Frames(1);
        Lift(0, CentreOf("The Sprite"));
        Frames(1);
    }
    EXPECT_EQ(Rounds(), start);
}

TEST_F(FireAndGlowTest, SpaceAndTriggerFireOncePerPressLikeTheField)
{
    const int start = Rounds();
    MakeReady();
    input.InjectKey(SDL_SCANCODE_SPACE, true);
    Frames(60);
    // Made ready halfway through the hold: 120 frames with the key down must still cost one round
    // in all.
    MakeReady();
    Frames(60);
    input.InjectKey(SDL_SCANCODE_SPACE, false);
    Frames(1);
    EXPECT_EQ(Rounds(), start - 1);
    MakeReady();
    input.InjectGamepadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Frames(60);
    // One round for Space and one for the trigger, which stays pulled for all 60 frames.
    EXPECT_EQ(Rounds(), start - 2);
}

// With the setting on, a held control fires again whenever the weapon is ready, and only then.
TEST_F(FireAndGlowTest, HeldFireControlsFireAtTheWeaponsRateWhenTheSettingAsks)
{
    runtime->GetSystem<ControlSettingsSystem>().SetHoldToFire(true);
    const Vector2 field = CentreOf("The Sprite");
    // Wraps each control as a press or release by flag, so one sequence of checks serves them all.
    const struct {
        const char* name;
        std::function<void(bool)> hold;
    } controls[] = {
        {"Space", [&](bool down) { input.InjectKey(SDL_SCANCODE_SPACE, down); }},
        {"A button", [&](bool down) { input.InjectGamepadButton(0, SDL_CONTROLLER_BUTTON_A, down); }},
        {"trigger", [&](bool down) { input.InjectGamepadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, down ? 1.0f : 0.0f); }},
        {"fire field", [&](bool down) { down ? Press(0, field) : Lift(0, field); }},
    };
    vehicle->fireDelay = 1000.0f; // ready only when the test makes it so
    for (const auto& control : controls) {
        // Taken anew for each control, since each one spends two rounds.
        const int start = Rounds();
        MakeReady();
        control.hold(true);
        Frames(1);
        EXPECT_EQ(Rounds(), start - 1) << control.name << ": the press fires";
        // Set by hand, so the wait does not depend on what the shot left in the counter. Thirty
        // frames are half a second, far short of the delay of 1000.
        vehicle->fireCounter = 0.0f;
        Frames(30);
        EXPECT_EQ(Rounds(), start - 1) << control.name << ": not before the weapon is ready";
        MakeReady();
        Frames(1);
        EXPECT_EQ(Rounds(), start - 2) << control.name << ": ready again while held";
        // The weapon is unready while the release is taken in, so no shot can slip out in those
        // frames; after that it is made ready with nothing held.
        vehicle->fireCounter = 0.0f;
        control.hold(false);
        Frames(2);
        MakeReady();
        Frames(5);
        EXPECT_EQ(Rounds(), start - 2) << control.name << ": let go, it stops";
        vehicle->fireCounter = 0.0f;
    }
}

TEST_F(FireAndGlowTest, GlowShowsWhileRunningSpendsEnergyAndGoesWithTheRelease)
{
    // The vehicle stands still, so only this test sets the flag it would set.
    vehicle->playerMode = playerModeEnum::Inactive;
    Press(0, FromJoystickCentre({1.5f, 0.0f}));
    Frames(2);
    ASSERT_TRUE(joystick->_isRequestingRunning);
    // Asking to run is not enough: the glow also waits for the vehicle to report that energy is
    // being spent.
    EXPECT_FALSE(Named("Joystick Energy Glow").GetActiveSelf());
    vehicle->isPlayerEnergyConsumedByRunning = true;
    Frames(1);
    EXPECT_TRUE(Named("Joystick Energy Glow").GetActiveSelf());

    // Back to walking range: running and its energy use stop at once.
    Move(0, FromJoystickCentre({0.8f, 0.0f}));
    Frames(1);
    // The test never clears this flag itself; dropping from 1.5 to 0.8 on the joystick must do it.
    EXPECT_FALSE(vehicle->isPlayerEnergyConsumedByRunning);
    EXPECT_FALSE(Named("Joystick Energy Glow").GetActiveSelf());

    Move(0, FromJoystickCentre({1.5f, 0.0f}));
    Frames(1);
    // Has to be set again, because the return to walking range cleared it.
    vehicle->isPlayerEnergyConsumedByRunning = true;
    Frames(1);
    ASSERT_TRUE(Named("Joystick Energy Glow").GetActiveSelf());
    Lift(0, FromJoystickCentre({1.5f, 0.0f}));
    Frames(1);
    EXPECT_FALSE(vehicle->isPlayerEnergyConsumedByRunning);
    EXPECT_FALSE(Named("Joystick Energy Glow").GetActiveSelf()) << "in the frame of the release";
}

TEST_F(FireAndGlowTest, WeaponCycleKeyCyclesTheVehicleWeapon)
{
    weaponTypeEnum first = vehicle->currentWeaponType;
    input.InjectKey(SDL_SCANCODE_E, true);
    // Holding the key must count as one press. A step in each of the ten frames, plus the three
    // presses below, would make thirteen, which is no whole round of four.
    Frames(10);
    EXPECT_NE(vehicle->currentWeaponType, first);
    input.InjectKey(SDL_SCANCODE_E, false);
    for (SDL_Scancode key : {SDL_SCANCODE_Q, SDL_SCANCODE_TAB, SDL_SCANCODE_E}) {
        // Gives the previous key's release a frame of its own before the next key goes down.
        Frames(1);
        input.InjectKey(key, true);
        Frames(1);
        input.InjectKey(key, false);
    }
    Frames(1);
    EXPECT_EQ(vehicle->currentWeaponType, first) << "four presses go round once";
}

} // namespace
