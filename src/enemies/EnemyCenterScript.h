#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class EnemyBodyScript;

// The sensor at an enemy's centre: it tells the enemy that it reached the hunted spot, its
// patrol marker, the half-way marker or the start of its patrol.
class EnemyCenterScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> enemyBodyScript;
    engine::Ref<EnemyBodyScript> enemyBodyScriptRef;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    void CheckIfCatShouldReactOnTheObject(engine::GameObject& other);
};
