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
    // Around the destruction callbacks of the objects destroyed together (a scene's, at
    // once): work that can be done for all of them in one go waits for the second call,
    // which comes before their memory is freed.
    virtual void DestructionStarting() {}
    virtual void DestructionTornDown() {}
    // A scene's objects have just replaced the last scene's.
    virtual void SceneEntered() {}
};

} // namespace engine
