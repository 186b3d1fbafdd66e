#pragma once
#include <vector>

#include "platform/scene/ComponentSet.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RuntimeSystem.h"

namespace engine {

class Animator;
class Runtime;

// Advances every active animator once per frame, in creation order.
class AnimationSystem final : public RuntimeSystem {
public:
    explicit AnimationSystem(Runtime&) {}

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Animate() override;

private:
    ComponentSet<Animator> _animators;
};

} // namespace engine
