/*
 * Measures a drag from the point where the finger came down, not from the last event, and keeps it
 * both raw and normalized until that finger lifts. The pointer id taken on press filters the later
 * events.
 */
#include "input/SwipePadScript.h"

#include <cmath>

#include "platform/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SwipePadScript);

void SwipePadScript::Start()
{
    _direction = {};
    _directionNormalized = {};
    _isTouched = false;
}

void SwipePadScript::OnPointerDown(const engine::PointerEventData& eventData)
{
    if (_isTouched) return;
    _isTouched = true;
    _pointerID = eventData.pointerId;
    _originTouchPoint = eventData.position;
    _directionNormalized = {};
}

void SwipePadScript::OnDrag(const engine::PointerEventData& eventData)
{
    if (!_isTouched || eventData.pointerId != _pointerID) return;
    _direction = eventData.position - _originTouchPoint;
    _directionNormalized = _direction.Normalized();
}

void SwipePadScript::OnPointerUp(const engine::PointerEventData& eventData)
{
    if (!_isTouched || eventData.pointerId != _pointerID) return;
    _isTouched = false;
    _direction = {};
    _directionNormalized = {};
}

std::string SwipePadScript::GetDirectionName() const
{
    float x = _directionNormalized.x;
    float y = _directionNormalized.y;
    // The longer axis wins: a drag of (30, -40) normalizes to (0.6, -0.8) and gives "Down". An
    // exact diagonal or no drag falls through to "None".
    if (std::fabs(x) > std::fabs(y)) return x > 0.0f ? "Right" : "Left";
    if (std::fabs(x) < std::fabs(y)) return y > 0.0f ? "Up" : "Down";
    return "None";
}
