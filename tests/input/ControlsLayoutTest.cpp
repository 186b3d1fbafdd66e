#include <gtest/gtest.h>

#include "ControlsFixture.h"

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
};

TEST_P(ControlsLayoutTest, ControlsFitTheScreenAndKeepClearOfEachOther)
{
    const Screen& s = GetParam();
    input.SetScreen({s.width, s.height, 1.0f, s.safeArea});
    runtime->GetSystem<engine::RenderSystem>().SetHeadlessScreenSize({s.width, s.height});
    AddCamera();
    AddControls();
    // Switched off in the template; they must fit when a build switches them on.
    Named("Swipe Pad").SetActive(true);
    Named("Direction Buttons").SetActive(true);
    Frames(1);
    ScreenRect safe = input.GetScreen().SafeArea();
    ScreenRect field = RectOf("JoystickActiveField");
    ScreenRect place = RectOf("Joystick Place");
    ScreenRect fire = RectOf("ButtonActiveField");
    for (const char* name : {"JoystickActiveField", "Joystick Place", "Joystick Energy Glow", "ButtonActiveField",
                             "The Sprite", "Swipe Pad", "Direction Buttons"})
        EXPECT_TRUE(Inside(RectOf(name), safe)) << name;
    EXPECT_TRUE(Inside(place, field));
    EXPECT_TRUE(Inside(RectOf("The Sprite"), fire));
    EXPECT_FALSE(Overlap(field, fire));
    EXPECT_FALSE(Overlap(RectOf("Swipe Pad"), fire));
    EXPECT_FALSE(Overlap(RectOf("Swipe Pad"), field));
    // The whole base, and the knob at its full travel, lie where the finger is followed.
    Vector2 centre = CentreOf("Joystick Place");
    EXPECT_LT(place.x + place.width, s.width / 3);
    EXPECT_LT(centre.x + s.width / 20 + RectOf("Image Joystick Touch").width / 2, s.width / 3);
    // A finger can reach running on every side of the centre without leaving the field.
    float running = 1.3f * static_cast<float>(s.height) / 18.0f;
    EXPECT_TRUE(field.Contains(centre + Vector2{running + 2, running + 2}));
    EXPECT_TRUE(field.Contains(centre - Vector2{running + 2, running + 2}));
}

INSTANTIATE_TEST_SUITE_P(
    PhonesAndWindows, ControlsLayoutTest,
    ::testing::Values(Screen{"Phone16x9", 1920, 1080, {}}, Screen{"Phone19x9", 2280, 1080, {}},
                      Screen{"Phone20x9Notch", 2400, 1080, {90, 0, 2220, 1080}},
                      Screen{"Phone21x9Notch", 2520, 1080, {110, 40, 2300, 1040}},
                      Screen{"SmallPhone16x9", 1280, 720, {}}, Screen{"Window16x10", 1280, 800, {}},
                      Screen{"Window4x3", 1024, 768, {}}),
    [](const auto& info) { return info.param.name; });

} // namespace
