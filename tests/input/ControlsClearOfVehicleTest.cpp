#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "input/ControlSettingsSystem.h"
#include "input/ControlsClearOfVehicleScript.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

using engine::Vector2;

namespace {

// The real controls over a vehicle sprite that the test drives about the screen.
class ControlsClearOfVehicleTest : public ControlsFixture {
protected:
    ControlsClearOfVehicleTest()
    {
        AddCamera();
        AddControls();
        vehicle = runtime->CreateGameObject(ControlsClearOfVehicleScript::VEHICLE_SPRITE_NAME);
        vehicle->AddComponent<engine::SpriteRenderer>()->sprite.path = "Sprites/Vehicle/Hull";
        DriveTo({0.0f, 0.0f});
        clearance = runtime->FindObjectOfType<ControlsClearOfVehicleScript>();
    }
    // Puts the vehicle's centre at a screen point and lets the fades run out.
    void DriveTo(Vector2 screen)
    {
        Vector2 world = (screen - Vector2{960.0f, 540.0f}) / PIXELS_PER_UNIT;
        vehicle->GetTransform().SetPosition({world.x, world.y, 0.0f});
        Frames(20);
    }
    bool Translucent(const char* control) { return clearance->IsTranslucent(Named(control)); }
    float DrawnAlpha(const char* image) { return Named(image).GetComponent<engine::Image>()->GetDrawColor().a; }

    engine::GameObject* vehicle = nullptr;
    ControlsClearOfVehicleScript* clearance = nullptr;
};

TEST_F(ControlsClearOfVehicleTest, ControlFadesWhileTheVehicleIsUnderItsImage)
{
    ASSERT_NE(clearance, nullptr);
    EXPECT_FALSE(Translucent("ButtonActiveField"));
    EXPECT_FLOAT_EQ(DrawnAlpha("The Sprite"), 1.0f);

    DriveTo(CentreOf("The Sprite"));
    EXPECT_TRUE(Translucent("ButtonActiveField"));
    EXPECT_FALSE(Translucent("Joystick"));
    EXPECT_NEAR(DrawnAlpha("The Sprite"), clearance->translucentAlpha, 1e-3f);
    EXPECT_FLOAT_EQ(DrawnAlpha("Joystick Place"), 1.0f);

    // Under the fire field's touch area but clear of the button it shows.
    engine::ScreenRect field = RectOf("ButtonActiveField");
    DriveTo({field.x + 40.0f, field.y + field.height - 40.0f});
    EXPECT_FALSE(Translucent("ButtonActiveField"));
    EXPECT_FLOAT_EQ(DrawnAlpha("The Sprite"), 1.0f);

    // The joystick's base; the knob fades with it.
    DriveTo(CentreOf("Joystick Place") + Vector2{0.0f, 100.0f});
    EXPECT_TRUE(Translucent("Joystick"));
    EXPECT_NEAR(DrawnAlpha("Image Joystick Touch"), clearance->translucentAlpha, 1e-3f);
    DriveTo({960.0f, 540.0f});
    EXPECT_FALSE(Translucent("Joystick"));
    EXPECT_FLOAT_EQ(DrawnAlpha("Image Joystick Touch"), 1.0f);
}

// Near the level's edge the finish may lie under a control wherever the camera stands:
// the control shows it through as it does the vehicle.
class FinishUnderAControlTest : public ControlsClearOfVehicleTest {
protected:
    FinishUnderAControlTest()
    {
        finish = runtime->CreateGameObject(ControlsClearOfVehicleScript::FINISH_NAME);
        runtime->CreateGameObject("Main Sprite", &finish->GetTransform())
            ->AddComponent<engine::SpriteRenderer>()
            ->sprite.path = "Sprites/Vehicle/Hull";
        PlaceFinish({960.0f, 540.0f});
        // Found when the controls start.
        AddControls();
        Frames(1);
        clearance = runtime->FindObjectsOfType<ControlsClearOfVehicleScript>().back();
    }
    void PlaceFinish(Vector2 screen)
    {
        Vector2 world = (screen - Vector2{960.0f, 540.0f}) / PIXELS_PER_UNIT;
        finish->GetTransform().SetPosition({world.x, world.y, 0.0f});
        Frames(20);
    }
    engine::GameObject* finish = nullptr;
};

TEST_F(FinishUnderAControlTest, AControlOverTheFinishFadesToo)
{
    EXPECT_FALSE(clearance->IsTranslucent(*clearance->controls[1]));
    PlaceFinish(CentreOf("The Sprite"));
    EXPECT_TRUE(clearance->IsTranslucent(*clearance->controls[1]));
    PlaceFinish({960.0f, 540.0f});
    EXPECT_FALSE(clearance->IsTranslucent(*clearance->controls[1]));
}

TEST_F(ControlsClearOfVehicleTest, FadeKeepsTheChosenOpacityAndFollowsTheLayout)
{
    runtime->GetSystem<ControlSettingsSystem>().SetSettings({1.0f, 0.6f, true});
    Frames(1);
    // Left-handed: the fire field is on the left now, the joystick on the right.
    DriveTo(CentreOf("The Sprite"));
    EXPECT_LT(CentreOf("The Sprite").x, 960.0f);
    EXPECT_TRUE(Translucent("ButtonActiveField"));
    EXPECT_NEAR(DrawnAlpha("The Sprite"), 0.6f * clearance->translucentAlpha, 1e-3f);
    DriveTo(CentreOf("Joystick Place"));
    EXPECT_FALSE(Translucent("ButtonActiveField"));
    EXPECT_TRUE(Translucent("Joystick"));
    EXPECT_NEAR(DrawnAlpha("The Sprite"), 0.6f, 1e-3f);
    // Fades run in real time: they finish while the game is paused.
    runtime->GetTimeState().timeScale = 0.0f;
    DriveTo({960.0f, 540.0f});
    EXPECT_NEAR(DrawnAlpha("Joystick Place"), 0.6f, 1e-3f);
}

TEST_F(ControlsClearOfVehicleTest, HiddenControlIsNeverFaded)
{
    Named("ButtonActiveField").SetActive(false);
    DriveTo(CentreOf("The Sprite"));
    EXPECT_FALSE(Translucent("ButtonActiveField"));
    vehicle->SetActive(false);
    Named("ButtonActiveField").SetActive(true);
    Frames(20);
    EXPECT_FALSE(Translucent("ButtonActiveField"));
}

} // namespace
