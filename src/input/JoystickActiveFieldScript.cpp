/*
 * Turns a press on the joystick's area into a held flag and sets the camera following the player
 * again, using the camera controller that Awake looks up.
 */
#include "input/JoystickActiveFieldScript.h"

#include "input/CameraControllerScript.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"

ENGINE_REGISTER_COMPONENT(JoystickActiveFieldScript);

void JoystickActiveFieldScript::Awake()
{
    cameraControllerScriptRef = GetRuntime().FindObjectOfType<CameraControllerScript>();
}

void JoystickActiveFieldScript::ReturnCameraToPlayer()
{
    if (cameraControllerScriptRef) cameraControllerScriptRef->isFollowingPlayer = true;
}

void JoystickActiveFieldScript::OnAreaPressed()
{
    // Further presses during a hold leave the camera alone.
    if (isJoystickBeingTouchedNow) return;
    isJoystickBeingTouchedNow = true;
    ReturnCameraToPlayer();
}
