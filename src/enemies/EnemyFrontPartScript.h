#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class EnemyBodyScript;

// The sensor at an enemy's front: it ends an attack on reaching the hunted spot, ends a
// patrol step on reaching its marker, and notices the enemy pushing against a wall.
class EnemyFrontPartScript : public engine::Component {
public:
    static constexpr float STUCK_AFTER = 0.5f;

    engine::Ref<engine::GameObject> enemyBody;
    engine::Ref<EnemyBodyScript> enemyBodyScriptRef;
    bool isStucked = false;
    float stuckedCounter = 0.0f;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void CheckIfEnemyShouldReactOnTheObject(engine::GameObject& other);
};
