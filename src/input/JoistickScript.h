#pragma once
#include <optional>

#include "platform/input/Touch.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Vector2.h"

namespace engine {
class Camera;
}
class ButtonActiveFieldScript;
class DesktopControlsScript;
class JoystickActiveFieldScript;
class PlayerControllerScript;
struct DeviceSteering;

// The virtual joystick. Every frame it works out which touch steers, turns the finger's
// offset from the joystick centre into the vehicle's direction, moves the knob and keeps
// the centre under the same screen point while the camera moves. Keys or a gamepad
// steer it the same way while no finger is on it.
class JoistickScript final : public engine::Component {
public:
    // Read by the vehicle every frame.
    bool isTouched = false;
    // Public for the vehicle, which reads it under this name.
    bool _isRequestingRunning = false;
    engine::Vector2 directionVector;
    bool giveCommandToPlayer = false;

    // Canvas objects, so their positions are screen pixels.
    engine::Ref<engine::GameObject> joystickPlace;
    engine::Ref<engine::GameObject> imageJoystickTouch;
    engine::Ref<engine::GameObject> joystickEnergyGlow;
    float imageJoystickTouchSpriteRendererLimit = 0.0f;
    engine::Ref<engine::GameObject> joystickActiveField;
    engine::Ref<engine::GameObject> buttonActiveField;
    engine::Ref<JoystickActiveFieldScript> joystickActiveFieldScriptRef;
    engine::Ref<ButtonActiveFieldScript> buttonActiveFieldScriptRef;

    bool isJoystickMode = false;
    engine::Touch joysticTouch;
    engine::Touch buttonTouch;
    bool wasJoystickActiveInLastFrame = false;
    bool wasButtonActiveInLastFrame = false;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Running only while a steering gesture is under way; otherwise running stops.
    void SetRequestedRunning(bool isRunning);

private:
    void MeasureScreen();
    void AssignTouches(bool isJoystickPressed, bool isButtonPressed);
    void SteerWithTouch();
    bool IsFingerFollowedAt(float screenX) const;
    void SteerWithDevice(const DeviceSteering& steering);
    std::optional<DeviceSteering> ReadDeviceSteering() const;
    void ComputeDirection();
    void PlaceKnob(const engine::Camera* camera);
    void CorrectForCameraMovement(const engine::Camera& camera);
    void ReleaseJoystick();
    void ShowEnergyGlow();
    void StopEnergyConsumedByRunning();

    engine::Ref<engine::GameObject> _player;
    engine::Ref<PlayerControllerScript> _playerControllerScriptRef;
    float _runningRange = 1.3f;
    engine::Vector2 _pointA;
    engine::Vector2 _pointB;
    float _bufforOffset = 0.2f;
    float _limitInpufOfPointB = 0.0f;
    engine::Vector2 _previousCameraPosition;
    bool _cameraMoves = false;
    engine::Vector2 _camOeraffset;
    bool _isPlayablelevel = false;
    engine::Ref<DesktopControlsScript> _desktopControlsScriptRef;
    bool _isSteeredByDevice = false;
    int _measuredScreenWidth = -1;
};
