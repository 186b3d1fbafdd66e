/*
 * Moves the camera each frame towards a target while keeping its view within the level. Awake
 * decides whether the scene uses a moving camera; where it does not, Start and Update return at
 * once. Start collects the references and reads the limit corners, and Update then follows the
 * finger, the vehicle or both, as the two flags say. Either path sets the position through
 * SetCameraInAcceptedRange, which clamps it with AcceptedPosition. The vehicle's path first
 * smooths the motion and shifts the result to keep the vehicle clear of the controls.
 */
#include "input/CameraControllerScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "input/CanvasMoveCameraScript.h"
#include "input/FreePlayAreaScript.h"
#include "input/InputScene.h"
#include "input/JoystickActiveFieldScript.h"
#include "platform/app/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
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
constexpr const char* VEHICLE_SPRITE_NAME = "Player_Sprites";
// Kept around the vehicle beyond its hull, in world units: it may still move this frame
// after the camera has (0.08 at the running speed).
constexpr float VEHICLE_MARGIN = 0.1f;

// The camera's coordinate on one axis that keeps the view [c - half, c + half] inside
// [low, high], or the middle of the two when the view is wider.
float InsideAxis(float c, float half, float low, float high)
{
    // This case also protects the clamp below, whose behaviour is undefined when its lower bound
    // exceeds its upper one. A level from 0 to 10 with a half view of 8 gives 5.
    if (high - low <= 2.0f * half) return (low + high) * 0.5f;
    // With limits 0 and 100 and a half view of 16, a wish for 3 gives 16 and one for 95 gives 84.
    return std::clamp(c, low + half, high - half);
}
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
    // The decision must be made before Start: after an early return here, this method has filled
    // none of the references that the two follow methods need.
    if (!updateCamera) return;
    AdjustQuicklyTheCameraToPlayerPosition();
    engine::Runtime& runtime = GetRuntime();
    player = runtime.Find("Player Body");
    playerFrontDirectionPoint = runtime.Find("Player Front Direction Point");
    _cameraSizeRef = GetGameObject().GetComponent<engine::Camera>();
    if (_cameraSizeRef) _cameraSizeRef->orthographicSize = _medCameraSize;
    canvasMoveCameraScriptRef = runtime.FindObjectOfType<CanvasMoveCameraScript>();
    joystickActiveFieldScriptRef = runtime.FindObjectOfType<JoystickActiveFieldScript>();
    // The HUD may be switched off until the level's intro.
    _freePlayAreaRef = runtime.FindObjectOfType<FreePlayAreaScript>(true);
    if (engine::GameObject* vehicle = runtime.Find(VEHICLE_SPRITE_NAME))
        _vehicleSpriteRef = vehicle->GetComponent<engine::SpriteRenderer>();
    // The corner is copied once, so moving a marker later does not move the limit. If the marker
    // is not found, its two coordinates keep their huge defaults and the clamp has no effect on
    // those sides.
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
    // The limit is the marker's child, not the marker itself. A missing marker and a missing child
    // end the same way, with a warning and a null result that leaves the limits untouched.
    engine::Transform* point = found ? found->GetTransform().Find("Limit Point") : nullptr;
    if (!point) {
        engine::Log::Warning("Camera limit not found: " + std::string(markerName) + "/Limit Point");
        return nullptr;
    }
    marker = &point->GetGameObject();
    return marker.Get();
}

void CameraControllerScript::Update()
{
    if (!updateCamera) return;
    if (isFollowingFinger) FollowFinger();
    if (isFollowingPlayer) FollowPlayer();
}

void CameraControllerScript::FollowFinger()
{
    if (!canvasMoveCameraScriptRef) return;
    Vector2 drag = canvasMoveCameraScriptRef->pointB - canvasMoveCameraScriptRef->pointA;
    // The camera moves against the drag. If the finger began at world x 5 and is now over 7, a
    // camera at 10 goes to 8, which brings 5 back under the finger.
    Vector2 position = GetTransform().GetPosition().XY() - drag;
    SetCameraInAcceptedRange(position.x, position.y);
}

void CameraControllerScript::FollowPlayer()
{
    if (!playerFrontDirectionPoint) return;
    Vector2 current = GetTransform().GetPosition().XY();
    Vector2 target = playerFrontDirectionPoint->GetTransform().GetPosition().XY();
    float deltaTime = engine::Time::DeltaTime();
    // At the default smoothing of 0.25 the smoothing time is 5 * 0.25 = 1.25 seconds. The velocity
    // member carries the glide's speed from one frame to the next, separately for each axis.
    float x = engine::Mathf::SmoothDamp(current.x, target.x, velocity.x, GLIDE_FACTOR * smoothTimeX, deltaTime);
    float y = engine::Mathf::SmoothDamp(current.y, target.y, velocity.y, GLIDE_FACTOR * smoothTimeY, deltaTime);
    // The position is clamped before the vehicle is considered, because KeepVehicleInSight works
    // out how far the camera may still move from a position already within the limits. Zero shift
    // is then always among its choices.
    Vector2 position = KeepVehicleInSight(AcceptedPosition({x, y}));
    SetCameraInAcceptedRange(position.x, position.y);
}

Vector2 CameraControllerScript::KeepVehicleInSight(Vector2 position) const
{
    const engine::SpriteRenderer* sprite = _vehicleSpriteRef.Get();
    // Without the free play area, the camera or a visible vehicle sprite there is nothing to keep
    // clear, and the glide's position stands.
    if (!_freePlayAreaRef || !_cameraSizeRef || !sprite || !sprite->IsActiveAndEnabled()) return position;
    // A square that holds the hull at any heading, so that turning does not shake the view.
    const engine::Rect local = sprite->GetLocalRect();
    const Vector3 scale = sprite->GetTransform().GetLossyScale();
    // Half the hull's diagonal reaches its corners at any angle: a 3 by 4 hull gives 2.5, and 2.6
    // with the margin. Squaring inside hypot makes the sign of a mirrored scale irrelevant.
    const float half = 0.5f * std::hypot(local.GetSize().x * scale.x, local.GetSize().y * scale.y) + VEHICLE_MARGIN;
    const Vector2 centre = sprite->GetBounds().GetCenter();
    const float ppu = _cameraSizeRef->GetPixelsPerUnit();
    const engine::PixelSize screen = _cameraSizeRef->GetScreenSize();
    // The box is computed for the proposed position, not for where the camera is now, so the
    // camera's own projection cannot be used. The proposed position falls on the middle of the
    // screen: at 100 pixels per unit on a 1920 wide screen, a vehicle 2 units to its right lies at
    // 960 + 200 = 1160.
    const Vector2 onScreen = (centre - position) * ppu + Vector2{screen.width * 0.5f, screen.height * 0.5f};
    const engine::ScreenRect box{onScreen.x - half * ppu, onScreen.y - half * ppu, 2.0f * half * ppu, 2.0f * half * ppu};
    // The vehicle moves by the shift on the screen when the camera moves the other way,
    // which the limits bound: at the level's edge the camera cannot follow.
    const Vector2 low = AcceptedPosition({-1e30f, -1e30f}), high = AcceptedPosition({1e30f, 1e30f});
    // A shift s puts the camera at position - s / ppu, so the highest camera position gives the
    // lowest shift. With the camera at 10, a highest position of 12 and 100 pixels per unit, the
    // shift may go down to -200. Where the view is wider than the level, low equals high and that
    // axis allows no shift.
    FreePlayAreaScript::ShiftRange range{(position - high) * ppu, (position - low) * ppu};
    // Dividing turns pixels back into world units, and subtracting moves the camera opposite to
    // the vehicle's shift: 50 pixels to the right at 100 per unit moves the camera 0.5 to the
    // left.
    return position - _freePlayAreaRef->ShiftToClear(box, range) / ppu;
}

void CameraControllerScript::AdjustQuicklyTheCameraToPlayerPosition()
{
    // Zero smoothing makes FollowPlayer close the distance practically at once, until the
    // coroutine started below brings the glide back.
    smoothTimeX = 0.0f;
    smoothTimeY = 0.0f;
    StartCoroutine(SetCameraDefaultSetupAfterDelay(QUICK_ADJUSTMENT_SECONDS));
}

engine::Routine CameraControllerScript::SetCameraDefaultSetupAfterDelay(float givenDelay)
{
    co_await engine::WaitForSeconds{givenDelay};
    // The default is restored, not the value held before, so smoothing times set from outside do
    // not outlast a quick adjustment.
    smoothTimeX = DEFAULT_SMOOTH_TIME;
    smoothTimeY = DEFAULT_SMOOTH_TIME;
}

Vector2 CameraControllerScript::AcceptedPosition(Vector2 given) const
{
    // The real view, not the one the markers were once placed for: a 4:3 screen may come
    // nearer the edge than a 21:9 one.
    Vector2 half;
    if (_cameraSizeRef) half = _cameraSizeRef->GetViewRect().GetSize() * 0.5f;
    // World y grows upwards, so the bottom marker gives the low limit on that axis and the top
    // marker the high one; on x the left marker is the low one.
    return {InsideAxis(given.x, half.x, _cameraLimitPointTopAndLeft_X, _cameraLimitPointBottomAndRIght_X),
            InsideAxis(given.y, half.y, _cameraLimitPointBottomAndRIght_Y, _cameraLimitPointTopAndLeft_Y)};
}

void CameraControllerScript::SetCameraInAcceptedRange(float givenPosX, float givenPosY)
{
    const Vector2 accepted = AcceptedPosition({givenPosX, givenPosY});
    givenPosX = accepted.x;
    givenPosY = accepted.y;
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
