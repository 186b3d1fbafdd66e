#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandlers.h"

class PlayerControllerScript;

// A direction button: the finger that presses it writes the button's direction into the
// vehicle's playerDirection, and lifting that finger writes "None".
class MoveButtonScript : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    static constexpr const char* NO_DIRECTION = "None";

    engine::Ref<PlayerControllerScript> playerScript;

    void Start() override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

protected:
    explicit MoveButtonScript(const char* directionName) : _directionName(directionName) {}

private:
    void WriteDirection(const char* direction);

    const char* _directionName;
    bool _isTouched = false;
    int _pointerID = 0;
};
