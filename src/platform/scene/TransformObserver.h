#pragma once

namespace engine {

class Transform;

// Told whenever a watched transform's world pose may have changed (its own values, an
// ancestor's, or its parent link), so that systems keep derived data by change instead
// of looking at every object every frame.
class TransformObserver {
public:
    virtual void OnTransformChanged(Transform& transform) = 0;

protected:
    ~TransformObserver() = default;
};

} // namespace engine
