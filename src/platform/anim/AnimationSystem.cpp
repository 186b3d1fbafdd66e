#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Runtime.h"

namespace engine {

void AnimationSystem::Register(Animator& animator) { _animators.Add(animator); }

void AnimationSystem::Unregister(Animator& animator)
{
    // The walk goes on over the set as it was: what is left of it is copied before the
    // first removal reorders the set.
    if (_walking && !_walkCopied) {
        const auto& items = _animators.Items();
        _walkCopy.assign(items.begin() + static_cast<std::ptrdiff_t>(_walkNext),
                         items.begin() + static_cast<std::ptrdiff_t>(_walkEnd));
        _walkNext = 0;
        _walkCopied = true;
    }
    _animators.Remove(animator);
}

Animator* AnimationSystem::NextInWalk()
{
    // Animators made by events during the walk wait for the next frame.
    if (_walkCopied) return _walkNext < _walkCopy.size() ? _walkCopy[_walkNext++].Get() : nullptr;
    return _walkNext < _walkEnd ? _animators.Items()[_walkNext++].Get() : nullptr;
}

bool AnimationSystem::WalkDone() const { return _walkNext >= (_walkCopied ? _walkCopy.size() : _walkEnd); }

void AnimationSystem::Animate()
{
    RenderSystem* render = _runtime.FindSystem<RenderSystem>();
    std::optional<Rect> view = render ? render->GetView() : std::nullopt;
    _walking = true;
    _walkCopied = false;
    _walkNext = 0;
    _walkEnd = _animators.Items().size();
    while (!WalkDone()) {
        Animator* a = NextInWalk();
        if (a && a->IsActiveAndEnabled() && !a->GetGameObject().IsDestroying())
            Runtime::Guard(*a, [a, &view] { a->Advance(view); });
    }
    _walking = false;
    _walkCopy.clear();
}

} // namespace engine
