/*
 * Taps the joystick with one finger and counts how often the double-tap message is logged,
 * depending on the time between taps, their place and whether the voice zone is shown.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "input/JoystickButtonScript.h"
#include "platform/app/Log.h"

using engine::Vector2;

namespace {

class DoubleTapTest : public ControlsFixture {
protected:
    DoubleTapTest()
    {
        // Made before the controls, so that it exists when their scripts first run.
        voiceZone = runtime->CreateGameObject("Player Voice Zone");
        AddCamera();
        AddControls();
        Frames(1);
    }
    // A tap: down for `held` frames, then up, then `gap` frames before the next.
    void Tap(Vector2 worldOffset, int held = 3, int gap = 3)
    {
        Vector2 at = FromJoystickCentre(worldOffset);
        Press(0, at);
        Frames(held);
        Lift(0, at);
        Frames(gap);
    }
    size_t Detected() const { return log.Count(JoystickButtonScript::DOUBLE_CLICK_LOG); }

    engine::LogCapture log;
    engine::GameObject* voiceZone;
};

TEST_F(DoubleTapTest, VoiceZoneIsHiddenBeforeTheFirstFrame) { EXPECT_FALSE(voiceZone->GetActiveSelf()); }

TEST_F(DoubleTapTest, TwoQuickTapsNearTheCentreAreLoggedOnce)
{
    Tap({0.5f, -0.9f});
    // This tap is about 1.56 units from the centre yet counts, while 1.3 along one axis does not:
    // the area is a square, not a circle.
    Tap({-1.1f, 1.1f});
    Frames(30);
    EXPECT_EQ(Detected(), 1u);
}

TEST_F(DoubleTapTest, SlowOrDistantTapsAreNoDoubleTap)
{
    struct Row {
        const char* what;
        Vector2 first;
        Vector2 second;
        int gapFrames;
    };
    // The first row puts 3 held and 15 free frames between the presses, which is the 0.3 s of its
    // label.
    const Row rows[] = {
        {"second tap after 0.3 s", {}, {}, 15},
        {"first tap outside the square", {1.3f, 0.0f}, {}, 3},
        {"second tap outside the square", {}, {0.0f, -1.3f}, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Tap(r.first, 3, r.gapFrames);
        // The long gap keeps this tap from pairing with the next row's first.
        Tap(r.second, 3, 30);
        EXPECT_EQ(Detected(), 0u);
    }
}

TEST_F(DoubleTapTest, ShownVoiceZoneSuppressesTheLog)
{
    voiceZone->SetActive(true);
    Tap({});
    Tap({});
    Frames(30);
    EXPECT_EQ(Detected(), 0u);
}

} // namespace
