#pragma once
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

// An invisible gust that drifts past the vehicle from one side to the other and back,
// shaking the vegetation its collider meets (the plants test for "Wind" in its name).
class WindScript : public engine::Component {
public:
    static constexpr float SIDE_OFFSET = 10.0f;
    static constexpr float SPEED = 2.0f;

    void Start() override;
    void Update() override;

    float GetWindDelay() const { return _windDelay; }
    float GetWindOffsetX() const { return _windOffsetX; }

private:
    float _windCounter = 0.0f;
    float _windDelay = 0.0f;
    float _windOffsetX = 0.0f;
    engine::Ref<engine::GameObject> _playerRef;
};
