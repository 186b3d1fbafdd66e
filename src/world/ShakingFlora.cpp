/*
 * Both contact callbacks lead to ShakeIfTouchedBy, which filters by the other object's name,
 * raises the speed through the subclass's SetSwaySpeed and starts a timer that puts it back.
 * RestartSway and MirrorAtRandom serve the subclasses while they wake.
 */
#include "world/ShakingFlora.h"

#include <array>

#include "platform/anim/Animator.h"
#include "platform/app/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"

bool ShakingFlora::IsShakingContact(std::string_view otherName)
{
    static constexpr std::array<std::string_view, 4> WORDS{"Player_Sprites", "Wind", "Enemy Body", "Explosion"};
    for (std::string_view word : WORDS)
        if (otherName.find(word) != std::string_view::npos) return true;
    return false;
}

void ShakingFlora::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.gameObject) ShakeIfTouchedBy(*collision.gameObject);
}

void ShakingFlora::OnTriggerEnter2D(engine::Collider2D& other) { ShakeIfTouchedBy(other.GetGameObject()); }

void ShakingFlora::ShakeIfTouchedBy(const engine::GameObject& other)
{
    if (!IsShakingContact(other.name)) return;
    SetSwaySpeed(_shakeSpeed);
    // Each touch runs its own timer; the first to end calms the plant.
    StartCoroutine(RestoreSwaySpeedWithDelay());
}

engine::Routine ShakingFlora::RestoreSwaySpeedWithDelay()
{
    // Timers overlap: with touches at 0 s and 1 s the plant calms at 1.2 s, only 0.2 s after the
    // second touch.
    co_await engine::WaitForSecondsRealtime{SHAKE_SECONDS};
    SetSwaySpeed(NORMAL_SPEED);
}

void ShakingFlora::RestartSway(engine::Animator* animator, float normalizedTime)
{
    if (!animator) return;
    const std::string state = animator->GetCurrentStateName();
    if (!state.empty()) animator->Play(state, -1, normalizedTime);
}

void ShakingFlora::MirrorAtRandom(engine::GameObject* object)
{
    // Draws 0 or 1, and 1 mirrors. The draw comes before the null test, so a missing object still
    // uses up a random number.
    if (engine::Random::Range(0, 2) != 1 || !object) return;
    engine::Transform& t = object->GetTransform();
    engine::Vector3 scale = t.GetLocalScale();
    scale.x = -scale.x;
    t.SetLocalScale(scale);
}
