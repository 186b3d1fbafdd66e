/*
 * Runs the life of the voice zone: activation snaps it onto the vehicle and faces it toward a
 * stamp, Update times it and switches it off, and its trigger alerts enemies. Awake has to come
 * before OnEnable, since it finds the vehicle and creates the stamp that OnEnable places.
 */
#include "player/PlayerVoiceScript.h"

#include <cmath>

#include "enemies/EnemyBodyScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Mathf.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "player/PlayerControllerScript.h"
#include "player/PlayerRotationRefScript.h"

ENGINE_REGISTER_COMPONENT(PlayerVoiceScript);

namespace {

// Puts the object at the other's x and y, on depth 0.
void PlaceOnPlane(engine::GameObject& object, const engine::GameObject& at)
{
    engine::Vector3 p = at.GetTransform().GetPosition();
    object.GetTransform().SetPosition({p.x, p.y, 0.0f});
}

} // namespace

void PlayerVoiceScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("isVoiceEnabled", isVoiceEnabled);
    v.Field("vCounter", vCounter);
}

void PlayerVoiceScript::Awake()
{
    GetGameObject().SetActive(true);
    isVoiceEnabled = false;
    engine::Runtime& runtime = GetRuntime();
    _player = runtime.Find(PlayerControllerScript::PLAYER_BODY);
    _playerVoiceDirectionPioint = runtime.Find("Player Front Direction Point");
    // The stamp keeps the place the front point had at activation, while the vehicle may drive on.
    _directionStamp = runtime.CreateGameObject(DIRECTION_STAMP_NAME);
}

void PlayerVoiceScript::OnEnable()
{
    isVoiceEnabled = true;
    // The zone and the stamp have to be placed before the turn, because the angle is measured
    // between their positions.
    if (_player) PlaceOnPlane(GetGameObject(), *_player);
    if (_directionStamp && _playerVoiceDirectionPioint) PlaceOnPlane(*_directionStamp, *_playerVoiceDirectionPioint);
    // At a 0.02 s frame the fraction is 2, which TurnToward clamps to 1, so the turn completes in
    // this one call.
    RotateTowardDestination(100.0f, _directionStamp.Get());
}

void PlayerVoiceScript::Update()
{
    if (!isVoiceEnabled) return;
    vCounter += engine::Time::DeltaTime();
    if (vCounter > SHOWN_SECONDS) {
        // Clearing the counter gives the next activation its full time.
        vCounter = 0.0f;
        isVoiceEnabled = false;
        GetGameObject().SetActive(false);
    }
}

void PlayerVoiceScript::OnDestroy()
{
    // This component created the stamp, so it also removes it.
    if (_directionStamp && HasGameObject()) GetRuntime().Destroy(_directionStamp.Get());
}

void PlayerVoiceScript::OnTriggerEnter2D(engine::Collider2D& other)
{
    engine::GameObject& touched = other.GetGameObject();
    if (touched.name.find("Enemy Body") == std::string::npos || !_player) return;
    auto* enemy = touched.GetComponent<EnemyBodyScript>();
    if (!enemy) return;
    // The position is copied once, at the touch, so the enemy is sent to where the vehicle was
    // then. An enemy without a destination object still starts its attack mode.
    if (enemy->huntDestination) PlaceOnPlane(*enemy->huntDestination, *_player);
    enemy->StartAttackMode(EnemyBodyScript::NOTICE_ATTACK_DELAY);
}

void PlayerVoiceScript::RotateTowardDestination(float givenSpeed, engine::GameObject* givenDestination)
{
    if (!givenDestination) return;
    engine::Vector2 d = engine::Vector2(givenDestination->GetTransform().GetPosition()) -
                        engine::Vector2(GetTransform().GetPosition());
    float target = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    PlayerRotationRefScript::TurnToward(&GetGameObject(), target, givenSpeed * engine::Time::DeltaTime());
}

void PlayerVoiceScript::MoveTowardsDestination(float givenSpeed, engine::GameObject* givenDestination)
{
    if (!givenDestination) return;
    engine::Transform& t = GetTransform();
    // MoveTowards stops at the destination instead of passing it, and the zone's depth is kept.
    engine::Vector2 next = engine::Vector2::MoveTowards(t.GetPosition(), givenDestination->GetTransform().GetPosition(),
                                                        givenSpeed * engine::Time::DeltaTime());
    t.SetPosition({next.x, next.y, t.GetPosition().z});
}
