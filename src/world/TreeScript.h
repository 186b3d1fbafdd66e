#pragma once
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "world/ShakingFlora.h"

// A tree of the level: its crown and its shadow sway in step on two animators, start at a
// random point of the sway, get a random turn and mirror image, and shake when touched.
class TreeScript : public ShakingFlora {
public:
    static constexpr float SHAKE_SPEED = 7.0f;

    TreeScript() : ShakingFlora(SHAKE_SPEED) {}

    engine::Ref<engine::GameObject> treeMain;
    engine::Ref<engine::GameObject> treeShadow;
    engine::Ref<engine::Animator> treeMainAnimator;
    engine::Ref<engine::Animator> treeShadowAnimator;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

protected:
    void SetSwaySpeed(float speed) override;
};
