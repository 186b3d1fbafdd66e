#pragma once
#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Vector2.h"

namespace engine {
class GamepadState;
class InputSystem;
} // namespace engine
class ButtonActiveFieldScript;
class PlayerControllerScript;

// Steering asked for by keys or a stick: a direction no longer than 1, and whether it runs.
struct DeviceSteering {
    engine::Vector2 direction;
    bool running = false;
};

// Keyboard and gamepad play for desktops: WASD or the arrows steer and Shift runs, Space
// fires, Q, E or Tab cycle the weapon, Escape pauses; the left stick steers (running
// when pushed to its rim, or while the stick is pressed in or the left trigger held),
// the A button or the right trigger fires, a shoulder button cycles, Start pauses. The joystick takes the steering from here while no finger is
// on it; every press of a fire control fires once, like a press of the fire field, and
// holding it fires on at the weapon's rate where the settings ask for it.
class DesktopControlsScript final : public engine::Component {
public:
    // Stick deflections (0 to 1): resting below the dead zone, walking faster up to full
    // walking speed at the full walking range, running from the running range.
    float stickDeadZone = 0.25f;
    float stickFullWalkingRange = 0.8f;
    float stickRunningRange = 0.9f;
    // A trigger pulled this far presses; it lets go again below the release point.
    float triggerPressPoint = 0.5f;
    float triggerReleasePoint = 0.3f;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    // Empty when neither keys nor a stick steer this frame.
    std::optional<DeviceSteering> GetSteering() const;
    // Whether a control of the kind was pressed this frame (as of this component's Update).
    bool IsFireRequested() const { return _isFireRequested; }
    bool IsWeaponCycleRequested() const { return _isWeaponCycleRequested; }
    // Pausing belongs to the user interface, which asks here.
    bool IsPauseRequested() const { return _isPauseRequested; }

private:
    std::optional<DeviceSteering> KeyboardSteering() const;
    std::optional<DeviceSteering> StickSteering() const;
    // The share of walking speed a stick deflection outside the dead zone asks for.
    float StickStrength(float deflection) const;
    bool IsRunButtonHeld(const engine::GamepadState& pad) const;
    // Counts each trigger pull once; remembers which pads hold theirs.
    bool IsTriggerPulled();
    bool IsFirePressed();
    // A fire control held down: Space, the A button or a pulled trigger.
    bool IsFireHeld() const;
    bool IsWeaponCyclePressed() const;
    bool AreControlsShown() const;

    // The runtime's, which lives as long as the runtime.
    const engine::InputSystem* _input = nullptr;
    engine::Ref<ButtonActiveFieldScript> _buttonActiveFieldScriptRef;
    engine::Ref<PlayerControllerScript> _playerControllerScriptRef;
    std::vector<int> _padsHoldingTrigger;
    bool _isFireRequested = false;
    bool _isWeaponCycleRequested = false;
    bool _isPauseRequested = false;
};
