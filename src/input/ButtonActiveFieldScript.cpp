/*
 * Turns touches on the fire area into shots by the player controller. A new press fires at once
 * and notes its frame; from the next frame until release, Update asks FireWhileHeld for another
 * shot. Both ways go through FireOnce, so the check for an active vehicle stands in one place.
 * Press and release also start and clear the timer that Update advances.
 */
#include "input/ButtonActiveFieldScript.h"

#include "input/ControlSettingsSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "player/PlayerControllerScript.h"

ENGINE_REGISTER_COMPONENT(ButtonActiveFieldScript);

void ButtonActiveFieldScript::Awake()
{
    _playerControllerScriptRef = GetRuntime().FindObjectOfType<PlayerControllerScript>();
}

void ButtonActiveFieldScript::Update()
{
    // The press itself fired in its own frame.
    if (isButtonkBeingTouchedNow && engine::Time::FrameCount() > _pressFrame) FireWhileHeld();
    if (!_isShootingPosible) return;
    _pressedButtonTimeCounter += engine::Time::DeltaTime();
    if (_pressedButtonTimeCounter > _shootingDelay - 1.0f) _isShootingIndicator = false;
    if (_pressedButtonTimeCounter > _shootingDelay) {
        _isShootingPosible = false;
        _pressedButtonTimeCounter = 0.0f;
    }
}

void ButtonActiveFieldScript::FireOnce()
{
    if (_playerControllerScriptRef && _playerControllerScriptRef->playerMode == playerModeEnum::Active)
        _playerControllerScriptRef->FireIfRequested();
}

void ButtonActiveFieldScript::FireWhileHeld()
{
    const PlayerControllerScript* player = _playerControllerScriptRef.Get();
    if (!player || player->bulletsAmount <= 0 || !GetRuntime().GetSystem<ControlSettingsSystem>().IsHoldToFire()) return;
    FireOnce();
}

void ButtonActiveFieldScript::OnAreaPressed()
{
    // A repeated press without a release between is ignored; otherwise it would fire again and
    // restart the timer.
    if (isButtonkBeingTouchedNow) return;
    isButtonkBeingTouchedNow = true;
    // A press in frame 120 fires below, and Update's test 120 > 120 keeps that frame from firing
    // twice; held fire begins in frame 121.
    _pressFrame = engine::Time::FrameCount();
    _isShootingPosible = true;
    _isShootingIndicator = true;
    _pressedButtonTimeCounter = 0.0f;
    FireOnce();
}

void ButtonActiveFieldScript::OnAreaReleased()
{
    isButtonkBeingTouchedNow = false;
    _isShootingPosible = false;
    _isShootingIndicator = false;
    _pressedButtonTimeCounter = 0.0f;
}
