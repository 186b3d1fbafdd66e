#pragma once
#include "input/TouchAreaScript.h"
#include "platform/scene/Ref.h"

class PlayerControllerScript;

// The touch-sensitive area of the fire button: every new press fires once, holding it
// does not fire again.
class ButtonActiveFieldScript final : public TouchAreaScript {
public:
    bool isButtonkBeingTouchedNow = false;

    void Awake() override;
    void Update() override;

    // One shot of the vehicle's selected weapon, if the vehicle is active; the weapon
    // decides whether a bullet leaves.
    void FireOnce();

protected:
    void OnAreaPressed() override;
    void OnAreaReleased() override;

private:
    engine::Ref<PlayerControllerScript> _playerControllerScriptRef;
    float _pressedButtonTimeCounter = 0.0f;
    float _shootingDelay = 5.0f;
    bool _isShootingPosible = false;
    bool _isShootingIndicator = false;
};
