/*
 * Checks how long the loop should sleep between frames and when it should skip frames altogether.
 * The tests pass in made-up times in seconds, so nothing here waits or depends on the speed of the
 * machine. A pacer remembers earlier calls, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include "platform/app/FramePacer.h"

using engine::FramePacer;

namespace {

constexpr double FRAME = 1.0 / 60.0;

TEST(FramePacerTest, FramesStartAtTheRefreshRateAndALateOneDoesNotMakeTheNextHurry)
{
    FramePacer pacer;
    pacer.SetRefreshRate(0, false); // unknown: 60 Hz
    EXPECT_NEAR(pacer.SecondsToNextFrame(0.002), FRAME, 1e-9);
    // The next frame took 2 ms as well: the sleep makes up the rest of its period.
    EXPECT_NEAR(pacer.SecondsToNextFrame(FRAME + 0.004), FRAME - 0.002, 1e-9);
    // One took 50 ms: the next starts at once, and the one after a full period later.
    const double late = 2 * FRAME + 0.050;
    // The frame was due at 0.002 + 2 * FRAME, which has passed, so the wait is zero, not negative.
    // The schedule then restarts from this moment; otherwise the next call would also return 0 to
    // catch up.
    EXPECT_EQ(pacer.SecondsToNextFrame(late), 0.0);
    EXPECT_NEAR(pacer.SecondsToNextFrame(late + 0.001), FRAME - 0.001, 1e-9);
}

TEST(FramePacerTest, ThePeriodFollowsTheDisplayAndLeavesRoomToAWorkingVsync)
{
    struct Case {
        int hertz;
        bool vsync;
        double seconds;
    };
    for (const Case& c : {Case{0, false, FRAME}, Case{-5, false, FRAME}, Case{144, false, 1.0 / 144},
                          Case{60, true, 1.0 / (60 * FramePacer::VSYNC_HEADROOM)}}) {
        // A new pacer for each case keeps one rate from affecting the next.
        FramePacer pacer;
        pacer.SetRefreshRate(c.hertz, c.vsync);
        EXPECT_NEAR(pacer.GetFrameSeconds(), c.seconds, 1e-12) << c.hertz << " Hz";
    }
}

TEST(FramePacerTest, NoFramesRunWhileHiddenOrPausedOutOfFocusOnceThePauseHasShown)
{
    using Action = FramePacer::Action;
    using State = FramePacer::WindowState;
    FramePacer pacer;
    EXPECT_EQ(pacer.Decide(0.0, State{}), Action::RunFrame);
    EXPECT_EQ(pacer.Decide(0.1, State{false, true, false}), Action::Idle) << "minimised";
    EXPECT_EQ(pacer.Decide(0.2, State{true, false, false}), Action::RunFrame) << "out of focus, still playing";
    EXPECT_EQ(pacer.Decide(0.3, State{true, true, true}), Action::RunFrame) << "paused in front of the player";

    // Visible, without focus, and paused.
    const State away{true, false, true};
    // This first call in the away state starts the wait. Idling begins exactly SETTLE_SECONDS
    // later, not at 0.9 of it.
    EXPECT_EQ(pacer.Decide(1.0, away), Action::RunFrame);
    EXPECT_EQ(pacer.Decide(1.0 + FramePacer::SETTLE_SECONDS * 0.9, away), Action::RunFrame) << "the pause panel slides in";
    EXPECT_EQ(pacer.Decide(1.0 + FramePacer::SETTLE_SECONDS, away), Action::Idle);
    EXPECT_EQ(pacer.Decide(60.0, away), Action::Idle);
    EXPECT_EQ(pacer.Decide(61.0, State{true, true, true}), Action::RunFrame) << "focus back";
    // Leaving the focus again starts the wait anew.
    EXPECT_EQ(pacer.Decide(61.5, away), Action::RunFrame);
    EXPECT_EQ(pacer.Decide(61.5 + FramePacer::SETTLE_SECONDS, away), Action::Idle);
}

} // namespace
