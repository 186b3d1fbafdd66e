// The mode machine: idle, arming and disarming, active and pending play, the reaction to
// a noticed object, the start of an attack and the choice of how it runs.
#include "enemies/EnemyBodyScript.h"

#include "enemies/EnemyFrontPartScript.h"
#include "platform/anim/Animator.h"
#include "player/PlayerControllerScript.h"
#include "platform/app/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Vector2.h"
#include "platform/time/Time.h"

namespace {

bool IsOneOf(enemyModeEnum mode, std::initializer_list<enemyModeEnum> modes)
{
    for (enemyModeEnum m : modes)
        if (mode == m) return true;
    return false;
}

// Copies x and y but keeps the marker's depth: a marker at (0, 0, 5) moved onto (3, 4, 1) ends at
// (3, 4, 5).
void MoveOnto(const engine::Ref<engine::GameObject>& marker, const engine::GameObject& target)
{
    if (!marker) return;
    engine::Vector3 at = target.GetTransform().GetPosition();
    engine::Vector3 own = marker->GetTransform().GetPosition();
    marker->GetTransform().SetPosition({at.x, at.y, own.z});
}

} // namespace

// Cleans up after the mode being left, so call it before enemyMode is assigned. Going from Attack
// to Attack skips StopAttackMode, which keeps the hunted object and its marker through a restart.
void EnemyBodyScript::StopCurrentEnemyModeToStartWIth(enemyModeEnum nextEnemyMode)
{
    switch (enemyMode) {
    case enemyModeEnum::Idle: _idleCounter = 0.0f; break;
    case enemyModeEnum::Attack:
        if (nextEnemyMode != enemyModeEnum::Attack) StopAttackMode();
        break;
    case enemyModeEnum::Focus: StopFocusMode(); break;
    case enemyModeEnum::Patrol: StopPatrolMode(); break;
    default: break;
    }
}

void EnemyBodyScript::StartIdleMode()
{
    using M = enemyModeEnum;
    // Ignored in the other modes, so a dead, sleeping or tangled enemy is not woken by it, and an
    // idle one does not restart its wait.
    if (!IsOneOf(enemyMode, {M::Attack, M::Patrol, M::Focus, M::Dizzy})) return;
    if (enemyAnimator) enemyAnimator->Play(isUnmovable ? "No_Animation" : "Idle_Animation");
    StopCurrentEnemyModeToStartWIth(M::Idle);
    enemyMode = M::Idle;
    SetEnemyHarmless(false);
    _idleCounter = 0.0f;
    RotateTheEnemyByDegree();
}

void EnemyBodyScript::ExecuteIdleMode()
{
    _idleCounter += engine::Time::DeltaTime();
    if (_idleCounter > howOftenStartsPatrol) {
        // Cleared before the patrol is asked for, so if none starts, a full wait passes before the
        // next try.
        _idleCounter = 0.0f;
        StartPatrolMode();
    }
}

// The two directions are not mirror images: disarming also stops rays and detectors, while arming
// restores just the active flag and the sight range. An enemy that is not well formed can be
// disarmed but not armed.
void EnemyBodyScript::SetEnemyHarmless(bool isHarmless)
{
    if (isHarmless) {
        isEnemyActive = false;
        if (enemySightRange) enemySightRange->SetActive(false);
        DeactivateAllRays();
        SetDetectorsActivity(false);
        return;
    }
    if (!_isWellFormed) return;
    isEnemyActive = true;
    if (enemySightRange) enemySightRange->SetActive(true);
}

void EnemyBodyScript::SetEnemyParametersToActivePlay()
{
    if (!_isWellFormed || enemyMode == enemyModeEnum::Dead) return;
    isEnemyCurrentlyPlayingTheGame = true;
    SetEnemyHarmless(false);
    // The speed is multiplied by the frame time, so this single call needs a large one: at 0.02
    // seconds a frame, 100 gives a step of 2.
    if (engine::Random::Range(1, 6) != 1) RotateEnemyTopTowards(_player.Get(), 100.0f);
}

// Leaves enemyMode as it is; only the playing flag and the armament change.
void EnemyBodyScript::SetEnemyParametersToPendingPlay()
{
    isEnemyCurrentlyPlayingTheGame = false;
    SetEnemyHarmless(true);
}

engine::Routine EnemyBodyScript::CheckAfterDealyStatusWhetherEnemyCurrentlyPlayingTheGame(float givenDelay)
{
    engine::Ref<EnemyBodyScript> self(this);
    co_await engine::WaitForSeconds{givenDelay};
    if (!self) co_return;
    // A missing renderer counts as not visible, so such an enemy is put on hold too.
    if (!self->enemyRendererRef || !self->enemyRendererRef->IsVisible()) self->SetEnemyParametersToPendingPlay();
}

// The address serves purely as an identity to compare later sightings with and is not turned back
// into a pointer here.
void EnemyBodyScript::Remember(engine::GameObject& hunted)
{
    huntedObjName = hunted.name;
    huntedObjInstanceID = reinterpret_cast<std::uintptr_t>(&hunted);
    MoveOnto(huntDestination, hunted);
}

// Acts only when nobody is hunted. It records the sprites object and not the player itself, so
// that a sighting of those sprites matches the id; unlike Remember, it leaves the marker where it
// is.
void EnemyBodyScript::HuntTheVehicleIfNoneHunted()
{
    if (huntedObjName != "NA" || !_player) return;
    const auto* controller = _player->GetComponent<PlayerControllerScript>();
    const engine::GameObject* sprites = controller ? controller->playerSpriteRef.Get() : nullptr;
    if (!sprites) return;
    huntedObjName = sprites->name;
    huntedObjInstanceID = reinterpret_cast<std::uintptr_t>(sprites);
}

// Returns true if an attacking enemy was switched to ambush because the player is within
// STRAIGHT_LINE_RANGE, the limit included. ExecuteAttackMode then turns the turret and does not
// drive the body.
bool EnemyBodyScript::HoldGroundIfVehicleAtHand()
{
    if (enemyMode != enemyModeEnum::Attack || !_player) return false;
    if (engine::Vector2::Distance(GetTransform().GetPosition(), _player->GetTransform().GetPosition()) >
        STRAIGHT_LINE_RANGE)
        return false;
    runMethod = enemyRunMethod::Ambush;
    if (enemyAnimator) enemyAnimator->SetInteger("attackMethod", 1);
    return true;
}

void EnemyBodyScript::SetProperReactionOnNoticedObject(engine::GameObject* noticedObject)
{
    if (!noticedObject || !IsArmedAndPlaying()) return;
    switch (enemyMode) {
    case enemyModeEnum::Idle:
    case enemyModeEnum::Patrol:
        if (!IsGameStatusPlay()) return;
        // Recorded ahead of StartAttackMode, whose last step fills in the vehicle if the name is
        // still "NA".
        Remember(*noticedObject);
        DeactivateAllRays();
        StartAttackMode(NOTICE_ATTACK_DELAY);
        return;
    case enemyModeEnum::Attack:
        // Another object can draw the attack away from the player, but while something else is
        // hunted, sighting the player does not win it back.
        if (huntedObjName.find("Player_Sprites") != std::string::npos && noticedObject->name != "Player_Sprites") {
            Remember(*noticedObject);
            DeactivateAllRays();
            actieAttackCounter = 0.0f;
            attackStatus = enemyAttackStatus::ActiveAttack;
        } else if (reinterpret_cast<std::uintptr_t>(noticedObject) == huntedObjInstanceID) {
            // Seeing the hunted object again updates its position, restarts the active phase and
            // permits shooting, which StartAttackMode had withheld.
            MoveOnto(huntDestination, *noticedObject);
            actieAttackCounter = 0.0f;
            isShootingClear = true;
        }
        return;
    default: return;
    }
}

void EnemyBodyScript::StartAttackMode(float givenDelay)
{
    using M = enemyModeEnum;
    if (IsOneOf(enemyMode, {M::Dizzy, M::Tangled, M::Sleep, M::Dead}) || !_isWellFormed) return;
    // Runs while the old mode is still set. A fresh attack therefore plays an animation state and
    // skips the close-range rule, whereas a restart within Attack sets the animator's integer.
    DecideOnAttackMethod();
    // Must precede the assignment below, since the cleanup is chosen by the mode still stored.
    StopCurrentEnemyModeToStartWIth(M::Attack);
    enemyMode = M::Attack;
    attackStatus = enemyAttackStatus::ActiveAttack;
    isEnemyActive = true;
    actieAttackCounter = 0.0f;
    activeAttackDelay = givenDelay;
    postAttackCounter = 0.0f;
    postAttackDelay = engine::Random::Range(4.0f, 8.0f);
    SetEnemyHarmless(false);
    // Movable enemies and other non-towers hold fire until the hunted object is sighted again;
    // towers ignore this flag.
    isShootingClear = false;
    if (enemyFrontPartScriptRef) enemyFrontPartScriptRef->stuckedCounter = 0.0f;
    SetDetectorsActivity(false);
    if (!isTowerEnemy && huntDestination) huntDestination->SetActive(true);
    // Begun by a touch or by the vehicle's voice, the attack names nobody: no sighting would
    // then keep it going or clear it to shoot, and a rammed enemy never fired.
    HuntTheVehicleIfNoneHunted();
}

// Unmovable enemies ambush. Others draw a method, and during an attack with the player in range a
// closeDraw other than 1 overrides it: a first draw of 2 gives Ambush, but a closeDraw of 3 then
// makes it StraightLine. It is called again after each shot, so the method can change within one
// attack.
void EnemyBodyScript::DecideOnAttackMethod()
{
    if (isUnmovable) {
        runMethod = enemyRunMethod::Ambush;
        return;
    }
    runMethod = engine::Random::Range(1, 3) == 1 ? enemyRunMethod::StraightLine : enemyRunMethod::Ambush;
    const int closeDraw = engine::Random::Range(1, 4);
    const bool inAttack = enemyMode == enemyModeEnum::Attack;
    if (inAttack && _player && closeDraw != 1 &&
        engine::Vector2::Distance(GetTransform().GetPosition(), _player->GetTransform().GetPosition()) <= STRAIGHT_LINE_RANGE)
        runMethod = enemyRunMethod::StraightLine;
    if (!enemyAnimator) return;
    const bool straight = runMethod == enemyRunMethod::StraightLine;
    // The values must agree with the animator's setup: 2 is the straight run and 1 the ambush, the
    // same 1 that HoldGroundIfVehicleAtHand sets.
    if (inAttack) enemyAnimator->SetInteger("attackMethod", straight ? 2 : 1);
    else enemyAnimator->Play(straight ? "Hunt_Animatinon" : "Idle_Animation");
}
