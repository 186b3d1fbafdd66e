#include <gtest/gtest.h>

#include <initializer_list>

#include "ControlsFixture.h"
#include "input/ControlSettingsSystem.h"

using engine::ScreenRect;
using engine::Vector2;

namespace {

struct Screen {
    const char* name;
    int width;
    int height;
    ScreenRect safeArea;
};

class ControlsLayoutTest : public ControlsFixture, public ::testing::WithParamInterface<Screen> {
protected:
    static bool Inside(const ScreenRect& inner, const ScreenRect& outer)
    {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.width <= outer.x + outer.width + 0.5f &&
               inner.y + inner.height <= outer.y + outer.height + 0.5f;
    }
    static bool Overlap(const ScreenRect& a, const ScreenRect& b)
    {
        return !ScreenRect::Intersection(a, b).IsEmpty();
    }
    void LayOut(const Screen& s)
    {
        input.SetScreen({s.width, s.height, 1.0f, s.safeArea});
        runtime->GetSystem<engine::RenderSystem>().SetHeadlessScreenSize({s.width, s.height});
        AddCamera();
        AddControls();
        Frames(1);
    }
    // Inside the safe area, the base inside its field, the fire field clear of the
    // joystick's; a finger can reach running on every side of the centre without
    // leaving the field. Returns the base's centre.
    Vector2 ExpectControlsFit(std::initializer_list<const char*> shown)
    {
        ScreenRect safe = input.GetScreen().SafeArea();
        ScreenRect field = RectOf("JoystickActiveField");
        for (const char* name : shown) EXPECT_TRUE(Inside(RectOf(name), safe)) << name;
        EXPECT_TRUE(Inside(RectOf("Joystick Place"), field));
        EXPECT_TRUE(Inside(RectOf("The Sprite"), RectOf("ButtonActiveField")));
        EXPECT_FALSE(Overlap(field, RectOf("ButtonActiveField")));
        Vector2 centre = CentreOf("Joystick Place");
        float running = 1.3f * static_cast<float>(input.GetScreen().height) / 18.0f;
        EXPECT_TRUE(field.Contains(centre + Vector2{running + 2, running + 2}));
        EXPECT_TRUE(field.Contains(centre - Vector2{running + 2, running + 2}));
        return centre;
    }
};

TEST_P(ControlsLayoutTest, ControlsFitTheScreenAndKeepClearOfEachOther)
{
    const Screen& s = GetParam();
    LayOut(s);
    // Switched off in the template; they must fit when a build switches them on.
    Named("Swipe Pad").SetActive(true);
    Named("Direction Buttons").SetActive(true);
    Frames(1);
    Vector2 centre = ExpectControlsFit({"JoystickActiveField", "Joystick Place", "Joystick Energy Glow",
                                        "ButtonActiveField", "The Sprite", "Swipe Pad", "Direction Buttons"});
    EXPECT_FALSE(Overlap(RectOf("Swipe Pad"), RectOf("ButtonActiveField")));
    EXPECT_FALSE(Overlap(RectOf("Swipe Pad"), RectOf("JoystickActiveField")));
    // The whole base, and the knob at its full travel, lie where the finger is followed.
    ScreenRect place = RectOf("Joystick Place");
    EXPECT_LT(place.x + place.width, s.width / 3);
    EXPECT_LT(centre.x + s.width / 20 + RectOf("Image Joystick Touch").width / 2, s.width / 3);
}

TEST_P(ControlsLayoutTest, LargeLeftHandedControlsFitMirrored)
{
    const Screen& s = GetParam();
    LayOut(s);
    ScreenRect defaultFire = RectOf("ButtonActiveField");
    runtime->GetSystem<ControlSettingsSystem>().SetSettings({ControlSettings::MAX_CONTROLS_SIZE, 1.0f, true});
    Named("Direction Buttons").SetActive(true);
    Frames(1);
    Vector2 centre = ExpectControlsFit({"JoystickActiveField", "Joystick Place", "Joystick Energy Glow",
                                        "ButtonActiveField", "The Sprite", "Direction Buttons"});
    // Swapped sides, and bigger than before (as much as fits on a narrow screen).
    ScreenRect fire = RectOf("ButtonActiveField");
    EXPECT_NEAR(fire.x, input.GetScreen().SafeArea().x, 0.5f);
    EXPECT_GT(RectOf("JoystickActiveField").x, s.width / 2);
    EXPECT_GT(fire.width, defaultFire.width * 1.1f);
    // The base and the knob at full travel lie in the right third, where the finger is followed.
    float rightThird = static_cast<float>(s.width - s.width / 3);
    EXPECT_GT(RectOf("Joystick Place").x, rightThird);
    EXPECT_GT(centre.x - s.width / 20 - RectOf("Image Joystick Touch").width / 2, rightThird);
}

INSTANTIATE_TEST_SUITE_P(
    PhonesAndWindows, ControlsLayoutTest,
    ::testing::Values(Screen{"Phone16x9", 1920, 1080, {}}, Screen{"Phone19x9", 2280, 1080, {}},
                      Screen{"Phone20x9Notch", 2400, 1080, {90, 0, 2220, 1080}},
                      Screen{"Phone21x9Notch", 2520, 1080, {110, 40, 2300, 1040}},
                      Screen{"SmallPhone16x9", 1280, 720, {}}, Screen{"Window16x10", 1280, 800, {}},
                      Screen{"Window4x3", 1024, 768, {}}, Screen{"SquareWindow", 1000, 1000, {}}),
    [](const auto& info) { return info.param.name; });

} // namespace
