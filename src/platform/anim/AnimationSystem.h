#pragma once
#include <vector>

#include "platform/scene/ComponentSet.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RuntimeSystem.h"

namespace engine {

class Animator;
class Runtime;

// Advances every active animator once per frame, in creation order, telling them the
// main camera's view so that those nobody sees can skip their cosmetic tracks.
class AnimationSystem final : public RuntimeSystem {
public:
    explicit AnimationSystem(Runtime& runtime) : _runtime(runtime) {}

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Animate() override;

private:
    Animator* NextInWalk();
    bool WalkDone() const;

    Runtime& _runtime;
    ComponentSet<Animator> _animators;
    // The walk of one frame: over the set itself while nothing leaves it.
    bool _walking = false;
    bool _walkCopied = false;
    size_t _walkNext = 0;
    size_t _walkEnd = 0;
    std::vector<Ref<Animator>> _walkCopy;
};

} // namespace engine
