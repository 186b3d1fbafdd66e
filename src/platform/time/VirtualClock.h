#pragma once
#include "platform/time/Clock.h"

namespace engine {

// Advances a fixed step at the start of every frame: deterministic time for headless runs.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double stepSeconds = 1.0 / 60.0) : _step(stepSeconds) {}
    double NowSeconds() override { return _now; }
    void BeginFrame() override { _now += _step; }
    void SetStep(double stepSeconds) { _step = stepSeconds; }
    // Lets a test jump ahead, as if the frame took this much longer.
    void Advance(double seconds) { _now += seconds; }

private:
    double _step;
    double _now = 0.0;
};

} // namespace engine
