/*
 * Checks how a box is moved clear of the on-screen controls and when a place counts as free, using
 * the shipped HUD. The fixture builds the panel under a canvas, runs two frames and then looks up
 * the script; the expected shifts follow from the joystick base's rectangle, which the test
 * confirms first.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "input/FreePlayAreaScript.h"
#include "platform/ui/Canvas.h"

using engine::ScreenRect;
using engine::Vector2;

namespace {

// The level's HUD as shipped, on a 16:9 screen: the joystick's base covers x and y 90 to
// 450 of the bottom-left corner, and nothing else lies near it.
class FreePlayAreaTest : public ControlsFixture {
protected:
    FreePlayAreaTest()
    {
        engine::GameObject* canvas = runtime->CreateGameObject("Canvas UI");
        canvas->AddComponent<engine::Canvas>()->matchWidthOrHeight = 1.0f;
        Instantiate("Prefabs/_Mandatory Elements/_Canvas_UI/Level UI Panel", &canvas->GetTransform());
        Frames(2);
        area = runtime->FindObjectOfType<FreePlayAreaScript>();
    }
    FreePlayAreaScript* area = nullptr;
};

TEST_F(FreePlayAreaTest, ShiftsTheBoxTheShortestWayTheLimitsAllowAndOutOfNarrowStrips)
{
    ASSERT_NE(area, nullptr);
    // The shifts below are worked out from these edges, so a changed layout stops the test here.
    ASSERT_EQ(RectOf("Joystick Place"), (ScreenRect{90.0f, 90.0f, 360.0f, 360.0f}));
    const FreePlayAreaScript::ShiftRange open{};
    // Lowest shift first, then highest: a largest y of 0 forbids moving up.
    const FreePlayAreaScript::ShiftRange noneUp{{-1e30f, -1e30f}, {1e30f, 0.0f}};
    const FreePlayAreaScript::ShiftRange stuck{{0.0f, 0.0f}, {0.0f, 0.0f}};
    struct Case {
        const char* what;
        ScreenRect box;
        FreePlayAreaScript::ShiftRange range;
        Vector2 shift;
    };
    // The box at (200, 420) clears the top edge at 450 by going up 30, or the right edge by 250.
    // Left would take only 170, but the strip there is 90 wide and counts as too narrow.
    const Case cases[] = {
        {"in the open", {930.0f, 510.0f, 60.0f, 60.0f}, open, {0.0f, 0.0f}},
        {"on the joystick's top edge: up", {200.0f, 420.0f, 60.0f, 60.0f}, open, {0.0f, 30.0f}},
        {"up not allowed: right", {200.0f, 420.0f, 60.0f, 60.0f}, noneUp, {250.0f, 0.0f}},
        {"below the joystick, too near the edge: right", {200.0f, 10.0f, 60.0f, 60.0f}, open, {250.0f, 0.0f}},
        {"off the screen: back on, then clear", {-100.0f, 510.0f, 60.0f, 60.0f}, open, {100.0f, 0.0f}},
        {"nowhere to go: stays", {200.0f, 420.0f, 60.0f, 60.0f}, stuck, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Vector2 shift = area->ShiftToClear(c.box, c.range);
        EXPECT_NEAR(shift.x, c.shift.x, 1e-3f) << c.what;
        EXPECT_NEAR(shift.y, c.shift.y, 1e-3f) << c.what;
    }
    EXPECT_TRUE(area->IsFree({960.0f, 540.0f}, {60.0f, 60.0f}));
    EXPECT_FALSE(area->IsFree({270.0f, 270.0f}, {60.0f, 60.0f}));
    // The strip is refused here as it is in ShiftToClear, though the base starts only at y 90.
    EXPECT_FALSE(area->IsFree({270.0f, 40.0f}, {60.0f, 60.0f})) << "the strip below the joystick";
    EXPECT_FALSE(area->IsFree({-5.0f, 540.0f}, {60.0f, 60.0f}));
}

} // namespace
