/*
 * Compares whatever touches the enemy's centre with the destination objects held by the enemy's
 * body, and moves the body to its next state on a match. Enter and stay events share one check, so
 * a destination assigned during an overlap is noticed too. The body is looked up once, in Awake.
 */
#include "enemies/EnemyCenterScript.h"

#include "enemies/EnemyBodyScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(EnemyCenterScript);

void EnemyCenterScript::Reflect(engine::FieldVisitor& v) { v.Field("enemyBodyScript", enemyBodyScript); }

void EnemyCenterScript::Awake()
{
    enemyBodyScriptRef = enemyBodyScript ? enemyBodyScript->GetComponent<EnemyBodyScript>() : nullptr;
}

void EnemyCenterScript::OnTriggerEnter2D(engine::Collider2D& other) { CheckIfCatShouldReactOnTheObject(other.GetGameObject()); }

void EnemyCenterScript::OnTriggerStay2D(engine::Collider2D& other) { CheckIfCatShouldReactOnTheObject(other.GetGameObject()); }

void EnemyCenterScript::CheckIfCatShouldReactOnTheObject(engine::GameObject& other)
{
    EnemyBodyScript* body = enemyBodyScriptRef.Get();
    if (!body || !body->isEnemyActive) return;
    // The vehicle test runs only at the hunted spot; if it returns true, the enemy does not go
    // idle here.
    if (&other == body->huntDestination.Get() && !body->HoldGroundIfVehicleAtHand()) body->StartIdleMode();
    if (&other == body->patrolDestination.Get()) body->SetThePatrolStepDoned();
    // Reaching the half-way marker switches it off and begins the last leg, which ends at the
    // return destination below.
    if (&other == body->returnPartolHalfDestination.Get()) {
        other.SetActive(false);
        body->partolStatus = enemyPtrolStatusEnum::ReturningToStart;
    }
    if (&other == body->returnPartolDestination.Get()) body->StartIdleMode();
}
