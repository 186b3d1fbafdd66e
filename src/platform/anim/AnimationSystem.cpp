#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/scene/Runtime.h"

namespace engine {

void AnimationSystem::Register(Animator& animator) { _animators.emplace_back(&animator); }

void AnimationSystem::Unregister(Animator& animator)
{
    std::erase_if(_animators, [&](const Ref<Animator>& a) { return !a || a == &animator; });
}

void AnimationSystem::Animate()
{
    // Events may create or destroy animators; walk a copy.
    std::vector<Ref<Animator>> animators = _animators;
    for (auto& ref : animators) {
        Animator* a = ref.Get();
        if (a && a->IsActiveAndEnabled() && !a->GetGameObject().IsDestroying()) Runtime::Guard(*a, [a] { a->Advance(); });
    }
}

} // namespace engine
