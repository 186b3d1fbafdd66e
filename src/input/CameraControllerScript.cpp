/*
 * Moves the camera each frame towards a point ahead of the player or along with a finger drag.
 * Awake decides whether the scene needs this at all, Start looks up the targets and reads the
 * limits, and Update runs the mode whose flag is set. CanvasMoveCameraScript switches the flags
 * and supplies the drag points. Both modes end in SetCameraInAcceptedRange, and a new way to move
 * the camera must do so too, or it could leave the level.
 */
#include "input/CameraControllerScript.h"

#include <string>

#include "input/CanvasMoveCameraScript.h"
#include "input/InputScene.h"
#include "input/JoystickActiveFieldScript.h"
#include "platform/app/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Mathf.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"

ENGINE_REGISTER_COMPONENT(CameraControllerScript);

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float INTRO_ZOOM_PER_SECOND = 3.0f;
constexpr float QUICK_ADJUSTMENT_SECONDS = 1.0f;
} // namespace

void CameraControllerScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("smoothTimeX", smoothTimeX);
    v.Field("smoothTimeY", smoothTimeY);
    v.Operation("CameraIntro", [this] { CameraIntro(); });
}

void CameraControllerScript::Awake() { updateCamera = InputScene::IsPlayableScene(); }

void CameraControllerScript::Start()
{
    // In other scenes the references stay empty and the camera is left where it was.
    if (!updateCamera) return;
    AdjustQuicklyTheCameraToPlayerPosition();
    engine::Runtime& runtime = GetRuntime();
    player = runtime.Find("Player Body");
    playerFrontDirectionPoint = runtime.Find("Player Front Direction Point");
    _cameraSizeRef = GetGameObject().GetComponent<engine::Camera>();
    if (_cameraSizeRef) _cameraSizeRef->orthographicSize = _medCameraSize;
    canvasMoveCameraScriptRef = runtime.FindObjectOfType<CanvasMoveCameraScript>();
    joystickActiveFieldScriptRef = runtime.FindObjectOfType<JoystickActiveFieldScript>();
    // The corners are read once, here; a marker moved later has no effect. A missing one leaves
    // both of its coordinates at the open defaults.
    if (engine::GameObject* p = FindLimitPoint("Camera Limit Top-Left", _cameraLimitPointTopAndLeft)) {
        Vector3 corner = p->GetTransform().GetPosition();
        _cameraLimitPointTopAndLeft_X = corner.x;
        _cameraLimitPointTopAndLeft_Y = corner.y;
    }
    if (engine::GameObject* p = FindLimitPoint("Camera Limit Bottom-Right", _cameraLimitPointBottomAndRIght)) {
        Vector3 corner = p->GetTransform().GetPosition();
        _cameraLimitPointBottomAndRIght_X = corner.x;
        _cameraLimitPointBottomAndRIght_Y = corner.y;
    }
}

engine::GameObject* CameraControllerScript::FindLimitPoint(std::string_view markerName,
                                                           engine::Ref<engine::GameObject>& marker)
{
    engine::GameObject* found = GetRuntime().Find(markerName);
    engine::Transform* point = found ? found->GetTransform().Find("Limit Point") : nullptr;
    if (!point) {
        engine::Log::Warning("Camera limit not found: " + std::string(markerName) + "/Limit Point");
        return nullptr;
    }
    // Set only on success, so a marker that is not found leaves the reference as it was.
    marker = &point->GetGameObject();
    return marker.Get();
}

void CameraControllerScript::Update()
{
    if (!updateCamera) return;
    if (isFollowingFinger) FollowFinger();
    // With both flags set, this step starts from where the drag has just put the camera.
    if (isFollowingPlayer) FollowPlayer();
}

void CameraControllerScript::FollowFinger()
{
    if (!canvasMoveCameraScriptRef) return;
    Vector2 drag = canvasMoveCameraScriptRef->pointB - canvasMoveCameraScriptRef->pointA;
    // Subtracting moves the camera against the finger: a drag from x 10 to 12 shifts it 2 to the
    // left, which brings the touched point back under the finger.
    Vector2 position = GetTransform().GetPosition().XY() - drag;
    SetCameraInAcceptedRange(position.x, position.y);
}

void CameraControllerScript::FollowPlayer()
{
    if (!playerFrontDirectionPoint) return;
    Vector2 current = GetTransform().GetPosition().XY();
    Vector2 target = playerFrontDirectionPoint->GetTransform().GetPosition().XY();
    float deltaTime = engine::Time::DeltaTime();
    // velocity carries over between frames, one part per axis, and keeps the glide smooth. With
    // the default parameter the smoothing time is 5 * 0.25 = 1.25 s.
    float x = engine::Mathf::SmoothDamp(current.x, target.x, velocity.x, GLIDE_FACTOR * smoothTimeX, deltaTime);
    float y = engine::Mathf::SmoothDamp(current.y, target.y, velocity.y, GLIDE_FACTOR * smoothTimeY, deltaTime);
    SetCameraInAcceptedRange(x, y);
}

void CameraControllerScript::AdjustQuicklyTheCameraToPlayerPosition()
{
    // Zero stays zero after the factor in FollowPlayer, so the glide is off until the coroutine
    // restores the defaults a second later.
    smoothTimeX = 0.0f;
    smoothTimeY = 0.0f;
    StartCoroutine(SetCameraDefaultSetupAfterDelay(QUICK_ADJUSTMENT_SECONDS));
}

engine::Routine CameraControllerScript::SetCameraDefaultSetupAfterDelay(float givenDelay)
{
    co_await engine::WaitForSeconds{givenDelay};
    // The constants come back, not the values held before the jump.
    smoothTimeX = DEFAULT_SMOOTH_TIME;
    smoothTimeY = DEFAULT_SMOOTH_TIME;
}

void CameraControllerScript::SetCameraInAcceptedRange(float givenPosX, float givenPosY)
{
    // Y grows upwards, so the top-left corner gives the smallest x but the largest y. The limits
    // bound the camera's own position, not the edges of its view.
    if (givenPosX < _cameraLimitPointTopAndLeft_X) givenPosX = _cameraLimitPointTopAndLeft_X;
    else if (givenPosX > _cameraLimitPointBottomAndRIght_X) givenPosX = _cameraLimitPointBottomAndRIght_X;
    if (givenPosY < _cameraLimitPointBottomAndRIght_Y) givenPosY = _cameraLimitPointBottomAndRIght_Y;
    else if (givenPosY > _cameraLimitPointTopAndLeft_Y) givenPosY = _cameraLimitPointTopAndLeft_Y;
    engine::Transform& t = GetTransform();
    t.SetPosition({givenPosX, givenPosY, t.GetPosition().z});
}

void CameraControllerScript::CameraIntro()
{
    if (!_cameraSizeRef) return;
    _cameraSizeRef->orthographicSize -= INTRO_ZOOM_PER_SECOND * engine::Time::DeltaTime();
    if (_cameraSizeRef->orthographicSize > _minCameraSize) return;
    _cameraSizeRef->orthographicSize = _minCameraSize;
    _isInitializing = false;
}
