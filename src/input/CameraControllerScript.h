#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Vector2.h"

namespace engine {
class Camera;
}
namespace engine {
class SpriteRenderer;
}
class CanvasMoveCameraScript;
class FreePlayAreaScript;
class JoystickActiveFieldScript;

// On the main camera: glides after the point in front of the vehicle (jumping onto it
// during the level's first second), follows a view drag, and shows nothing beyond the
// corners of the level's two limit markers, whatever the screen's shape. The glide never
// lags so far that the vehicle leaves the free play area between the HUD's controls.
class CameraControllerScript final : public engine::Component {
public:
    static constexpr float DEFAULT_SMOOTH_TIME = 0.25f;
    // The glide's smoothing time is this many times the smoothing parameter.
    static constexpr float GLIDE_FACTOR = 5.0f;

    engine::Vector2 velocity;
    float smoothTimeX = DEFAULT_SMOOTH_TIME;
    float smoothTimeY = DEFAULT_SMOOTH_TIME;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> playerFrontDirectionPoint;
    engine::Ref<CanvasMoveCameraScript> canvasMoveCameraScriptRef;
    engine::Ref<JoystickActiveFieldScript> joystickActiveFieldScriptRef;
    // False in the start menu and after game over: the camera stays where it is.
    bool updateCamera = false;
    bool isFollowingPlayer = true;
    bool isFollowingFinger = false;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // The camera jumps onto its target for one second, then glides again.
    void AdjustQuicklyTheCameraToPlayerPosition();
    engine::Routine SetCameraDefaultSetupAfterDelay(float givenDelay);
    // Keeps the depth. Where the level is narrower than the view, the view is centred
    // on it.
    void SetCameraInAcceptedRange(float givenPosX, float givenPosY);
    // One step of an intro zoom towards the widest view.
    void CameraIntro();

private:
    engine::GameObject* FindLimitPoint(std::string_view markerName, engine::Ref<engine::GameObject>& marker);
    void FollowFinger();
    void FollowPlayer();
    // The nearest position whose view shows nothing beyond the limits.
    engine::Vector2 AcceptedPosition(engine::Vector2 given) const;
    // The camera position, moved just enough that the vehicle is clear of the HUD.
    engine::Vector2 KeepVehicleInSight(engine::Vector2 position) const;

    engine::Ref<engine::GameObject> _cameraLimitPointTopAndLeft;
    engine::Ref<engine::GameObject> _cameraLimitPointBottomAndRIght;
    // The corners of what the view may show. Without a marker its side stays open.
    float _cameraLimitPointTopAndLeft_X = -1e30f;
    float _cameraLimitPointBottomAndRIght_X = 1e30f;
    float _cameraLimitPointBottomAndRIght_Y = -1e30f;
    float _cameraLimitPointTopAndLeft_Y = 1e30f;
    engine::Ref<engine::Camera> _cameraSizeRef;
    engine::Ref<FreePlayAreaScript> _freePlayAreaRef;
    engine::Ref<engine::SpriteRenderer> _vehicleSpriteRef;
    float _maxCameraSize = 4.0f;
    float _minCameraSize = 15.0f;
    float _medCameraSize = 9.0f;
    bool _isInitializing = true;
};
