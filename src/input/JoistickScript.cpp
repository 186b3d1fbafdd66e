#include "input/JoistickScript.h"

#include <cstdlib>

#include "input/ButtonActiveFieldScript.h"
#include "input/DesktopControlsScript.h"
#include "input/InputScene.h"
#include "input/JoystickActiveFieldScript.h"
#include "input/JoystickSteering.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "player/PlayerControllerScript.h"

ENGINE_REGISTER_COMPONENT(JoistickScript);

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {
// The camera moved when it went at least this far (squared world units).
constexpr float CAMERA_MOVE_EPSILON_SQUARED = 1e-10f;

// Keeps `record` when the touch list has no such index (a field still counts as pressed
// in the frame its finger went away).
void TakeTouch(int index, engine::Touch& record)
{
    if (index < Input::TouchCount()) record = Input::GetTouch(index);
}
} // namespace

void JoistickScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("joystickPlace", joystickPlace);
    v.Field("imageJoystickTouch", imageJoystickTouch);
    v.Field("joystickEnergyGlow", joystickEnergyGlow);
    v.Field("joystickActiveField", joystickActiveField);
    v.Field("buttonActiveField", buttonActiveField);
}

void JoistickScript::Awake()
{
    // Switched off and on once, so that everything below starts from a fresh activation.
    GetGameObject().SetActive(false);
    GetGameObject().SetActive(true);
    _isPlayablelevel = InputScene::IsPlayableScene();
}

void JoistickScript::Start()
{
    if (!_isPlayablelevel) return;
    engine::Runtime& runtime = GetRuntime();
    _player = runtime.Find("Player Body");
    _playerControllerScriptRef = runtime.FindObjectOfType<PlayerControllerScript>();
    _desktopControlsScriptRef = runtime.FindObjectOfType<DesktopControlsScript>();
    directionVector = {};
    if (joystickActiveField) joystickActiveFieldScriptRef = joystickActiveField->GetComponent<JoystickActiveFieldScript>();
    if (buttonActiveField) buttonActiveFieldScriptRef = buttonActiveField->GetComponent<ButtonActiveFieldScript>();
    MeasureScreen();
    if (joystickEnergyGlow) joystickEnergyGlow->SetActive(false);
}

void JoistickScript::Update()
{
    if (!_isPlayablelevel) return;
    MeasureScreen();
    bool isJoystickPressed = joystickActiveFieldScriptRef && joystickActiveFieldScriptRef->isJoystickBeingTouchedNow;
    bool isButtonPressed = buttonActiveFieldScriptRef && buttonActiveFieldScriptRef->isButtonkBeingTouchedNow;
    if (Input::TouchCount() > 0) AssignTouches(isJoystickPressed, isButtonPressed);
    if (isJoystickPressed) {
        // A finger takes over from the keys with a gesture of its own.
        if (_isSteeredByDevice) ReleaseJoystick();
        SteerWithTouch();
    } else if (std::optional<DeviceSteering> steering = ReadDeviceSteering()) {
        SteerWithDevice(*steering);
    } else {
        ReleaseJoystick();
    }
    // After the release, so that letting go while running drops the glow in this frame.
    ShowEnergyGlow();
}

void JoistickScript::MeasureScreen()
{
    // Measured again when a desktop window changes its width.
    int width = InputScene::ScreenWidth();
    if (width == _measuredScreenWidth) return;
    _measuredScreenWidth = width;
    imageJoystickTouchSpriteRendererLimit = static_cast<float>(width / 20);
    _limitInpufOfPointB = static_cast<float>(std::abs(width / 3));
}

void JoistickScript::AssignTouches(bool isJoystickPressed, bool isButtonPressed)
{
    if (isJoystickPressed != isButtonPressed) {
        TakeTouch(0, joysticTouch);
        TakeTouch(0, buttonTouch);
        wasJoystickActiveInLastFrame = isJoystickPressed;
        wasButtonActiveInLastFrame = isButtonPressed;
    } else if (!isJoystickPressed) {
        wasJoystickActiveInLastFrame = false;
        wasButtonActiveInLastFrame = false;
    } else if (wasJoystickActiveInLastFrame) {
        // The finger that came first is touch 0.
        TakeTouch(0, joysticTouch);
        TakeTouch(1, buttonTouch);
    } else if (wasButtonActiveInLastFrame) {
        TakeTouch(1, joysticTouch);
        TakeTouch(0, buttonTouch);
    }
}

void JoistickScript::SteerWithTouch()
{
    engine::Camera* camera = InputScene::MainCamera();
    if (!camera || !joystickPlace) return;
    if (!isJoystickMode) {
        // The gesture's first frame only takes its bearings: the vehicle moves from the next.
        isJoystickMode = true;
        _pointA = InputScene::ScreenToWorld(*camera, joystickPlace->GetTransform().GetPosition().XY());
        _pointB = InputScene::ScreenToWorld(*camera, joysticTouch.position);
        _previousCameraPosition = InputScene::CameraPosition(*camera);
        return;
    }
    isTouched = true;
    // Beyond the joystick's part of the screen the finger no longer steers: the direction stays.
    if (IsFingerFollowedAt(joysticTouch.position.x))
        _pointB = InputScene::ScreenToWorld(*camera, joysticTouch.position);
    ComputeDirection();
    PlaceKnob(camera);
    CorrectForCameraMovement(*camera);
}

bool JoistickScript::IsFingerFollowedAt(float screenX) const
{
    // A left-handed layout puts the joystick on the right: its part is the right third.
    float width = static_cast<float>(_measuredScreenWidth);
    bool isOnTheRight = joystickPlace && joystickPlace->GetTransform().GetPosition().x > width / 2.0f;
    return std::abs(isOnTheRight ? width - screenX : screenX) < _limitInpufOfPointB;
}

void JoistickScript::SteerWithDevice(const DeviceSteering& steering)
{
    if (!_isSteeredByDevice) {
        ReleaseJoystick();
        _isSteeredByDevice = true;
        isJoystickMode = true;
        if (joystickActiveFieldScriptRef) joystickActiveFieldScriptRef->ReturnCameraToPlayer();
    }
    isTouched = true;
    directionVector = JoystickSteering::LimitLength(steering.direction);
    giveCommandToPlayer = true;
    SetRequestedRunning(steering.running);
    PlaceKnob(InputScene::MainCamera());
}

std::optional<DeviceSteering> JoistickScript::ReadDeviceSteering() const
{
    if (!_desktopControlsScriptRef || !_desktopControlsScriptRef->IsActiveAndEnabled()) return std::nullopt;
    return _desktopControlsScriptRef->GetSteering();
}

void JoistickScript::ComputeDirection()
{
    JoystickSteering steering = JoystickSteering::FromOffset(_pointB - _pointA, _bufforOffset, _runningRange);
    giveCommandToPlayer = steering.giveCommand;
    directionVector = steering.direction;
    // Inside the dead zone the running request stays as it was.
    if (steering.giveCommand) SetRequestedRunning(steering.running);
}

void JoistickScript::PlaceKnob(const engine::Camera* camera)
{
    if (!joystickPlace || !imageJoystickTouch) return;
    Vector3 centre = joystickPlace->GetTransform().GetPosition();
    Vector2 knob = centre.XY() + directionVector * imageJoystickTouchSpriteRendererLimit;
    float depth = camera ? camera->GetTransform().GetPosition().z : centre.z;
    imageJoystickTouch->GetTransform().SetPosition({knob.x, knob.y, depth});
}

void JoistickScript::CorrectForCameraMovement(const engine::Camera& camera)
{
    Vector2 position = InputScene::CameraPosition(camera);
    Vector2 offset = position - _previousCameraPosition;
    _cameraMoves = offset.SqrMagnitude() >= CAMERA_MOVE_EPSILON_SQUARED;
    if (!_cameraMoves) return;
    _camOeraffset = offset;
    _pointA += offset;
    _previousCameraPosition = position;
}

void JoistickScript::ReleaseJoystick()
{
    isTouched = false;
    isJoystickMode = false;
    _isSteeredByDevice = false;
    if (joystickPlace && imageJoystickTouch) {
        // Idle frames leave the knob's transform (and the canvas layout) untouched.
        engine::Vector3 centre = joystickPlace->GetTransform().GetPosition();
        engine::Transform& knob = imageJoystickTouch->GetTransform();
        if (knob.GetPosition() != centre) knob.SetPosition(centre);
    }
    _isRequestingRunning = false;
    StopEnergyConsumedByRunning();
}

void JoistickScript::SetRequestedRunning(bool isRunning)
{
    if (isRunning && isTouched && isJoystickMode) {
        _isRequestingRunning = true;
        return;
    }
    _isRequestingRunning = false;
    StopEnergyConsumedByRunning();
}

void JoistickScript::ShowEnergyGlow()
{
    if (!joystickEnergyGlow) return;
    bool isConsumed = _playerControllerScriptRef && _playerControllerScriptRef->isPlayerEnergyConsumedByRunning;
    if (joystickEnergyGlow->GetActiveSelf() != isConsumed) joystickEnergyGlow->SetActive(isConsumed);
}

void JoistickScript::StopEnergyConsumedByRunning()
{
    if (_playerControllerScriptRef) _playerControllerScriptRef->isPlayerEnergyConsumedByRunning = false;
}
