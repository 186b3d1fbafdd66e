/*
 * Watches for the player inside the trigger area and makes the enemy respond. Start switches the
 * sight off and has the body's coroutine call ActivateMySight after a second, which records
 * whether the enemy is a tower and matches the sight to the enemy's active state. After that, each
 * stay event either starts a tower's attack or adds to a timer that releases rays for other
 * enemies.
 */
#include "enemies/EnemySightScript.h"

#include <cmath>

#include "enemies/EnemyBodyScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Mathf.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"

ENGINE_REGISTER_COMPONENT(EnemySightScript);

namespace {

// The sight object's host runs the delayed activation, since an inactive object runs none.
engine::Routine ActivateAfterDelay(engine::Ref<EnemySightScript> sight, float delay)
{
    co_await engine::WaitForSeconds{delay};
    if (sight) sight->ActivateMySight();
}

} // namespace

void EnemySightScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("enemyBody", enemyBody);
    v.Operation("ActivateMySight", [this] { ActivateMySight(); });
}

void EnemySightScript::Awake()
{
    enemyBodyScriptRef = enemyBody ? enemyBody->GetComponent<EnemyBodyScript>() : nullptr;
}

void EnemySightScript::Start()
{
    enemyViewAngle = VIEW_ANGLE;
    _spawnCounter = 0.0f;
    _spawnDelay = SPAWN_DELAY;
    // The sight is off until the delayed call; if the body is missing or not enabled, nothing is
    // scheduled here.
    GetGameObject().SetActive(false);
    if (enemyBodyScriptRef && enemyBodyScriptRef->IsActiveAndEnabled())
        enemyBodyScriptRef->StartCoroutine(ActivateAfterDelay(engine::Ref<EnemySightScript>(this), FIRST_ACTIVATION_DELAY));
}

void EnemySightScript::ActivateMySight()
{
    EnemyBodyScript* body = enemyBodyScriptRef.Get();
    if (!body) return;
    // Must be set before the sight is switched on, since the stay handler chooses between attack
    // and rays by it.
    _isBaseEnemy = body->isTowerEnemy;
    // From here on the sight follows the enemy's armed state.
    GetGameObject().SetActive(body->isEnemyActive);
    body->RotateTheEnemyByDegree();
}

void EnemySightScript::OnTriggerStay2D(engine::Collider2D& other) { ReactIfRaycastHitsDemandedOnjectInEnemySight(other.GetGameObject()); }

void EnemySightScript::ReactIfRaycastHitsDemandedOnjectInEnemySight(engine::GameObject& other)
{
    EnemyBodyScript* body = enemyBodyScriptRef.Get();
    if (!body || !body->isEnemyActive || other.tag != "Player") return;
    if (_isBaseEnemy) {
        body->StartAttackMode(EnemyBodyScript::NOTICE_ATTACK_DELAY);
        return;
    }
    // The sight's right-hand axis is its forward direction: a player straight along it gives 0
    // degrees, one at a right angle to it 90.
    const engine::Vector2 axis = GetTransform().GetRight();
    const engine::Vector2 to = engine::Vector2(other.GetTransform().GetPosition()) - engine::Vector2(GetTransform().GetPosition());
    const float lengths = axis.Magnitude() * to.Magnitude();
    float angle = 0.0f;
    // A player exactly at the centre gives a zero length; the angle then stays 0 and the division
    // is avoided.
    if (lengths >= 1e-15f) {
        // Rounding can push the quotient just past 1, where acos would return NaN.
        const float cosine = engine::Mathf::Clamp((axis.x * to.x + axis.y * to.y) / lengths, -1.0f, 1.0f);
        angle = std::acos(cosine) * engine::Mathf::Rad2Deg;
    }
    if (angle >= enemyViewAngle) return;
    // Time builds up only during accepted contact and is not cleared when the player leaves, so a
    // later visit continues from the same count.
    _spawnCounter += engine::Time::FixedDeltaTime();
    if (_spawnCounter >= _spawnDelay) {
        body->SpawnRayToTargetInRange(&other);
        _spawnCounter = 0.0f;
    }
}
