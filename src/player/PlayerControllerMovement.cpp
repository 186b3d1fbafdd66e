// Movement half of the vehicle: steering from the joystick, speeds, pushing, the driving
// animations and the direction indicator's opacity.
#include "input/JoistickScript.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "player/PlayerControllerScript.h"
#include "player/PlayerReverseScript.h"
#include "player/PlayerTouchPointScript.h"

namespace {

constexpr const char* ANIMATION_IDLE = "Player_Idle_1_Loop_Animation";
constexpr const char* ANIMATION_GO = "Player_Go_Animation";
constexpr const char* ANIMATION_GO_FAST = "Player_Go_Fast_Animation";
constexpr const char* ANIMATION_GO_REVERT = "Player_Go_Revert_Animation";
constexpr const char* ANIMATION_GO_PUSH = "Player_Go_Push_Animation";

// Rising from 0 to 0.5 takes about 0.31 s and fading back takes 10 s, so the indicator shows up
// quickly and lingers after a stop.
constexpr float OPACITY_RISE_PER_SECOND = 1.6f;
constexpr float OPACITY_FALL_PER_SECOND = 0.05f;
constexpr float OPACITY_WHILE_MOVING = 0.5f;

} // namespace

// Runs before the speed is chosen for the frame, so the move uses the playerSpeedLinear left by
// the previous choice; running therefore shows in the velocity one frame after it begins.
void PlayerControllerScript::MovePlayerFromJoystick()
{
    const JoistickScript* joystick = _joistickScript.Get();
    // A missing joystick counts as standing still. When this is false the velocity stays at the
    // zero set by Update.
    isPlayerMoving = joystick && joystick->isTouched && joystick->giveCommandToPlayer && canPlayerMove;
    // The body never turns, so its own frame is the world's; the physics step carries out
    // the move and keeps the vehicle out of walls.
    if (isPlayerMoving) _frameVelocity = joystick->directionVector * playerSpeedLinear;
}

void PlayerControllerScript::ExecuteMovementDetails()
{
    if (!isPlayerMoving) {
        ChangeDirectionIndicatorOpacity(false);
        // Only a stop clears the push time, so pushing after a stop waits the whole delay again.
        _pushAnimationCounter = 0.0f;
        PlayDownAnimation(ANIMATION_IDLE);
        return;
    }
    ChangeDirectionIndicatorOpacity(true);
    const PlayerTouchPointScript* touchPoint = _playerTouchPointScriptRef.Get();
    if (touchPoint && touchPoint->isPushingBox) {
        ExecutePushing();
    } else if (touchPoint && touchPoint->isPushingMovableObject) {
        ShowHands(true);
        ExecutePushing();
    } else {
        ShowHands(false);
        SetPlayerSpeedDynamicaly();
    }
}

// Does more than choose a speed: while running, each call also spends one frame's energy and
// starts an animation. Mud comes first, so it rules out running and costs no energy.
void PlayerControllerScript::SetPlayerSpeedDynamicaly()
{
    if (_isStuckedInMud) {
        playerSpeedLinear = playerSpeedLinearInMud;
        return;
    }
    bool isRunningRequested = _joistickScript && _joistickScript->_isRequestingRunning;
    if (isRunningRequested && playerEnergy > 0.0f) {
        isPlayerEnergyConsumedByRunning = true;
        playerEnergy -= playerEnergyLossSpeed * engine::Time::DeltaTime();
        playerSpeedLinear = playerSpeedLinearFast;
        PlayDownAnimation(IsReverseDrive() ? ANIMATION_GO_REVERT : ANIMATION_GO_FAST);
        return;
    }
    // The last running step can take the energy below zero, for example 0.01 - 1.5 * 0.02 = -0.02;
    // this brings it back to 0.
    if (isRunningRequested) playerEnergy = 0.0f;
    isPlayerEnergyConsumedByRunning = false;
    playerSpeedLinear = playerSpeedLinearNormal;
    PlayDownAnimation(IsReverseDrive() ? ANIMATION_GO_REVERT : ANIMATION_GO);
}

void PlayerControllerScript::ExecutePushing()
{
    // For the first 0.5 s the vehicle drives as usual; after that only the push animation plays,
    // and the speed stays as last chosen with no energy spent.
    if (_pushAnimationCounter < PUSH_ANIMATION_DELAY) {
        _pushAnimationCounter += engine::Time::DeltaTime();
        SetPlayerSpeedDynamicaly();
    } else {
        PlayDownAnimation(ANIMATION_GO_PUSH);
    }
}

void PlayerControllerScript::ShowHands(bool isVisible)
{
    if (playerHandLeft) playerHandLeft->SetActive(isVisible);
    if (playerHandRight) playerHandRight->SetActive(isVisible);
}

void PlayerControllerScript::ChangeDirectionIndicatorOpacity(bool isMoving)
{
    float dt = engine::Time::DeltaTime();
    // The limit is tested before the step, so at 0.02 s per frame 0.49 becomes 0.522 and then
    // holds.
    if (isMoving && _directionIndicatorOpacity <= OPACITY_WHILE_MOVING) {
        _directionIndicatorOpacity += OPACITY_RISE_PER_SECOND * dt;
    } else if (!isMoving && _directionIndicatorOpacity >= 0.0f) {
        _directionIndicatorOpacity -= OPACITY_FALL_PER_SECOND * dt;
    } else {
        return;
    }
    if (_playerDirIndicSpriteRef) _playerDirIndicSpriteRef->color = {1.0f, 1.0f, 1.0f, _directionIndicatorOpacity};
}

void PlayerControllerScript::PlayDownAnimation(const char* stateName)
{
    if (_playerDownContainerAnimatorRef) _playerDownContainerAnimatorRef->Play(stateName);
}

void PlayerControllerScript::PlayTopAnimation(const char* stateName)
{
    if (_playerTopContainerAnimatorRef) _playerTopContainerAnimatorRef->Play(stateName);
}

bool PlayerControllerScript::IsReverseDrive() const
{
    // Without a reverse script the vehicle counts as driving forward.
    return _playerReverseScriptRef && _playerReverseScriptRef->isReverseDrive;
}
