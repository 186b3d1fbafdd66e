#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class EnemyBodyScript;

// One pooled ray of an enemy: flies from the eyes at its target and reports the first
// thing it touches; anything but the player stops it.
class EnemyRaycastScript : public engine::Component {
public:
    static constexpr float RAY_SPEED = 7.0f;
    static constexpr float LIFETIME = 2.0f;

    engine::Ref<engine::GameObject> enemyBody;
    engine::Ref<EnemyBodyScript> enemyBodyScriptRef;
    engine::Ref<engine::GameObject> myTargetPoint;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnBecameInvisible() override;

    void DeactiveRaycast();
    float GetAge() const { return _counter; }

private:
    float _raySpeed = RAY_SPEED;
    float _counter = 0.0f;
};
