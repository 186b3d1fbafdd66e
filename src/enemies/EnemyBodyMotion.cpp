// Turning and moving, shared by patrol, focus and attack, and the shadows and indicators
// that follow the body.
#include <cmath>

#include "enemies/EnemyBodyScript.h"
#include "platform/scene/Mathf.h"
#include "platform/time/Time.h"
#include "player/PlayerRotationRefScript.h"

namespace {

float AngleFromTo(const engine::GameObject& from, const engine::GameObject& to)
{
    engine::Vector3 a = from.GetTransform().GetPosition();
    engine::Vector3 b = to.GetTransform().GetPosition();
    return std::atan2(b.y - a.y, b.x - a.x) * engine::Mathf::Rad2Deg;
}

// Moves and turns only what is out of place: every change touches the object's subtree.
void PlaceAt(engine::GameObject* object, engine::Vector3 anchor, float dx, float dy, float z, float rotation)
{
    if (!object) return;
    engine::Transform& t = object->GetTransform();
    const engine::Vector3 target{anchor.x + dx, anchor.y + dy, z};
    const engine::Vector3 now = t.GetPosition();
    if (now.x != target.x || now.y != target.y || now.z != target.z) t.SetPosition(target);
    if (engine::Mathf::DeltaAngle(t.GetRotation(), rotation) != 0.0f) t.SetRotation(rotation);
}

} // namespace

void EnemyBodyScript::UpdateShadowsAndIndicators()
{
    const engine::Vector3 body = GetTransform().GetPosition();
    // The bar reads level whichever way the hull points.
    PlaceAt(enemyIndicators.Get(), body, 0.3f, 1.0f, body.z, 0.0f);
    if (shadowTop && enemyTop) {
        engine::Transform& top = enemyTop->GetTransform();
        PlaceAt(shadowTop.Get(), top.GetPosition(), -0.1f, -0.1f, shadowTop->GetTransform().GetPosition().z, top.GetRotation());
    }
    if (!isUnmovable && shadowBottom)
        PlaceAt(shadowBottom.Get(), body, 0.1f, -0.2f, shadowBottom->GetTransform().GetPosition().z, GetTransform().GetRotation());
}

void EnemyBodyScript::RotateTheEnemyByDegree()
{
    // A turn about the vertical axis by a frame's worth of degrees shows nothing from
    // above; what it is for is touching the body's pose, so that its contacts are looked
    // at again.
    engine::Transform& t = GetTransform();
    t.SetPosition(t.GetPosition());
}

void EnemyBodyScript::RotateEnemyTopTowards(engine::GameObject* theObject, float givenSpeed)
{
    if (!theObject || !enemyTop) return;
    PlayerRotationRefScript::TurnToward(enemyTop.Get(), AngleFromTo(*enemyTop, *theObject),
                                        engine::Time::DeltaTime() * givenSpeed);
}

void EnemyBodyScript::RotateTowardDestination(float givenSpeed, engine::GameObject* givenDestination,
                                              engine::GameObject* rotatedObject)
{
    if (!givenDestination || !rotatedObject) return;
    const float current = GetTransform().GetRotation();
    const float fraction = engine::Mathf::Clamp01(engine::Time::DeltaTime() * givenSpeed);
    const float target = AngleFromTo(GetGameObject(), *givenDestination);
    rotatedObject->GetTransform().SetRotation(current + engine::Mathf::DeltaAngle(current, target) * fraction);
}

void EnemyBodyScript::MoveTowardsDestination(float givenSpeed, engine::GameObject* givenDestination)
{
    if (!givenDestination) return;
    engine::Transform& t = GetTransform();
    const engine::Vector3 own = t.GetPosition();
    const engine::Vector2 next = engine::Vector2::MoveTowards(own, givenDestination->GetTransform().GetPosition(),
                                                              givenSpeed * engine::Time::DeltaTime());
    t.SetPosition({next.x, next.y, own.z});
}

void EnemyBodyScript::RotateAndMoveAllEnemyTowards(float givenSpeed, engine::GameObject* givenDestination)
{
    RotateEnemyTopTowards(_player.Get(), givenSpeed);
    RotateTowardDestination(givenSpeed, givenDestination, &GetGameObject());
    MoveTowardsDestination(givenSpeed, givenDestination);
}
