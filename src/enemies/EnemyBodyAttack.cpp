// The attack: the active phase that runs or waits in ambush and shoots, the post-attack
// phase that keeps the turret on the player, and firing from the shared magazine.
#include "enemies/EnemyBodyScript.h"
#include "enemies/EnemyFrontPartScript.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"

// Advances the attack by one frame. ActiveAttack gives way to PostAttack, which ends in
// StartIdleMode; StartAttackMode sets both time limits.
void EnemyBodyScript::ExecuteAttackMode()
{
    const float dt = engine::Time::DeltaTime();
    switch (attackStatus) {
    case enemyAttackStatus::PostAttack:
        postAttackCounter += dt;
        // StartIdleMode goes through StopAttackMode, which clears both counters and sets the
        // status to NA.
        if (postAttackCounter > postAttackDelay) StartIdleMode();
        else RotateEnemyTopTowards(_player.Get(), enemyRunSpeed);
        return;
    case enemyAttackStatus::ActiveAttack:
        actieAttackCounter += dt;
        // A repeated sighting of the hunted object sets this counter back to zero, so the active
        // phase lasts while sightings keep coming.
        if (actieAttackCounter > activeAttackDelay) {
            attackStatus = enemyAttackStatus::PostAttack;
            return;
        }
        // Shooting comes before moving because a shot may pick a new runMethod, which the next
        // line then follows in the same frame.
        if (isShootingClear || isTowerEnemy) ExecuteShootingWithDelayWhenPlayerOnTarget();
        if (runMethod == enemyRunMethod::StraightLine) RotateAndMoveAllEnemyTowards(enemyRunSpeed, huntDestination.Get());
        else RotateEnemyTopTowards(_player.Get(), enemyRunSpeed);
        return;
    case enemyAttackStatus::NA: return;
    }
}

// Resetting the name to "NA" is what lets HuntTheVehicleIfNoneHunted choose a target for the next
// attack.
void EnemyBodyScript::StopAttackMode()
{
    actieAttackCounter = 0.0f;
    postAttackCounter = 0.0f;
    attackStatus = enemyAttackStatus::NA;
    if (huntDestination) huntDestination->SetActive(false);
    huntedObjName = "NA";
    if (enemyFrontPartScriptRef) enemyFrontPartScriptRef->isStucked = false;
}

// The counter keeps growing while the player is off target. With a delay of 2 seconds, an enemy
// that waited 5 fires in the first frame on target, then counts from zero again.
void EnemyBodyScript::ExecuteShootingWithDelayWhenPlayerOnTarget()
{
    shootCounter += engine::Time::DeltaTime();
    if (shootCounter > shootingDelay && (isPlayerOnTarget || isTowerEnemy)) {
        LoadFromMagazineAndShoot();
        shootCounter = 0.0f;
        DecideOnAttackMethod();
    }
}

// The magazine's children are a pool in which an inactive bullet is free to use. With children
// active, inactive, inactive and one cannon, the second child is fired and the loop stops at the
// empty second slot. If none is free, nothing is fired.
void EnemyBodyScript::LoadFromMagazineAndShoot()
{
    if (staticHarmlessForTests || !_enemyMagazineA || !_cannonA) return;
    engine::GameObject* cannons[2] = {_cannonA.Get(), isDoubleCannon ? _cannonB.Get() : nullptr};
    size_t next = 0;
    for (auto& bullet : _enemyMagazineA->GetChildren()) {
        if (next == 2 || !cannons[next]) return;
        if (bullet->GetActiveSelf()) continue;
        ShootFrom(*bullet, *cannons[next]);
        ++next;
    }
}

void EnemyBodyScript::ShootFrom(engine::GameObject& bullet, engine::GameObject& cannon)
{
    if (enemyAnimator) {
        const char* state = isUnmovable ? "ShootUnmovable_Animation"
                            : runMethod == enemyRunMethod::StraightLine ? "Shoot_Animation"
                                                                        : "ShootAmbush_Animation";
        enemyAnimator->Play(state);
    }
    PlayNumberedSound("FX Bullet - Fire - ", 3);
    bullet.SetActive(true);
    engine::Transform& muzzle = cannon.GetTransform();
    engine::Vector3 at = muzzle.GetPosition();
    // Takes x and y from the muzzle but keeps the bullet's own z.
    bullet.GetTransform().SetPosition({at.x, at.y, bullet.GetTransform().GetPosition().z});
    bullet.GetTransform().SetRotation(muzzle.GetRotation());
    // The flight direction is the muzzle's right axis, so a cannon must be set up with that axis
    // along its barrel.
    if (auto* body = bullet.GetComponent<engine::Rigidbody2D>()) body->velocity = muzzle.GetRight() * BULLET_SPEED;
}
