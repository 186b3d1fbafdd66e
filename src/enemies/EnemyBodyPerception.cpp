// What the enemy sees and hears: the pooled rays, the short-lived sound and hit indicators,
// and the Focus mode that turns the turret to a hit or a heard sound.
#include "enemies/EnemyBodyScript.h"
#include "enemies/EnemyRaycastScript.h"
#include "platform/anim/Animator.h"
#include "platform/app/Random.h"
#include "platform/time/Time.h"

// Sends the first resting ray of the pool from the eyes towards the target. When every ray is
// already active the request is dropped, not queued; a ray becomes available again once it is
// inactive.
void EnemyBodyScript::SpawnRayToTargetInRange(engine::GameObject* targettedObject)
{
    if (!targettedObject || !eyesSpawnPlace) return;
    for (auto& ray : raysArray) {
        if (!ray || ray->GetActiveSelf()) continue;
        auto* script = ray->GetComponent<EnemyRaycastScript>();
        if (!script) continue;
        engine::Vector3 eyes = eyesSpawnPlace->GetTransform().GetPosition();
        ray->GetTransform().SetPosition({eyes.x, eyes.y, ray->GetTransform().GetPosition().z});
        // Set before activation, so the ray never becomes active with the target of its previous
        // use.
        script->myTargetPoint = targettedObject;
        ray->SetActive(true);
        return;
    }
}

void EnemyBodyScript::DeactivateAllRays()
{
    for (auto& ray : raysArray)
        if (ray && ray->GetActiveSelf()) ray->SetActive(false);
}

void EnemyBodyScript::CreateEnemySoundIndicator()
{
    // The indicator is lit only when the routine that puts it out is started along with it.
    if (!enemySoundIndicator || !GetGameObject().GetActiveInHierarchy()) return;
    enemySoundIndicator->SetActive(true);
    StartCoroutine(DeactivateEnemySoundIndicator());
}

void EnemyBodyScript::CreateEnemyHitIndicator()
{
    if (!enemyHitIndicator || !GetGameObject().GetActiveInHierarchy()) return;
    enemyHitIndicator->SetActive(true);
    StartCoroutine(DeactivateEnemyHitIndicator());
}

engine::Routine EnemyBodyScript::DeactivateEnemySoundIndicator(float givenDelay)
{
    // The enemy may be destroyed during the wait, so the reference is tested again before any
    // member is touched.
    engine::Ref<EnemyBodyScript> self(this);
    co_await engine::WaitForSeconds{givenDelay};
    if (self && self->enemySoundIndicator) self->enemySoundIndicator->SetActive(false);
}

engine::Routine EnemyBodyScript::DeactivateEnemyHitIndicator(float givenDelay)
{
    engine::Ref<EnemyBodyScript> self(this);
    co_await engine::WaitForSeconds{givenDelay};
    if (self && self->enemyHitIndicator) self->enemyHitIndicator->SetActive(false);
}

// Can be entered again from Focus itself: a new hit or sound then draws a new duration, restarts
// the counter and allows another volley.
void EnemyBodyScript::StartFocusMode(engine::GameObject* givenObjectToFocusAt)
{
    using M = enemyModeEnum;
    if (!givenObjectToFocusAt || enemyMode == M::Attack || enemyMode == M::Tangled || enemyMode == M::Sleep ||
        enemyMode == M::Dead || !_isWellFormed)
        return;
    StopCurrentEnemyModeToStartWIth(M::Focus);
    enemyMode = M::Focus;
    hasEnemyShootedDuringFocusMode = false;
    _focusDelay = engine::Random::Range(3.0f, 6.0f);
    _focusCounter = 0.0f;
    if (focusDestination) {
        // The place is copied once, so LookAtEnemySoundIndicator keeps facing where the object
        // was, while LookAtPlayer follows the player's current position.
        engine::Vector3 at = givenObjectToFocusAt->GetTransform().GetPosition();
        focusDestination->GetTransform().SetPosition({at.x, at.y, focusDestination->GetTransform().GetPosition().z});
    }
    // An object other than the player leads to its place in one case of three; in the other two
    // the turret turns to the player all the same.
    if (givenObjectToFocusAt->name == "Player Body")
        focusMethod = enemyfocusMethod::LookAtPlayer;
    else
        focusMethod = engine::Random::Range(1, 4) == 1 ? enemyfocusMethod::LookAtEnemySoundIndicator
                                                       : enemyfocusMethod::LookAtPlayer;
    SetEnemyHarmless(false);
    if (enemyAnimator) enemyAnimator->Play(isUnmovable ? "No_Animation" : "Idle_Animation");
}

// With a delay of 4 seconds, the turret only turns for the first 2, may fire once after that, and
// the enemy goes back to Idle past 4. Looking at the sound's place never leads to a shot.
void EnemyBodyScript::ExecuteFocusMode()
{
    _focusCounter += engine::Time::DeltaTime();
    if (_focusCounter > _focusDelay) {
        StartIdleMode();
        return;
    }
    switch (focusMethod) {
    case enemyfocusMethod::LookAtPlayer:
        RotateEnemyTopTowards(_player.Get(), enemyRunSpeed);
        // About one frame in three past half-time turns into the single volley.
        if (!hasEnemyShootedDuringFocusMode && _focusCounter > _focusDelay / 2.0f &&
            int(engine::Random::Range(1.5f, 3.0f)) == 1)
            focusMethod = enemyfocusMethod::ShootAtPlayer;
        return;
    case enemyfocusMethod::ShootAtPlayer:
        // Stays set until the next StartFocusMode, which is what limits a focus to one volley.
        hasEnemyShootedDuringFocusMode = true;
        LoadFromMagazineAndShoot();
        focusMethod = enemyfocusMethod::LookAtPlayer;
        return;
    case enemyfocusMethod::LookAtEnemySoundIndicator:
        RotateEnemyTopTowards(focusDestination.Get(), enemyRunSpeed);
        return;
    case enemyfocusMethod::NA: return;
    }
}

// _focusDelay and the volley flag are left as they are, because StartFocusMode sets both afresh.
void EnemyBodyScript::StopFocusMode()
{
    focusMethod = enemyfocusMethod::NA;
    _focusCounter = 0.0f;
}
