/*
 * Moves a reusable ray towards its target and tells the enemy's body whether it met the player.
 * Activating the object starts a flight; a hit, leaving the view or running out of time ends it by
 * deactivating the object again. The body receives the result through isPlayerOnTarget and its
 * reaction method.
 */
#include "enemies/EnemyRaycastScript.h"

#include "enemies/EnemyBodyScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"

ENGINE_REGISTER_COMPONENT(EnemyRaycastScript);

void EnemyRaycastScript::Reflect(engine::FieldVisitor& v) { v.Field("enemyBody", enemyBody); }

void EnemyRaycastScript::Start()
{
    enemyBodyScriptRef = enemyBody ? enemyBody->GetComponent<EnemyBodyScript>() : nullptr;
    DeactiveRaycast();
    if (enemyBody) {
        engine::Vector3 at = enemyBody->GetTransform().GetPosition();
        // Starts from the enemy's place but keeps the ray's own depth.
        GetTransform().SetPosition({at.x, at.y, GetTransform().GetPosition().z});
    }
}

// The same object flies again and again, so each activation must start its age from zero.
void EnemyRaycastScript::OnEnable() { _counter = 0.0f; }

void EnemyRaycastScript::Update()
{
    if (!myTargetPoint) return;
    engine::Transform& t = GetTransform();
    const engine::Vector3 own = t.GetPosition();
    // The target's position is read anew each frame, so the ray follows a moving target. At 7
    // units a second for 2 seconds it covers about 14 units at most.
    const engine::Vector2 next = engine::Vector2::MoveTowards(own, myTargetPoint->GetTransform().GetPosition(),
                                                              _raySpeed * engine::Time::DeltaTime());
    t.SetPosition({next.x, next.y, own.z});
    _counter += engine::Time::DeltaTime();
    if (_counter > LIFETIME) DeactiveRaycast();
}

void EnemyRaycastScript::OnTriggerEnter2D(engine::Collider2D& other)
{
    engine::GameObject& touched = other.GetGameObject();
    EnemyBodyScript* body = enemyBodyScriptRef.Get();
    // Drops touches that arrive after the ray has already ended.
    if (!GetGameObject().GetActiveSelf() || !body) return;
    // The ray starts inside its own enemy; only what lies beyond stops it.
    if (touched.GetTransform().IsChildOf(body->GetTransform()) ||
        (body->enemyContainerRef && touched.GetTransform().IsChildOf(body->enemyContainerRef->GetTransform())))
        return;
    if (touched.tag == "Player") {
        // The flag is set before the reaction is called, so the body can already rely on it there.
        body->isPlayerOnTarget = true;
        body->SetProperReactionOnNoticedObject(&touched);
    } else {
        body->isPlayerOnTarget = false;
    }
    DeactiveRaycast();
}

void EnemyRaycastScript::OnBecameInvisible() { DeactiveRaycast(); }

void EnemyRaycastScript::DeactiveRaycast()
{
    if (GetGameObject().GetActiveSelf()) GetGameObject().SetActive(false);
}
