#pragma once
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "world/ShakingFlora.h"

// A bush of the level: starts its sway at a random point, mirrors its bush and its
// background independently, and shakes when touched.
class BushScript : public ShakingFlora {
public:
    static constexpr float SHAKE_SPEED = 9.0f;

    BushScript() : ShakingFlora(SHAKE_SPEED) {}

    engine::Ref<engine::GameObject> bushMain;
    engine::Ref<engine::GameObject> bushBackground;
    engine::Ref<engine::Animator> bushMainAnimator;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

protected:
    void SetSwaySpeed(float speed) override;
};
