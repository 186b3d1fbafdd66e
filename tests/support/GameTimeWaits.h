#pragma once
#include <gtest/gtest.h>

#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"

// Waits in game time. Game time stands still while the time scale is 0, so every wait
// also stops after a number of frames: a frozen game fails the test instead of hanging it.
namespace game_time_waits {

inline int FrameCap(double seconds) { return static_cast<int>(seconds * 60.0 * 2.0) + 60; }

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
