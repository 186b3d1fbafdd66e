/*
 * Gives a tree its random look on waking and passes sway speeds to both of its animators. Each
 * random value is drawn once and used for the crown and the shadow alike, which keeps the two
 * matching.
 */
#include "world/TreeScript.h"

#include "platform/anim/Animator.h"
#include "platform/app/Random.h"
#include "platform/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TreeScript);

namespace {

// A missing object gives a null animator, which RestartSway and SetSwaySpeed both accept.
engine::Animator* AnimatorOf(engine::GameObject* object)
{
    return object ? object->GetComponent<engine::Animator>() : nullptr;
}

// Turns the crown's core and the trunk's foot, so that neighbouring trees differ.
void TurnCores(engine::GameObject* part, float angle)
{
    if (!part) return;
    for (auto& child : part->GetChildren())
        if (child->name.find("Core") != std::string::npos || child->name.find("Bottom Sprite") != std::string::npos)
            child->GetTransform().Rotate(angle);
}

} // namespace

void TreeScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("treeMain", treeMain);
    v.Field("treeShadow", treeShadow);
}

void TreeScript::Awake()
{
    treeMainAnimator = AnimatorOf(treeMain.Get());
    treeShadowAnimator = AnimatorOf(treeShadow.Get());
    // One phase for both, so the shadow follows its crown.
    const float phase = engine::Random::Range(0.0f, 1.0f);
    RestartSway(treeMainAnimator.Get(), phase);
    RestartSway(treeShadowAnimator.Get(), phase);
    const float angle = engine::Random::Range(0.0f, 360.0f);
    // The same angle goes to both parts; separate draws would turn the shadow away from its crown.
    TurnCores(treeMain.Get(), angle);
    TurnCores(treeShadow.Get(), angle);
    // Called once, on the tree's own object: MirrorAtRandom draws anew at each call, so one call
    // per part could flip the crown without its shadow.
    MirrorAtRandom(&GetGameObject());
}

void TreeScript::SetSwaySpeed(float speed)
{
    if (treeMainAnimator) treeMainAnimator->speed = speed;
    if (treeShadowAnimator) treeShadowAnimator->speed = speed;
}
