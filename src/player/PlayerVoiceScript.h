#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

// The voice zone "Player Voice Zone": while shown (one second) it faces the way the vehicle
// drives and calls every enemy it touches to the vehicle's position.
class PlayerVoiceScript : public engine::Component {
public:
    // Not the engine's default name, so the game manager's sweep of leftovers keeps it.
    static constexpr const char* DIRECTION_STAMP_NAME = "Player Voice Direction Stamp";
    static constexpr float SHOWN_SECONDS = 1.0f;

    bool isVoiceEnabled = false;
    float vCounter = 0.0f;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void RotateTowardDestination(float givenSpeed, engine::GameObject* givenDestination);
    void MoveTowardsDestination(float givenSpeed, engine::GameObject* givenDestination);

    engine::GameObject* GetDirectionStamp() const { return _directionStamp.Get(); }

private:
    engine::Ref<engine::GameObject> _playerVoiceDirectionPioint;
    engine::Ref<engine::GameObject> _player;
    engine::Ref<engine::GameObject> _directionStamp;
};
