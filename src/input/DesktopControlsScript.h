#pragma once
#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Vector2.h"

class ButtonActiveFieldScript;
class PlayerControllerScript;

// Steering asked for by keys or a stick: a direction no longer than 1, and whether it runs.
struct DeviceSteering {
    engine::Vector2 direction;
    bool running = false;
};

// Keyboard and gamepad play for desktops: WASD or the arrows steer and Shift runs, Space
// fires, Q, E or Tab cycle the weapon, Escape pauses; the left stick steers (running
// when pushed to its rim), the A button or the right trigger fires, a shoulder button
// cycles, Start pauses. The joystick takes the steering from here while no finger is
// on it; every press of a fire control fires once, like a press of the fire field.
class DesktopControlsScript final : public engine::Component {
public:
    // Stick deflections (0 to 1): resting below the dead zone, running from the running range.
    float stickDeadZone = 0.25f;
    float stickRunningRange = 0.9f;
    // A trigger pulled this far presses; it lets go again below the release point.
    float triggerPressPoint = 0.5f;
    float triggerReleasePoint = 0.3f;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    // Empty when neither keys nor a stick steer this frame.
    std::optional<DeviceSteering> GetSteering() const;
    // Escape or a gamepad's Start went down this frame.
    bool IsPauseRequested() const;

private:
    std::optional<DeviceSteering> KeyboardSteering() const;
    std::optional<DeviceSteering> StickSteering() const;
    // Counts each trigger pull once; remembers which pads hold theirs.
    bool IsTriggerPulled();
    bool IsFirePressed();
    bool IsWeaponCyclePressed() const;
    bool AreControlsShown() const;

    engine::Ref<ButtonActiveFieldScript> _buttonActiveFieldScriptRef;
    engine::Ref<PlayerControllerScript> _playerControllerScriptRef;
    std::vector<int> _padsHoldingTrigger;
};
