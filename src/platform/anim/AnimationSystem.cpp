/*
 * Holds the animators, which register in Awake and leave in OnDestroy, and advances them one by
 * one.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/scene/Runtime.h"

namespace engine {

void AnimationSystem::Register(Animator& animator) { _animators.Add(animator); }

void AnimationSystem::Unregister(Animator& animator)
{
    _animators.Remove(animator);
}

void AnimationSystem::Animate()
{
    // Events may create or destroy animators; walk a copy.
    std::vector<Ref<Animator>> animators = _animators.Items();
    for (auto& ref : animators) {
        Animator* a = ref.Get();
        // An earlier animator's event may have destroyed, disabled or doomed this one since the
        // copy was made.
        if (a && a->IsActiveAndEnabled() && !a->GetGameObject().IsDestroying()) Runtime::Guard(*a, [a] { a->Advance(); });
    }
}

} // namespace engine
