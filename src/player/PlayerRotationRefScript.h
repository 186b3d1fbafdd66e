#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class JoistickScript;
class PlayerControllerScript;
class PlayerReverseScript;

// On the driving part: turns the hull, the turret and their shadows toward the steering
// direction; the turret leads and the hull follows slower, or backs in reverse drive.
class PlayerRotationRefScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> playersRotationTarget;
    bool canPlayerRotate = true;
    engine::Ref<engine::GameObject> groupTopContainer;
    engine::Ref<engine::GameObject> groupTopShadow;
    engine::Ref<engine::GameObject> groupDownShadow;
    int slowerBy = 3;
    engine::Ref<engine::GameObject> playerReverseRef;
    engine::Ref<engine::GameObject> playerFrontDirectionPointRef;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // Turns toward the angle by the shortest way, by the fraction (clamped to 0..1).
    static void TurnToward(engine::GameObject* object, float targetDegrees, float fraction);

private:
    float AngleToward(engine::Vector2 point) const;

    engine::Ref<engine::GameObject> _player;
    engine::Ref<PlayerControllerScript> _playerControllerScriptRef;
    float _playerSpeedRotationFast = 0.0f;
    float _playerSpeedRotationSlow = 0.0f;
    float _playerSpeedRotation = 0.0f;
    engine::Ref<JoistickScript> _joistickScript;
    engine::Ref<PlayerReverseScript> _playerReverseScriptRef;
};
