/*
 * Checks which element receives each pointer event and in what order. Tests lay out overlapping or
 * separate targets, move simulated fingers over them, and compare the journal, whose entries carry
 * the object, the event and the pointer id. The element hit on press keeps receiving that finger's
 * events until release, even when the finger slides off it. Since TakeJournal empties the list,
 * each check covers one stretch of the gesture.
 */
#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "platform/ui/TextLabel.h"

#include "CanvasFixture.h"

using engine::TouchPhase;
using Journal = std::vector<std::string>;

namespace {

class EventSystemTest : public CanvasFixture {};

TEST_F(EventSystemTest, PressDragAndReleaseGoToTheTopmostElement)
{
    Target("below", canvas, {0, 0}, {400, 400});
    // Made later under the same parent, it lies on top. The two overlap from 100 to 400 on both
    // axes, so the press at 150 is over both.
    engine::GameObject* above = Target("above", canvas, {100, 100}, {400, 400});
    // A label over it neither catches the finger nor hides the element.
    auto* caption = Element("caption", above, {0, 0}, {400, 400});
    caption->GetGameObject().AddComponent<engine::TextLabel>()->text = "Go";

    Finger(TouchPhase::Began, 0, {150, 150});
    EXPECT_EQ(TakeJournal(), (Journal{"above.down#0"}));
    // Under the drag threshold nothing is dragged yet.
    Finger(TouchPhase::Moved, 0, {155, 150});
    // A move of 5 pixels from the press stays silent, while 20 pixels starts the drag.
    EXPECT_EQ(TakeJournal(), Journal{});
    Finger(TouchPhase::Moved, 0, {170, 150});
    Frames(1);  // a stationary finger does not drag
    EXPECT_EQ(TakeJournal(), (Journal{"above.drag#0"}));
    Finger(TouchPhase::Ended, 0, {170, 150});
    // The drag doesn't cancel the click, because the finger lifts over the element it pressed.
    // Exit comes last, as a lifted finger is no longer over anything.
    EXPECT_EQ(TakeJournal(), (Journal{"above.up#0", "above.click#0", "above.exit#0"}));

    // Where only the lower element is, it gets the finger.
    Finger(TouchPhase::Began, 1, {50, 50});
    Finger(TouchPhase::Ended, 1, {50, 50});
    EXPECT_EQ(TakeJournal(), (Journal{"below.down#1", "below.up#1", "below.click#1", "below.exit#1"}));
}

TEST_F(EventSystemTest, PressesBubbleUpToTheNearestHandlerAndCanvasOrderDecidesTheTop)
{
    engine::GameObject* button = Target("button", canvas, {0, 0}, {200, 200});
    // The icon's image is hit first but has no handlers, so the press climbs to its parent, the
    // button.
    auto* icon = Element("icon", button, {50, 50}, {100, 100});
    icon->GetGameObject().AddComponent<engine::Image>();
    // A canvas made later but sorted lower lies underneath.
    engine::GameObject* back = MakeCanvas("back", -1);
    Target("backdrop", back, {0, 0}, {1920, 1080});

    Finger(TouchPhase::Began, 0, {100, 100});
    Finger(TouchPhase::Ended, 0, {100, 100});
    EXPECT_EQ(TakeJournal(), (Journal{"button.down#0", "button.up#0", "button.click#0", "button.exit#0"}));
    Finger(TouchPhase::Began, 0, {1000, 1000});
    EXPECT_EQ(TakeJournal(), (Journal{"backdrop.down#0"}));
}

TEST_F(EventSystemTest, AFullScreenPanelSwallowsAndInactiveOrDisabledElementsGetNothing)
{
    engine::GameObject* field = Target("field", canvas, {0, 0}, {400, 400});
    auto* blocker = Element("blocker", canvas, {0, 0}, {1920, 1080});
    // A clear colour still catches the finger. Neither the blocker nor its canvas handles
    // pointers, so the press is dropped instead of falling through to the field.
    blocker->GetGameObject().AddComponent<engine::Image>()->color = engine::Color::Clear();

    Finger(TouchPhase::Began, 0, {100, 100});
    Finger(TouchPhase::Ended, 0, {100, 100});
    EXPECT_EQ(TakeJournal(), Journal{});

    // With the blocker gone, the silence that follows can only come from the field: the first tap
    // meets an inactive object, the second an active one whose handler is disabled.
    blocker->GetGameObject().SetActive(false);
    field->SetActive(false);
    Finger(TouchPhase::Began, 0, {100, 100});
    Finger(TouchPhase::Ended, 0, {100, 100});
    field->SetActive(true);
    field->GetComponent<PointerJournal>()->SetEnabled(false);
    Finger(TouchPhase::Began, 0, {100, 100});
    Finger(TouchPhase::Ended, 0, {100, 100});
    EXPECT_EQ(TakeJournal(), Journal{});

    // Switched off while pressed: no release reaches it.
    field->GetComponent<PointerJournal>()->SetEnabled(true);
    Finger(TouchPhase::Began, 0, {100, 100});
    // The press was already delivered by the frame inside Finger, so "down" is recorded, but
    // neither up, click nor exit follows.
    field->SetActive(false);
    Finger(TouchPhase::Ended, 0, {100, 100});
    EXPECT_EQ(TakeJournal(), (Journal{"field.down#0"}));
}

TEST_F(EventSystemTest, AFingerSlidingOffLeavesAndDoesNotClick)
{
    Target("field", canvas, {0, 0}, {400, 400});
    Finger(TouchPhase::Began, 3, {100, 100});
    Finger(TouchPhase::Moved, 3, {600, 100});
    // x = 600 is outside the 400-wide field. Exit is reported before the drag, and the drag still
    // goes to the element that was pressed.
    EXPECT_EQ(TakeJournal(), (Journal{"field.down#3", "field.exit#3", "field.drag#3"}));
    Finger(TouchPhase::Ended, 3, {600, 100});
    // The release reaches the pressed element, without a click and without a second exit.
    EXPECT_EQ(TakeJournal(), (Journal{"field.up#3"}));
}

// Two fingers on two elements at once, landing and lifting in either order.
class TwoFingers : public EventSystemTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {
protected:
    struct Contact {
        std::string element;
        int id;
        engine::Vector2 at;
        // Builds the same text as PointerJournal, so expectations can be written per contact.
        std::string Event(const char* what) const { return element + "." + what + "#" + std::to_string(id); }
    };
};

TEST_P(TwoFingers, EachElementFollowsItsOwnFinger)
{
    auto [joystickLandsFirst, joystickLiftsFirst] = GetParam();
    Target("joystick", canvas, {0, 0}, {600, 1080});
    Target("fire", canvas, {1320, 0}, {600, 1080});
    // Finger ids in landing order.
    Contact joystick{"joystick", joystickLandsFirst ? 0 : 1, {100, 100}};
    // Whichever finger lands first gets id 0, so the ids swap sides with the landing order.
    Contact fire{"fire", joystickLandsFirst ? 1 : 0, {1500, 100}};
    const Contact& lander = joystickLandsFirst ? joystick : fire;
    const Contact& follower = joystickLandsFirst ? fire : joystick;

    Finger(TouchPhase::Began, lander.id, lander.at);
    Finger(TouchPhase::Began, follower.id, follower.at);
    EXPECT_EQ(TakeJournal(), (Journal{lander.Event("down"), follower.Event("down")}));

    const Contact& lifter = joystickLiftsFirst ? joystick : fire;
    const Contact& stayer = joystickLiftsFirst ? fire : joystick;
    Finger(TouchPhase::Ended, lifter.id, lifter.at);
    // The other finger is still down, and its element must stay silent here.
    EXPECT_EQ(TakeJournal(), (Journal{lifter.Event("up"), lifter.Event("click"), lifter.Event("exit")}));
    // 40 pixels is enough to drag, yet both contacts stay inside their 600-wide elements, so the
    // click still follows.
    Finger(TouchPhase::Moved, stayer.id, stayer.at + engine::Vector2{40, 0});
    Finger(TouchPhase::Ended, stayer.id, stayer.at + engine::Vector2{40, 0});
    EXPECT_EQ(TakeJournal(), (Journal{stayer.Event("drag"), stayer.Event("up"), stayer.Event("click"), stayer.Event("exit")}));
}

// Two booleans combined give four runs, one for each landing and lifting order.
INSTANTIATE_TEST_SUITE_P(Orders, TwoFingers, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST_F(EventSystemTest, TheMouseIsItsOwnPointer)
{
    Target("field", canvas, {0, 0}, {400, 400});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 100;
    // Mouse events count y downwards, so 900 is 180 pixels above the bottom, inside the 400-high
    // field.
    e.button.y = 900;  // from the top of a 1080-pixel window
    input.HandleEvent(e);
    Frames(1);
    // The id -1 keeps the mouse apart from the finger ids, which start at 0 in these tests.
    EXPECT_EQ(TakeJournal(), (Journal{"field.down#-1"}));
}

} // namespace
