/*
 * Turns a press on the fire area into one shot. OnAreaPressed fires through FireOnce and restarts
 * a timer, which Update advances while the press lasts; a release resets it all.
 */
#include "input/ButtonActiveFieldScript.h"

#include "input/PeerParts.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"

ENGINE_REGISTER_COMPONENT(ButtonActiveFieldScript);

void ButtonActiveFieldScript::Awake()
{
#if TANKRAID_HAS_PLAYER_CONTROLLER
    _playerControllerScriptRef = GetRuntime().FindObjectOfType<PlayerControllerScript>();
#endif
}

void ButtonActiveFieldScript::Update()
{
    if (!_isShootingPosible) return;
    _pressedButtonTimeCounter += engine::Time::DeltaTime();
    // With the delay of 5 s, the indicator goes off past 4 s of holding and the timing stops past
    // 5 s.
    if (_pressedButtonTimeCounter > _shootingDelay - 1.0f) _isShootingIndicator = false;
    if (_pressedButtonTimeCounter > _shootingDelay) {
        _isShootingPosible = false;
        _pressedButtonTimeCounter = 0.0f;
    }
}

void ButtonActiveFieldScript::FireOnce()
{
#if TANKRAID_HAS_PLAYER_CONTROLLER
    // The reference stays empty when Awake finds no controller; a press then fires nothing.
    if (_playerControllerScriptRef && _playerControllerScriptRef->playerMode == playerModeEnum::Active)
        _playerControllerScriptRef->FireIfRequested();
#endif
}

void ButtonActiveFieldScript::OnAreaPressed()
{
    // Repeated press events are ignored until a release clears the flag.
    if (isButtonkBeingTouchedNow) return;
    isButtonkBeingTouchedNow = true;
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
