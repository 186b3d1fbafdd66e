/*
 * Lets one finger at a time hold a direction button and passes the direction to the player script,
 * which Start finds on "Player Body".
 */
#include "input/MoveButtonScript.h"

#include "input/PeerParts.h"
#include "platform/scene/Runtime.h"

void MoveButtonScript::Start()
{
    _isTouched = false;
#if TANKRAID_HAS_PLAYER_CONTROLLER
    engine::GameObject* body = GetRuntime().Find("Player Body");
    playerScript = body ? body->GetComponent<PlayerControllerScript>() : nullptr;
#endif
}

void MoveButtonScript::OnPointerDown(const engine::PointerEventData& eventData)
{
    // The first finger keeps the button; a second one must not replace the remembered pointer.
    if (_isTouched) return;
    _isTouched = true;
    _pointerID = eventData.pointerId;
    WriteDirection(_directionName);
}

void MoveButtonScript::OnPointerUp(const engine::PointerEventData& eventData)
{
    // Lifting another finger leaves the direction as it is.
    if (!_isTouched || eventData.pointerId != _pointerID) return;
    _isTouched = false;
    WriteDirection(NO_DIRECTION);
}

void MoveButtonScript::WriteDirection([[maybe_unused]] const char* direction)
{
#if TANKRAID_HAS_PLAYER_CONTROLLER
    if (playerScript) playerScript->playerDirection = direction;
#endif
}
