#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class EnemyBodyScript;

// The trigger area around an enemy: while the player is inside, it sends a ray every half
// second (a tower attacks at once, without rays).
class EnemySightScript : public engine::Component {
public:
    static constexpr float VIEW_ANGLE = 220.0f;
    static constexpr float SPAWN_DELAY = 0.5f;
    static constexpr float FIRST_ACTIVATION_DELAY = 1.0f;

    engine::Ref<engine::GameObject> enemyBody;
    engine::Ref<EnemyBodyScript> enemyBodyScriptRef;
    float enemyViewAngle = VIEW_ANGLE;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    void ActivateMySight();
    void ReactIfRaycastHitsDemandedOnjectInEnemySight(engine::GameObject& other);

private:
    float _spawnCounter = 0.0f;
    float _spawnDelay = SPAWN_DELAY;
    bool _isBaseEnemy = false;
};
