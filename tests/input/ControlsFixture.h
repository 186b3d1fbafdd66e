/*
 * Sets up a stage for the control tests and plays touches on it. A test calls AddCamera and
 * AddControls, then runs frames. RectOf and CentreOf read the resulting layout, and their
 * positions are what Press, Move and Lift are given. The script pointers stay null until
 * AddControls looks them up, and they must not be used once the runtime is gone.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "core/GameManagerScript.h"
#include "input/ButtonActiveFieldScript.h"
#include "input/JoistickScript.h"
#include "input/JoystickActiveFieldScript.h"
#include "platform/assets/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

// A level scene ("1") on a 1920 x 1080 screen with a main camera at the origin showing
// 60 pixels per world unit, and helpers to put the game's control templates on a canvas
// and to touch them.
class ControlsFixture : public SceneFixture {
protected:
    static constexpr const char* CONTROLS_TEMPLATE = "Prefabs/_Mandatory Elements/_Canvas_UI/Game Controls";
    static constexpr const char* CAMERA_TEMPLATE = "Prefabs/_Mandatory Elements/_Camera/Main Camera";
    // Follows from the screen height and the camera: an orthographicSize of 9 is half the visible
    // height, so 1080 / 18 = 60. If either changes, this must change too, or world offsets turn
    // into the wrong pixels.
    static constexpr float PIXELS_PER_UNIT = 60.0f;

    explicit ControlsFixture(const char* scene = "1") : input(runtime->GetSystem<engine::InputSystem>())
    {
        // A static that outlives the fixture, so it is set before any control is created and put
        // back in the destructor.
        GameManagerScript::staticSelectedCurrentScene = scene;
        SetScreen(1920, 1080);
    }
    ~ControlsFixture() override
    {
        // The runtime goes first, so that anything torn down with it still sees the level's scene
        // name.
        runtime.reset();
        GameManagerScript::staticSelectedCurrentScene = "0";
    }

    void SetScreen(int width, int height)
    {
        // Input and rendering each keep a screen size, and the two must agree for touches to land
        // on what was laid out. The last member is the safe area, left empty here.
        input.SetScreen({width, height, 1.0f, {}});
        runtime->GetSystem<engine::RenderSystem>().SetHeadlessScreenSize({width, height});
    }
    engine::GameObject* AddCamera(engine::Vector2 at = {})
    {
        engine::GameObject* o = runtime->CreateGameObject("Main Camera");
        o->tag = engine::Camera::MAIN_CAMERA_TAG;
        o->GetTransform().SetPosition({at.x, at.y, -10.0f});
        o->AddComponent<engine::Camera>()->orthographicSize = 9.0f;
        return o;
    }
    engine::GameObject* Instantiate(const char* resourcePath, engine::Transform* parent = nullptr)
    {
        const engine::GameObject* original = engine::Resources::LoadTemplate(resourcePath);
        // An ASSERT cannot be used in a function that returns a value, so a missing template is
        // recorded as a failure and null is returned.
        EXPECT_NE(original, nullptr) << resourcePath;
        return original ? runtime->Instantiate(*original, parent) : nullptr;
    }
    // The controls on a canvas laid out by screen height from 1920 x 1080, as the game's.
    engine::GameObject* AddControls()
    {
        engine::GameObject* canvas = runtime->CreateGameObject("Canvas UI");
        auto* c = canvas->AddComponent<engine::Canvas>();
        c->matchWidthOrHeight = 1.0f;
        engine::GameObject* controls = Instantiate(CONTROLS_TEMPLATE, &canvas->GetTransform());
        // The lookup is by type across the whole runtime, so it suits one set of controls per
        // test.
        joystick = runtime->FindObjectOfType<JoistickScript>();
        joystickField = runtime->FindObjectOfType<JoystickActiveFieldScript>();
        fireField = runtime->FindObjectOfType<ButtonActiveFieldScript>();
        return controls;
    }

    engine::GameObject& Named(const std::string& name) const
    {
        // The flag includes inactive objects, which lets tests find controls that the template has
        // switched off. A wrong name throws with that name instead of ending in a null
        // dereference.
        engine::GameObject* o = runtime->Find(name, true);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    // Screen pixels, as of the last layout.
    engine::ScreenRect RectOf(const std::string& name) const
    {
        return Named(name).GetComponent<engine::UIRect>()->GetScreenRect();
    }
    engine::Vector2 CentreOf(const std::string& name) const
    {
        engine::ScreenRect r = RectOf(name);
        return r.Min() + r.Size() * 0.5f;
    }
    // The joystick centre moved by an offset in world units.
    engine::Vector2 FromJoystickCentre(engine::Vector2 worldOffset) const
    {
        // An offset of {0.5, 0} lands 30 pixels to the right of the centre.
        return CentreOf("Joystick Place") + worldOffset * PIXELS_PER_UNIT;
    }

    // The finger number ties a Began to its later Moved and Ended, so two fingers can act
    // independently.
    void Touch(engine::TouchPhase phase, int finger, engine::Vector2 at) { input.InjectTouch(phase, finger, at); }
    void Press(int finger, engine::Vector2 at) { Touch(engine::TouchPhase::Began, finger, at); }
    void Move(int finger, engine::Vector2 at) { Touch(engine::TouchPhase::Moved, finger, at); }
    void Lift(int finger, engine::Vector2 at) { Touch(engine::TouchPhase::Ended, finger, at); }

    engine::InputSystem& input;
    JoistickScript* joystick = nullptr;
    JoystickActiveFieldScript* joystickField = nullptr;
    ButtonActiveFieldScript* fireField = nullptr;
};
