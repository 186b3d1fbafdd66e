/*
 * Turns a one-finger touch into two world points, pointA and pointB, whose difference
 * CameraControllerScript subtracts from the camera's position. The press handler opens the drag,
 * Update measures the finger, and the release handler ends the drag through StopSwiping. A release
 * does not switch back to following the player; ReturnToPlayerView does that after its delay.
 */
#include "input/CanvasMoveCameraScript.h"

#include "input/CameraControllerScript.h"
#include "input/InputScene.h"
#include "input/JoistickScript.h"
#include "input/JoystickActiveFieldScript.h"
#include "input/PeerParts.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"

ENGINE_REGISTER_COMPONENT(CanvasMoveCameraScript);

using engine::Input;
using engine::TouchPhase;

void CanvasMoveCameraScript::Awake()
{
    isBeingTouchedNow = false;
    engine::Runtime& runtime = GetRuntime();
    joistickScriptRef = runtime.FindObjectOfType<JoistickScript>();
    joystickActiveField = runtime.Find("JoystickActiveField");
    joystickActiveFieldScriptRef = runtime.FindObjectOfType<JoystickActiveFieldScript>();
    cameraControllerScriptRef = runtime.FindObjectOfType<CameraControllerScript>();
#if TANKRAID_HAS_CANVAS_UI
    CanvasUI_ScriptRef = runtime.FindObjectOfType<CanvasUI_Script>();
#endif
}

void CanvasMoveCameraScript::Update()
{
    engine::Camera* camera = InputScene::MainCamera();
    bool isJoystickSteering = joistickScriptRef && joistickScriptRef->isJoystickMode;
    if (Input::TouchCount() != 1 || !isBeingTouchedNow || isJoystickSteering || IsGamePaused() || !camera ||
        !cameraControllerScriptRef) {
        // The camera moves by pointB - pointA every frame; a drag that cannot measure its
        // finger now holds the view instead of running on by its last step.
        pointB = pointA;
        return;
    }
    engine::Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        // Equal points make the first step zero, so the view does not leap when a drag begins.
        pointA = pointB = InputScene::ScreenToWorld(*camera, touch.position);
        cameraControllerScriptRef->isFollowingPlayer = false;
        cameraControllerScriptRef->isFollowingFinger = true;
        // The joystick cannot be grabbed while the view is dragged.
        if (joystickActiveField) joystickActiveField->SetActive(false);
    } else if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
        // Measured anew through the moved camera, while pointA stays: with pointA at 10 and the
        // finger at 12, the camera goes back by 2; the resting finger then reads 10 again and the
        // view stands still.
        pointB = InputScene::ScreenToWorld(*camera, touch.position);
    }
}

void CanvasMoveCameraScript::StopSwiping()
{
    isBeingTouchedNow = false;
    if (cameraControllerScriptRef) cameraControllerScriptRef->isFollowingFinger = false;
    // Undoes the hiding done when the drag began; without it the joystick would stay out of reach.
    if (joystickActiveField) joystickActiveField->SetActive(true);
}

engine::Routine CanvasMoveCameraScript::ReturnToPlayerView(float delayTime)
{
    co_await engine::WaitForSeconds{delayTime};
    if (!cameraControllerScriptRef) co_return;
    cameraControllerScriptRef->isFollowingPlayer = true;
    cameraControllerScriptRef->isFollowingFinger = false;
}

bool CanvasMoveCameraScript::IsGamePaused() const
{
#if TANKRAID_HAS_CANVAS_UI
    // Without a canvas script the game counts as running.
    return CanvasUI_ScriptRef && CanvasUI_ScriptRef->isGamePaused;
#else
    return false;
#endif
}
