/*
 * Reacts to what touches the enemy's front by steering the body found in Start. Touches on enter
 * and on stay go through the same check, which compares the object with the body's current
 * destinations and, failing that, looks for a wall by name. Nothing happens while the enemy is
 * inactive.
 */
#include "enemies/EnemyFrontPartScript.h"

#include "enemies/EnemyBodyScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/Time.h"

ENGINE_REGISTER_COMPONENT(EnemyFrontPartScript);

void EnemyFrontPartScript::Reflect(engine::FieldVisitor& v) { v.Field("enemyBody", enemyBody); }

void EnemyFrontPartScript::Start()
{
    enemyBodyScriptRef = enemyBody ? enemyBody->GetComponent<EnemyBodyScript>() : nullptr;
}

void EnemyFrontPartScript::OnTriggerEnter2D(engine::Collider2D& other) { CheckIfEnemyShouldReactOnTheObject(other.GetGameObject()); }

void EnemyFrontPartScript::OnTriggerStay2D(engine::Collider2D& other) { CheckIfEnemyShouldReactOnTheObject(other.GetGameObject()); }

void EnemyFrontPartScript::OnTriggerExit2D(engine::Collider2D&) { isStucked = false; }

void EnemyFrontPartScript::CheckIfEnemyShouldReactOnTheObject(engine::GameObject& other)
{
    EnemyBodyScript* body = enemyBodyScriptRef.Get();
    if (!body || !body->isEnemyActive) return;
    if (&other == body->huntDestination.Get()) {
        // Returning here leaves the attack running although the spot is reached.
        if (body->HoldGroundIfVehicleAtHand()) return;
        body->StopAttackMode();
        body->StartIdleMode();
    } else if (&other == body->patrolDestination.Get()) {
        // Only a marker that is not also the hunted spot gets here, since the branches exclude
        // each other.
        body->SetThePatrolStepDoned();
    } else if (other.name.find("Wall") != std::string::npos && body->enemyMode == enemyModeEnum::Attack) {
        // Pressing against a wall while hunting: let the detectors look for a way round.
        stuckedCounter += engine::Time::FixedDeltaTime();
        // Contact time is added only in attack mode, one fixed step per call, and must exceed half
        // a second.
        if (stuckedCounter > STUCK_AFTER) {
            body->SetDetectorsActivity(true);
            isStucked = true;
        }
    }
}
