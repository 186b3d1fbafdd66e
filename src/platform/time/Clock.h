#pragma once

namespace engine {

// Source of real seconds since an arbitrary start.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double NowSeconds() = 0;
    // Called once at the start of every frame.
    virtual void BeginFrame() {}
};

} // namespace engine
