#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

// The pointer in front of the vehicle: full length in open space, short while it
// overlaps an obstacle, so a blocked way shows at once.
class PlayerDirectionIndicatorScript : public engine::Component {
public:
    static constexpr float MIN_LENGTH = 0.2f;
    static constexpr float MAX_LENGTH = 2.0f;
    static constexpr float LENGTH_CHANGE_PER_SECOND = 2.0f;
    static constexpr float WIDTH = 1.5f;

    bool isTouchingObsticle = false;
    engine::Ref<engine::SpriteRenderer> playerDirIndicSpriteRef;

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
