#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"

// Waits in game time. Game time stands still while the time scale is 0, so every wait
// also stops after a number of frames: a frozen game fails the test instead of hanging it.
namespace game_time_waits {

// Twice the frames that the time takes at the clock's rate, for clocks of up to 240 frames
// a second (the last frame's length may still be that of an earlier, slower clock).
inline int FrameCap(double seconds)
{
    const double last = engine::Time::UnscaledDeltaTime();
    const double frame = last > 0.0 ? std::min(last, 1.0 / 240.0) : 1.0 / 240.0;
    return static_cast<int>(seconds * 2.0 / frame) + 60;
}

// Frames until `seconds` of game time have passed.
inline void RunFor(engine::Runtime& runtime, double seconds)
{
    const double end = engine::Time::GameTime() + seconds - 1e-9;
    for (int frame = 0; engine::Time::GameTime() < end; ++frame) {
        if (frame > FrameCap(seconds)) {
            ADD_FAILURE() << "game time stood still: " << seconds << " s did not pass";
            return;
        }
        runtime.Frame();
    }
}

// Frames until the condition holds, at most `seconds` of game time; whether it held.
template <class F>
bool RunUntil(engine::Runtime& runtime, F&& condition, double seconds)
{
    const double end = engine::Time::GameTime() + seconds;
    for (int frame = 0; !condition(); ++frame) {
        if (engine::Time::GameTime() > end || frame > FrameCap(seconds)) return false;
        runtime.Frame();
    }
    return true;
}

} // namespace game_time_waits
