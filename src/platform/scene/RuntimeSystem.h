#pragma once

namespace engine {

// An engine subsystem (physics, drawing, input, ...) that takes part in the frame. Each
// hook runs at its place in the frame order; systems run in the order they were added.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    // Input and pointer events, before anything else of the frame.
    virtual void BeginFrame() {}
    // One fixed step, after the components' FixedUpdate.
    virtual void FixedStep() {}
    // After Update and the delayed routines.
    virtual void Animate() {}
    virtual void UpdateVisibility() {}
    virtual void Draw() {}
    // After the end-of-frame routines and the deferred destruction.
    virtual void EndFrame() {}
};

} // namespace engine
