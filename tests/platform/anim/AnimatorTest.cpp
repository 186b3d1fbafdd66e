/*
 * Drives animators through whole frames on a virtual clock and checks what they did to transforms,
 * sprites, child objects and the event recorder. Timing follows one rule throughout: the first
 * frame after a state starts shows its start time without advancing, so N steps of time need N + 1
 * frames. That is why many counts are written as 1 + n or are one more than a round number. A call
 * to Play with an explicit time starts the state afresh, and the next frame is again such a first
 * frame.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/app/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

using engine::Animator;
using Strings = std::vector<std::string>;

namespace {

// The tank's default state Idle lasts one second and moves x from 0 towards 2 at a steady rate, so
// a quarter of a pass is worth 0.5 in x.
class AnimatorTest : public AnimFixture {};

// Frame 1 plays a new state's start; each later frame moves it on by 1/60 s.
TEST_F(AnimatorTest, LoopingStateMovesAlongItsKeysAndWraps)
{
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    Frames(31);
    // 31 frames are 30 steps of 1/60 s, or half a pass.
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5, 1e-4);
    engine::Vector3 p = tank->GetTransform().GetLocalPosition();
    EXPECT_NEAR(p.x, 1.0, 1e-3);
    EXPECT_NEAR(p.y, 2.0, 1e-3);
    Frames(45); // 1.25 s: the second pass, a quarter in
    // Normalized time keeps counting passes: its whole part is the number of finished passes and
    // its fraction the place in the current one.
    EXPECT_NEAR(animator->GetNormalizedTime(), 1.25, 1e-4);
    EXPECT_NEAR(tank->GetTransform().GetLocalPosition().x, 0.5, 1e-3);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTimes)
{
    Frames(1 + 150); // 2.5 s
    // Where two passes meet, the event at the very end of the old pass comes before the one at the
    // start of the new pass.
    EXPECT_EQ(recorder->Arguments(),
              (Strings{"start", "quarter", "end", "start", "quarter", "end", "start", "quarter"}));
    // Game times at which the events fall due. Each has to arrive in the first frame at or after
    // its time, hence within one frame's length; the small tolerance below absorbs rounding.
    const double due[] = {0, 0.25, 1, 1, 1.25, 2, 2, 2.25};
    for (size_t i = 0; i < recorder->received.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(recorder->received[i].gameTime, due[i] - 1e-5);
        EXPECT_LT(recorder->received[i].gameTime, due[i] + 1.0 / 60);
    }
}

TEST_F(AnimatorTest, BigStepsFireEveryPassCrossed)
{
    struct Case {
        float speed;
        int frames;
        size_t starts, quarters, ends;
    };
    // Frames of 0.1 s; a frame of 3 s crosses three passes.
    const Case cases[] = {{30, 2, 4, 3, 3}, {5, 5, 3, 2, 2}, {30, 3, 7, 6, 6}};
    // A step is 0.1 s times the speed. At speed 30, two frames give one step of 3 s: starts at 0,
    // 1, 2 and 3, but only three quarters and three ends. At speed 5, five frames give four steps
    // of 0.5 s, which stop exactly on 2 s and so include the third start.
    virtualClock->SetStep(0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // The explicit time restarts Idle although it is already playing; without it each case
        // would carry on from where the last one stopped.
        animator->Play("Idle", -1, 0.0f);
        animator->speed = c.speed;
        recorder->received.clear();
        Frames(c.frames);
        EXPECT_EQ(recorder->Count("start"), c.starts);
        EXPECT_EQ(recorder->Count("quarter"), c.quarters);
        EXPECT_EQ(recorder->Count("end"), c.ends);
    }
}

TEST_F(AnimatorTest, OnceStatesEndOnTheirLastFrameOrGoToTheirNext)
{
    animator->Play("Hold");
    // Two seconds of steps, yet the normalized time stays at 1 and the event is not repeated. Idle
    // never had a frame before Play, so its own start event is absent as well.
    Frames(1 + 120);
    EXPECT_TRUE(animator->IsInState("Hold"));
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 1.0f);
    EXPECT_EQ(recorder->Arguments(), Strings{"held"});

    recorder->received.clear();
    animator->Play("Shoot");
    // 15 steps are 0.25 s. Another 15 bring Shoot to 0.5 s, by which time it has handed over to
    // Idle.
    Frames(1 + 15);
    EXPECT_NEAR(tank->GetTransform().GetLocalRotation(), 45.0f, 0.1f);
    Frames(15);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Idle needs a frame of its own to play time 0, where its start event lies.
    Frames(1);
    EXPECT_EQ(recorder->Arguments(), (Strings{"shot", "start"}));
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsFrozen)
{
    engine::GameObject* other = MakeTank("Menu Tank");
    auto* unscaled = other->GetComponent<Animator>();
    unscaled->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    engine::Time::SetTimeScale(0.0f);
    // Both animators get the same 31 frames. The scaled one stays at 0 but still plays its first
    // frame, so its start event fires even with time frozen.
    Frames(31);
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.0f);
    EXPECT_EQ(recorder->Arguments(), Strings{"start"});
    EXPECT_NEAR(unscaled->GetNormalizedTime(), 0.5, 1e-4);
    EXPECT_NEAR(other->GetTransform().GetLocalPosition().x, 1.0, 1e-3);
    engine::Time::SetTimeScale(1.0f);
    // All 15 frames advance the scaled animator, because its first frame was already used up
    // during the freeze.
    Frames(15);
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.25, 1e-4);
}

TEST_F(AnimatorTest, RequestingThePlayingStateContinuesItUnlessATimeIsGiven)
{
    Frames(31);
    animator->Play("Idle");
    Frames(1);
    // One step on from 0.5: a request without a time neither restarts the state nor costs a frame.
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5 + 1.0 / 60, 1e-4);
    recorder->received.clear();
    animator->Play("Idle", -1, 0.75f);
    Frames(1);
    // The frame after the jump shows exactly 0.75 and does not advance.
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.75f);
    EXPECT_NEAR(tank->GetTransform().GetLocalPosition().x, 1.5, 1e-4);
    Frames(15);
    EXPECT_EQ(recorder->Arguments(), (Strings{"end", "start"})); // nothing before 0.75 in the first pass
    // Layer 0 is accepted just as -1 is. Going back to time 0 fires the start event again.
    animator->Play("Idle", 0, 0.0f);
    Frames(1);
    EXPECT_EQ(recorder->Arguments(), (Strings{"end", "start", "start"}));
}

TEST_F(AnimatorTest, FrameAndActivationTracksSwitchAtTheirKeys)
{
    engine::GameObject* body = &tank->GetTransform().Find("Body")->GetGameObject();
    auto* renderer = body->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* glow = runtime->CreateGameObject("Glow", &body->GetTransform());
    animator->Play("Frames"); // at half speed: 0.6 s a pass
    // Time within the state runs at 1/120 s a frame here, so 18 more frames give 0.15 and 12
    // frames give 0.1.
    Frames(1);
    EXPECT_EQ(renderer->sprite.path, "Sprites/FrameA");
    EXPECT_FALSE(glow->GetActiveSelf());
    EXPECT_FLOAT_EQ(renderer->color.r, 1.0f);
    Frames(18); // t = 0.15
    EXPECT_EQ(renderer->sprite.path, "Sprites/FrameB");
    EXPECT_FALSE(glow->GetActiveSelf());
    EXPECT_NEAR(renderer->color.r, 0.5f, 1e-3);
    EXPECT_NEAR(renderer->color.a, 0.75f, 1e-3);
    Frames(12); // t = 0.25
    EXPECT_TRUE(glow->GetActiveSelf());
    Frames(12); // t = 0.35: the second pass at 0.05
    EXPECT_EQ(renderer->sprite.path, "Sprites/FrameA");
    // The wrap has to undo the activation made late in the first pass.
    EXPECT_FALSE(glow->GetActiveSelf());
    // The renderer must also resolve the new path to a sprite, not merely store it.
    ASSERT_NE(renderer->GetSprite(), nullptr);
    EXPECT_EQ(renderer->GetSprite()->GetPath(), "Sprites/FrameA");
}

// Tracks that only swap sprites of one size or tint them change nothing anyone can tell
// while their sprite is out of view: they wait for it. Others play on.
TEST_F(AnimatorTest, TracksNobodyCanSeeWaitForTheView)
{
    engine::GameObject* view = runtime->CreateGameObject("Main Camera");
    view->tag = engine::Camera::MAIN_CAMERA_TAG;
    // The tank stays near x 0, well outside this view.
    view->GetTransform().SetPosition({20, 0, -10}); // sees x 11.1 to 28.9
    view->AddComponent<engine::Camera>()->orthographicSize = 5.0f;
    auto* body = tank->GetTransform().Find("Body")->GetGameObject().AddComponent<engine::SpriteRenderer>();
    engine::GameObject* walker = MakeTank("Walker");
    walker->AddComponent<engine::SpriteRenderer>()->sprite.path = "Sprites/FrameA";
    animator->Play("Sway");
    Frames(1 + 9); // t = 0.15: frame B, alpha 0.5
    // Nothing in the test gives Body a sprite, so frame A comes from the state's first frame,
    // which is applied even out of view. Only the later changes wait.
    EXPECT_EQ(body->sprite.path, "Sprites/FrameA");
    EXPECT_FLOAT_EQ(body->color.a, 1.0f);
    // Moves are seen by the game: they play on out of view.
    EXPECT_NEAR(walker->GetTransform().GetLocalPosition().x, 2.0 * 9 / 60, 1e-3);
    view->GetTransform().SetPosition({0, 0, -10});
    // Time ran on while the tracks waited, so the first frame in view shows the values for the
    // current time instead of resuming at frame A. Alpha falls from 1 to 0 over 0.3 s, which
    // leaves about 0.44.
    Frames(1); // t = 0.1667
    EXPECT_EQ(body->sprite.path, "Sprites/FrameB");
    EXPECT_NEAR(body->color.a, 1.0f - 0.1667f / 0.3f, 1e-3);
    EXPECT_TRUE(body->IsVisible());

    // A frame of another size may bring the sprite into view: such tracks never wait.
    tank->GetTransform().SetPosition({-10, 0, 0}); // frame A reaches x -9.5, the view -8.89
    animator->Play("Grow", -1, 0.0f);
    Frames(1);
    EXPECT_FALSE(body->IsVisible());
    Frames(9); // t = 0.15
    // With the tank at x -10, the wide sprite has to reach more than 1.11 to the right to enter
    // the view. Had the track waited for visibility, the swap that makes it visible would never
    // have happened.
    EXPECT_EQ(body->sprite.path, "Sprites/Wide");
    EXPECT_TRUE(body->IsVisible());
}

TEST_F(AnimatorTest, IntegerParametersDriveTransitions)
{
    engine::LogCapture log;
    Frames(1);
    EXPECT_EQ(animator->GetInteger("mode"), 0);
    animator->SetInteger("mode", 2);
    // A transition is taken during a frame, so each change of the parameter is followed by at
    // least one.
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Hunt"));
    animator->SetInteger("mode", 1);
    Frames(5);
    // No transition leads out of Hunt for the value 1, so the state stays.
    EXPECT_TRUE(animator->IsInState("Hunt"));
    animator->SetInteger("mode", 0);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(log.Lines().empty());

    // An unknown parameter, state or layer leaves the current state alone and logs a warning that
    // names the object.
    animator->SetInteger("nothing", 3);
    animator->Play("Nowhere");
    animator->Play("Hunt", 1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Animator on 'Tank' has no parameter named 'nothing'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Animator on 'Tank' has no state named 'Nowhere'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Animator on 'Tank' has no layer 1"));
}

TEST_F(AnimatorTest, SwitchingTheObjectOffAndOnStartsOver)
{
    animator->SetInteger("mode", 2);
    Frames(20);
    EXPECT_TRUE(animator->IsInState("Hunt"));
    tank->SetActive(false);
    Frames(3);
    tank->SetActive(true);
    // The reset is complete as soon as the object is active again, before any frame runs. The
    // parameter has to go back too, or mode 2 would lead to Hunt again.
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->GetInteger("mode"), 0);
    recorder->received.clear();
    Frames(1);
    EXPECT_EQ(recorder->Arguments(), Strings{"start"});
}

TEST_F(AnimatorTest, AnEventThatHidesTheObjectEndsTheFramesEventsAndUnansweredEventsAreLogged)
{
    engine::LogCapture log;
    animator->Play("Fade");
    Frames(1 + 30);
    EXPECT_FALSE(tank->GetActiveSelf());
    // Hiding happens through an event, and no event after it in that frame may still reach the
    // recorder.
    EXPECT_EQ(recorder->Arguments(), Strings{});
    tank->SetActive(true);
    // Reactivating went back to Idle, so Fade has to be requested again. Starting at 0.55 skips
    // the events before that point, including the one that hides the object.
    animator->Play("Fade", -1, 0.55f);
    Frames(6);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Animation event 'Nobody' on 'Tank' has no receiver"));
}

TEST_F(AnimatorTest, TemplateSettingsReachTheCopies)
{
    const engine::GameObject* original = engine::Resources::LoadTemplate("Prefabs/Animated Tank");
    ASSERT_NE(original, nullptr);
    engine::GameObject* copy = runtime->Instantiate(*original);
    auto* a = copy->GetComponent<Animator>();
    auto* body = copy->GetTransform().Find("Body")->GetGameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sprite.path, "Sprites/FrameB");
    EXPECT_TRUE(body->GetFlipX());
    EXPECT_EQ(body->sortingOrder, 50);
    EXPECT_NEAR(body->color.a, 0.5f, 0.01f);
    EXPECT_EQ(a->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
    // Half a second of steps at a quarter speed is 0.125 s within the state, where frame B is
    // showing.
    a->Play("Frames"); // a quarter speed in all: 1.2 s a pass
    Frames(1 + 30);
    EXPECT_NEAR(a->GetNormalizedTime(), 0.5 / 1.2, 1e-3);
    EXPECT_EQ(body->sprite.path, "Sprites/FrameB");
}

} // namespace
