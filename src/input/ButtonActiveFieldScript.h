#pragma once
#include <cstdint>

#include "input/TouchAreaScript.h"
#include "platform/scene/Ref.h"

class PlayerControllerScript;

// The touch-sensitive area of the fire button: every new press fires once; holding it
// fires again at the weapon's rate where the player's settings ask for it.
class ButtonActiveFieldScript final : public TouchAreaScript {
public:
    bool isButtonkBeingTouchedNow = false;

    void Awake() override;
    void Update() override;

    // One shot of the vehicle's selected weapon, if the vehicle is active; the weapon
    // decides whether a bullet leaves.
    void FireOnce();
    // Held fire, each frame a fire control is held: a shot whenever the weapon is ready,
    // if the settings fire while held. An empty magazine sounds on presses only.
    void FireWhileHeld();

protected:
    void OnAreaPressed() override;
    void OnAreaReleased() override;

private:
    engine::Ref<PlayerControllerScript> _playerControllerScriptRef;
    float _pressedButtonTimeCounter = 0.0f;
    float _shootingDelay = 5.0f;
    bool _isShootingPosible = false;
    bool _isShootingIndicator = false;
    int64_t _pressFrame = 0;
};
