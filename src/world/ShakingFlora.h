#pragma once
#include <string_view>

#include "platform/scene/Component.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

// What trees and bushes share: a random start of their sway, a random mirror image, and a
// fast shake for a moment when the vehicle, an enemy, the wind or an explosion touches
// them. The shake times out in real time, so a paused game does not hold it.
class ShakingFlora : public engine::Component {
public:
    static constexpr float SHAKE_SECONDS = 1.2f;
    static constexpr float NORMAL_SPEED = 1.0f;

    // The contact names that shake vegetation.
    static bool IsShakingContact(std::string_view otherName);

    // Collision or trigger alike: the wind and the vehicle's hit box are triggers.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    explicit ShakingFlora(float shakeSpeed) : _shakeSpeed(shakeSpeed) {}

    virtual void SetSwaySpeed(float speed) = 0;

    // Restarts the animator's current state at the normalised time.
    static void RestartSway(engine::Animator* animator, float normalizedTime);
    // Negates the object's x scale with probability 1/2.
    static void MirrorAtRandom(engine::GameObject* object);

private:
    void ShakeIfTouchedBy(const engine::GameObject& other);
    engine::Routine RestoreSwaySpeedWithDelay();

    float _shakeSpeed;
};
