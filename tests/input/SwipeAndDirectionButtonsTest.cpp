/*
 * Checks the two other ways of giving a direction by touch: dragging on the swipe pad, which
 * reports a vector and a name, and pressing direction buttons, which write a name into the
 * vehicle. Both fixtures switch their control on and run a frame before a test touches it. The
 * tests then press, move and lift by finger number, with a frame after each step whose effect they
 * check.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "input/SwipePadScript.h"
#include "player/PlayerControllerScript.h"

using engine::Vector2;

namespace {

// The template carries the swipe pad and the direction buttons switched off; these tests
// switch them on.
class SwipePadTest : public ControlsFixture {
protected:
    SwipePadTest()
    {
        AddCamera();
        AddControls();
        Named("Swipe Pad").SetActive(true);
        pad = Named("Swipe Pad").GetComponent<SwipePadScript>();
        Frames(1);
        centre = CentreOf("Swipe Pad");
    }
    SwipePadScript* pad;
    Vector2 centre;
};

TEST_F(SwipePadTest, DragGivesDirectionAndName)
{
    struct Row {
        Vector2 drag;
        const char* name;
    };
    // The larger axis gives the name, even by a single pixel as in {-100, -99}; equal axes give
    // "None" although the vector itself is reported. Drags are in pixels, y upwards.
    const Row rows[] = {{{100, 20}, "Right"}, {{-100, -99}, "Left"}, {{30, 120}, "Up"},
                        {{-5, -150}, "Down"},  {{80, 80}, "None"},    {{-70, 70}, "None"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Press(0, centre);
        Frames(1);
        Move(0, centre + r.drag);
        Frames(1);
        EXPECT_EQ(pad->GetDirectionVector2(), r.drag);
        EXPECT_NEAR(pad->GetNormalizedDirectionVector2().Magnitude(), 1.0f, 1e-5f);
        EXPECT_EQ(pad->GetDirectionName(), r.name);
        // The smoothed vector stays zero during these drags, unlike the plain and the normalized
        // one.
        EXPECT_EQ(pad->GetSmoothedDirectionVector2(), Vector2{});
        Lift(0, centre + r.drag);
        Frames(1);
        EXPECT_EQ(pad->GetDirectionVector2(), Vector2{});
        EXPECT_EQ(pad->GetDirectionName(), "None");
    }
}

TEST_F(SwipePadTest, OnlyTheFingerThatPressedItCounts)
{
    Press(0, centre);
    Frames(1);
    Move(0, centre + Vector2{100, 0});
    Frames(1);
    // A second finger pressing the pad and dragging across it changes nothing.
    Press(1, centre + Vector2{-50, -50});
    Frames(1);
    // Were this finger counted, its drag of {0, 150} would read "Up", and its release would clear
    // the first finger's "Right".
    Move(1, centre + Vector2{-50, 100});
    Frames(2);
    Lift(1, centre + Vector2{-50, 100});
    Frames(1);
    EXPECT_EQ(pad->GetDirectionName(), "Right");
    EXPECT_EQ(pad->GetDirectionVector2(), (Vector2{100, 0}));
}

class DirectionButtonsTest : public ControlsFixture {
protected:
    DirectionButtonsTest()
    {
        vehicle = runtime->CreateGameObject("Player Body")->AddComponent<PlayerControllerScript>();
        AddCamera();
        AddControls();
        Named("Direction Buttons").SetActive(true);
        Frames(1);
    }
    PlayerControllerScript* vehicle;
};

TEST_F(DirectionButtonsTest, PressWritesItsDirectionAndItsOwnReleaseWritesNone)
{
    Press(0, CentreOf("Move Up"));
    Frames(1);
    EXPECT_EQ(vehicle->playerDirection, "Up");
    Press(1, CentreOf("Move Left"));
    Frames(1);
    EXPECT_EQ(vehicle->playerDirection, "Left");
    // The last release wins, though "Left" is still held.
    Lift(0, CentreOf("Move Up"));
    Frames(1);
    // The vehicle holds one direction, not a set of held buttons: a release writes "None"
    // whichever button wrote last.
    EXPECT_EQ(vehicle->playerDirection, "None");
    for (const char* name : {"Move Down", "Move Right"}) {
        Press(2, CentreOf(name));
        Frames(1);
        // Dropping the five characters of "Move " leaves the direction, so "Move Down" must write
        // "Down".
        EXPECT_EQ(vehicle->playerDirection, std::string(name).substr(5));
        Lift(2, CentreOf(name));
        Frames(1);
    }
}

} // namespace
