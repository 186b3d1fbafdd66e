/*
 * Feeds input in by injection, SDL events and script events, runs frames, and reads the result
 * through the static Input functions. Events wait in a queue until a frame applies them, so a test
 * queues first, calls Frames, then checks. States such as "began" or "key down" last a single
 * frame. Positions reach the game in pixels with y counted from the bottom, whatever the source
 * used.
 */
#include <gtest/gtest.h>

#include "platform/app/InputScript.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"

#include "SceneFixture.h"

using engine::Input;
using engine::InputSystem;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace {

class InputSystemTest : public SceneFixture {
protected:
    InputSystemTest() : input(runtime->GetSystem<InputSystem>()) { input.SetScreen({800, 600, 1.0f, {}}); }

    // "<finger>:<phase>@x,y" for every touch of the frame, in list order.
    static std::string Touches()
    {
        // Indexed by the value of TouchPhase, so the names must stay in the order of that enum.
        static const char* phases[] = {"began", "moved", "stationary", "ended", "canceled"};
        std::string out;
        for (int i = 0; i < Input::TouchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            if (!out.empty()) out += " ";
            // Coordinates are cut to whole numbers, so the expected strings need no decimals.
            out += std::to_string(t.fingerId) + ":" + phases[static_cast<int>(t.phase)] + "@" +
                   std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y));
        }
        return out;
    }
    void Finger(TouchPhase phase, int finger, Vector2 at) { input.InjectTouch(phase, finger, at); }

    InputSystem& input;
};

TEST_F(InputSystemTest, TouchPhasesFollowTheFramesAndKeepLandingOrder)
{
    Finger(TouchPhase::Began, 3, {10, 20});
    Frames(1);
    EXPECT_EQ(Touches(), "3:began@10,20");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2{});

    Finger(TouchPhase::Moved, 3, {15, 18});
    Finger(TouchPhase::Began, 1, {300, 300});
    Frames(1);
    // Finger 3 landed first and stays first, although 1 is the lower id.
    EXPECT_EQ(Touches(), "3:moved@15,18 1:began@300,300");
    // Movement since the last frame: 15 - 10 = 5 and 18 - 20 = -2.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, -2}));

    Frames(1);
    EXPECT_EQ(Touches(), "3:stationary@15,18 1:stationary@300,300");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2{});

    // The first finger lifts: it is listed as ended for one frame, then the second finger
    // becomes touch 0.
    Finger(TouchPhase::Ended, 3, {16, 18});
    Finger(TouchPhase::Canceled, 1, {300, 300});
    Frames(1);
    EXPECT_EQ(Touches(), "3:ended@16,18 1:canceled@300,300");
    Frames(1);
    EXPECT_EQ(Touches(), "");
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputSystemTest, QuickChangesBetweenTwoFramesAreSpreadOverFramesInOrder)
{
    // A tap shorter than a frame, then the same finger id landing again at once.
    Finger(TouchPhase::Began, 0, {10, 10});
    Finger(TouchPhase::Moved, 0, {12, 10});
    Finger(TouchPhase::Ended, 0, {14, 10});
    Finger(TouchPhase::Began, 0, {50, 50});
    Finger(TouchPhase::Began, 1, {70, 70});
    Frames(1);
    // The move is merged into the landing, so the touch begins at 12,10. The lift has to wait, as
    // a touch shows one phase a frame. Finger 1 is not held up by finger 0's waiting events.
    EXPECT_EQ(Touches(), "0:began@12,10 1:began@70,70");
    Frames(1);
    EXPECT_EQ(Touches(), "0:ended@14,10 1:stationary@70,70");
    Frames(1);
    // The second landing of finger 0 waits until the first contact has been shown as ended. It
    // comes after finger 1 in the list because it is the newer contact.
    EXPECT_EQ(Touches(), "1:stationary@70,70 0:began@50,50");
}

TEST_F(InputSystemTest, KeysByScancodeAndNameWithOnePressPerFrame)
{
    EXPECT_TRUE(input.InjectKey("Space", true));
    // An unknown name is refused with false when injected, and reads as not pressed when asked for
    // below. Neither throws.
    EXPECT_FALSE(input.InjectKey("No Such Key", true));
    Frames(1);
    EXPECT_TRUE(Input::GetKey(SDL_SCANCODE_SPACE));
    // Injected as "Space" and asked for as "space": case does not matter in key names.
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_FALSE(Input::GetKey("No Such Key"));
    Frames(1);
    EXPECT_TRUE(Input::GetKey("Space"));
    EXPECT_FALSE(Input::GetKeyDown("Space"));

    // Released and pressed again before the next frame: up now, down next frame.
    input.InjectKey(SDL_SCANCODE_SPACE, false);
    // Both changes fall between two frames. Applied together they would cancel out and the game
    // would miss the release, so the press is held back one frame.
    input.InjectKey(SDL_SCANCODE_SPACE, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp("Space"));
    EXPECT_FALSE(Input::GetKey("Space"));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("Space"));
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y going down.
SDL_Event FingerEvent(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Mouse positions are in window points, not fractions. The last argument names the mouse, and
// SDL_TOUCH_MOUSEID there marks an event SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

TEST_F(InputSystemTest, SdlFingersAndTheLeftMouseButtonAreTouchesOnceEach)
{
    input.SetScreen({800, 600, 2.0f, {}});
    // Finger ids of the device are large; the game sees small ones from 0.
    input.HandleEvent(FingerEvent(SDL_FINGERDOWN, 7, 123456789, 0.25f, 0.25f));
    // Copies SDL makes up from the mouse, and mouse events made up from touches, are dropped.
    input.HandleEvent(FingerEvent(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1));
    // Window points at two pixels per point, y flipped.
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    Frames(1);
    // Finger: 0.25 * 800 = 200 and 600 - 0.25 * 600 = 450. Mouse: 100 * 2 = 200 and 600 - 50 * 2 =
    // 500. The mouse has finger id -1, so it cannot clash with real fingers, which count from 0.
    EXPECT_EQ(Touches(), "0:began@200,450 -1:began@200,500");

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 110;
    motion.motion.y = 50;
    input.HandleEvent(motion);
    input.HandleEvent(FingerEvent(SDL_FINGERUP, 7, 123456789, 0.25f, 0.25f));
    // Lands in the same batch as the other finger's lift. Id 0 is still in use that frame for the
    // ended touch, so this contact appears one frame later.
    input.HandleEvent(FingerEvent(SDL_FINGERDOWN, 7, 555, 1.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(Touches(), "0:ended@200,450 -1:moved@220,500");
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 50));
    Frames(1);
    // The new contact reuses the freed id 0 once the old one is gone.
    EXPECT_EQ(Touches(), "-1:ended@220,500 0:began@800,600");
}

TEST_F(InputSystemTest, GamepadButtonsAndAxes)
{
    input.InjectGamepadButton(4, engine::GamepadState::ButtonFromName("a"), true);
    // Out of range on purpose: the axis must be limited to -1.
    input.InjectGamepadAxis(4, SDL_CONTROLLER_AXIS_LEFTX, -2.0f);
    Frames(1);
    ASSERT_EQ(Input::GamepadCount(), 1);
    const engine::GamepadState& pad = Input::GetGamepad(0);
    EXPECT_EQ(pad.GetId(), 4);
    EXPECT_TRUE(pad.GetButtonDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FLOAT_EQ(pad.GetAxis(engine::GamepadState::AxisFromName("leftx")), -1.0f);
    input.InjectGamepadButton(4, SDL_CONTROLLER_BUTTON_A, false);
    Frames(1);
    EXPECT_TRUE(Input::GetGamepad(0).GetButtonUp(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(Input::GetGamepad(0).GetButton(SDL_CONTROLLER_BUTTON_A));
}

TEST_F(InputSystemTest, GamepadsComeAndGoWithSdlDeviceEvents)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // SDL's virtual joystick takes the place of a plugged-in pad, so the real connect and
    // disconnect events are tested without hardware.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The pad is noticed only through SDL's events, and the test must pass them on itself, here
    // after attaching and again after detaching.
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.HandleEvent(e);
    Frames(1);
    ASSERT_EQ(Input::GamepadCount(), 1);
    EXPECT_EQ(Input::GetGamepad(0).GetName(), "Test Pad");

    SDL_JoystickDetachVirtual(device);
    while (SDL_PollEvent(&e)) input.HandleEvent(e);
    Frames(1);
    EXPECT_EQ(Input::GamepadCount(), 0);
    // Pairs with the SDL_InitSubSystem above, as SDL counts how often a subsystem was started.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST_F(InputSystemTest, ReplayEventsUseWindowPixelsFromTheTopLeftOfTheDrawnScreen)
{
    // The render system's screen size wins over the one set here.
    runtime->GetSystem<engine::RenderSystem>().SetHeadlessScreenSize({1280, 720});
    auto script = engine::InputScript::Parse("1 touch down 2 100 50\n1 key down lshift\n1 pad button down start\n", "t");
    ASSERT_TRUE(script.Ok()) << script.error;
    // Inject queues the events straight away, so the next frame applies them all together.
    for (const auto& e : script.events) input.Inject(e);
    Frames(1);
    // Measured from the top of the 720-pixel screen: 720 - 50 = 670. The fixture's height of 600
    // would have given 550.
    EXPECT_EQ(Touches(), "2:began@100,670");
    EXPECT_TRUE(Input::GetKeyDown(SDL_SCANCODE_LSHIFT));
    EXPECT_TRUE(Input::GetGamepad(0).GetButton(SDL_CONTROLLER_BUTTON_START));
}

} // namespace
