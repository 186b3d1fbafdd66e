#include "input/MoveButtonScript.h"

#include "platform/scene/Runtime.h"
#include "player/PlayerControllerScript.h"

void MoveButtonScript::Start()
{
    _isTouched = false;
    engine::GameObject* body = GetRuntime().Find("Player Body");
    playerScript = body ? body->GetComponent<PlayerControllerScript>() : nullptr;
}

void MoveButtonScript::OnPointerDown(const engine::PointerEventData& eventData)
{
    if (_isTouched) return;
    _isTouched = true;
    _pointerID = eventData.pointerId;
    WriteDirection(_directionName);
}

void MoveButtonScript::OnPointerUp(const engine::PointerEventData& eventData)
{
    if (!_isTouched || eventData.pointerId != _pointerID) return;
    _isTouched = false;
    WriteDirection(NO_DIRECTION);
}

void MoveButtonScript::WriteDirection(const char* direction)
{
    if (playerScript) playerScript->playerDirection = direction;
}
