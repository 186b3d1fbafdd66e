#pragma once
#include <cstdint>

namespace engine {

class Clock;

// Frame time of the current runtime. Scaled frame time is the unscaled frame time times
// the time scale; during fixed steps the frame time is the fixed step.
class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    // Longest frame the game simulates; a longer stall plays as this.
    static constexpr float MAXIMUM_DELTA_TIME = 0.1f;

    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return FIXED_DELTA_TIME; }
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since the runtime started.
    static double GameTime();
    // Unscaled frame seconds since the runtime started.
    static double UnscaledTime();
    // Real seconds since the runtime started, as the clock says.
    static double RealtimeSinceStartup();
    static int64_t FrameCount();
};

// The state behind Time, owned by a runtime.
struct TimeState {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    double realTime = 0.0;
    double clockStart = 0.0;
    double lastClock = 0.0;
    double fixedAccumulator = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;

    void BeginFrame(Clock& clock);
};

} // namespace engine
