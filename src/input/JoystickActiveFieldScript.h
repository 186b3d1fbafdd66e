#pragma once
#include "input/TouchAreaScript.h"
#include "platform/scene/Ref.h"

class CameraControllerScript;

// The touch-sensitive area of the joystick: records whether a finger is on it.
class JoystickActiveFieldScript final : public TouchAreaScript {
public:
    bool isJoystickBeingTouchedNow = false;
    engine::Ref<CameraControllerScript> cameraControllerScriptRef;

    void Awake() override;

    // Hands the camera back to the vehicle after the view was dragged away.
    void ReturnCameraToPlayer();

protected:
    void OnAreaPressed() override;
    void OnAreaReleased() override { isJoystickBeingTouchedNow = false; }
};
