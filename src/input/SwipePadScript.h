#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Vector2.h"
#include "platform/ui/PointerHandlers.h"

// A pad that turns a drag of the finger that pressed it into a direction (screen pixels).
// Other fingers crossing it change nothing.
class SwipePadScript final : public engine::Component,
                             public engine::PointerDownHandler,
                             public engine::DragHandler,
                             public engine::PointerUpHandler {
public:
    void Start() override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    engine::Vector2 GetDirectionVector2() const { return _direction; }
    engine::Vector2 GetNormalizedDirectionVector2() const { return _directionNormalized; }
    engine::Vector2 GetSmoothedDirectionVector2() const { return _directionSmoothed; }
    // "Right", "Left", "Up", "Down", or "None" when neither axis leads.
    std::string GetDirectionName() const;

private:
    engine::Vector2 _originTouchPoint;
    engine::Vector2 _direction;
    engine::Vector2 _directionNormalized;
    engine::Vector2 _directionSmoothed;
    bool _isTouched = false;
    int _pointerID = 0;
};
