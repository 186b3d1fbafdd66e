/*
 * Advances a runtime's time once a frame and serves it through the static Time calls, which read
 * the state of the current runtime. BeginFrame moves the clock first and then derives the frame,
 * game and real times from one reading.
 */
#include "platform/time/Time.h"

#include <algorithm>

#include "platform/scene/Runtime.h"
#include "platform/time/Clock.h"

namespace engine {

namespace {
TimeState& State() { return Runtime::Current().GetTimeState(); }
} // namespace

float Time::DeltaTime()
{
    const TimeState& s = State();
    return s.inFixedStep ? FIXED_DELTA_TIME : s.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::TimeScale() { return State().timeScale; }
// A negative scale becomes 0, so game time can freeze but not run backwards.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
double Time::GameTime() { return State().gameTime; }
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::RealtimeSinceStartup() { return State().realTime; }
int64_t Time::FrameCount() { return State().frameCount; }

void TimeState::BeginFrame(Clock& clock)
{
    clock.BeginFrame();
    double now = clock.NowSeconds();
    // The first frame sets the starting point, so its elapsed time is 0.
    if (frameCount == 0) {
        clockStart = now;
        lastClock = now;
    }
    double elapsed = std::max(0.0, now - lastClock);
    lastClock = now;
    // A stall of 3 seconds adds only 0.1 to unscaledTime, while realTime moves on by the full 3.
    unscaledDeltaTime = static_cast<float>(std::min<double>(elapsed, Time::MAXIMUM_DELTA_TIME));
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    gameTime += deltaTime;
    realTime = now - clockStart;
    fixedAccumulator += deltaTime;
    ++frameCount;
}

} // namespace engine
