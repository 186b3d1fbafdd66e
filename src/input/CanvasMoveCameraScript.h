#pragma once
#include "input/TouchAreaScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Vector2.h"

class CameraControllerScript;
class CanvasUI_Script;
class JoistickScript;
class JoystickActiveFieldScript;

// A touch area over the play field: a one-finger drag on it moves the view, so that the
// world point first touched stays under the finger. The joystick field is hidden while
// the view is dragged.
class CanvasMoveCameraScript final : public TouchAreaScript {
public:
    bool isBeingTouchedNow = false;
    // World points of the finger where the drag began and now.
    engine::Vector2 pointA;
    engine::Vector2 pointB;
    engine::Ref<JoistickScript> joistickScriptRef;
    engine::Ref<engine::GameObject> joystickActiveField;
    engine::Ref<JoystickActiveFieldScript> joystickActiveFieldScriptRef;
    engine::Ref<CameraControllerScript> cameraControllerScriptRef;
    engine::Ref<CanvasUI_Script> CanvasUI_ScriptRef;

    void Awake() override;
    void Update() override;

    // Ends a drag; the camera stays where the drag left it.
    void StopSwiping();
    engine::Routine ReturnToPlayerView(float delayTime);

protected:
    void OnAreaPressed() override { isBeingTouchedNow = true; }
    void OnAreaReleased() override { StopSwiping(); }

private:
    bool IsGamePaused() const;
};
