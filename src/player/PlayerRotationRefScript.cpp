/*
 * Steers the vehicle's parts. Start looks up the collaborators once and copies the two rotation
 * speeds, so a later change in the controller doesn't reach this component. While the joystick
 * commands the player, Update turns its direction into a point ahead, moves the rotation target
 * there and lets TurnToward turn the parts; the flag in PlayerReverseScript chooses between the
 * forward and the reverse branch.
 */
#include "player/PlayerRotationRefScript.h"

#include <cmath>

#include "input/JoistickScript.h"
#include "platform/app/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Mathf.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "player/PlayerControllerScript.h"
#include "player/PlayerReverseScript.h"

ENGINE_REGISTER_COMPONENT(PlayerRotationRefScript);

void PlayerRotationRefScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("canPlayerRotate", canPlayerRotate);
    v.Field("groupTopContainer", groupTopContainer);
    v.Field("groupTopShadow", groupTopShadow);
    v.Field("groupDownShadow", groupDownShadow);
    v.Field("slowerBy", slowerBy);
    v.Field("playerReverseRef", playerReverseRef);
    v.Field("playerFrontDirectionPointRef", playerFrontDirectionPointRef);
}

void PlayerRotationRefScript::Start()
{
    engine::Runtime& runtime = GetRuntime();
    _player = runtime.Find(PlayerControllerScript::PLAYER_BODY);
    if (_player) _playerControllerScriptRef = _player->GetComponent<PlayerControllerScript>();
    // Without a controller both speeds stay 0, so the fractions passed to TurnToward are 0 and the
    // parts keep their angles.
    if (_playerControllerScriptRef) {
        _playerSpeedRotationFast = _playerControllerScriptRef->playerSpeedRotationFast;
        _playerSpeedRotationSlow = _playerControllerScriptRef->playerSpeedRotationSlow;
    }
    playersRotationTarget = runtime.Find(PlayerControllerScript::PLAYER_TARGET);
    _joistickScript = runtime.FindObjectOfType<JoistickScript>();
    if (playerReverseRef) _playerReverseScriptRef = playerReverseRef->GetComponent<PlayerReverseScript>();
    canPlayerRotate = true;
    // One draw is shared by the parts; drawing inside the loop would turn the hull and its shadow
    // by different angles.
    float angle = engine::Random::Range(0.0f, 360.0f);
    for (engine::GameObject* part : {&GetGameObject(), groupTopContainer.Get(), groupTopShadow.Get(), groupDownShadow.Get()})
        if (part) part->GetTransform().Rotate(angle);
}

void PlayerRotationRefScript::Update()
{
    const JoistickScript* joystick = _joistickScript.Get();
    if (!joystick || !joystick->isTouched || !joystick->giveCommandToPlayer || !canPlayerRotate) return;
    engine::Transform& own = GetTransform();
    engine::Vector2 target = engine::Vector2(own.GetPosition()) + joystick->directionVector;
    if (playersRotationTarget) {
        engine::Transform& t = playersRotationTarget->GetTransform();
        // Only x and y follow the steering; the target keeps its own depth.
        t.SetPosition({target.x, target.y, t.GetPosition().z});
    }
    _playerSpeedRotation = joystick->_isRequestingRunning ? _playerSpeedRotationFast : _playerSpeedRotationSlow;
    float dt = engine::Time::DeltaTime();
    float slower = static_cast<float>(slowerBy);
    float heading = AngleToward(target);
    if (_playerReverseScriptRef && _playerReverseScriptRef->isReverseDrive) {
        // The turret looks toward the front point, or along the hull's present angle if there is
        // none.
        float front = playerFrontDirectionPointRef
                          ? AngleToward(playerFrontDirectionPointRef->GetTransform().GetPosition())
                          : own.GetRotation();
        float turretFraction = _playerSpeedRotation / slower * dt;
        TurnToward(groupTopContainer.Get(), front, turretFraction);
        TurnToward(groupTopShadow.Get(), front, turretFraction);
        // The hull turns its back to the heading: 30 degrees makes it aim at 210. It uses the fast
        // speed here even when running isn't requested.
        float hullFraction = _playerSpeedRotationFast / slower * dt;
        TurnToward(&GetGameObject(), heading + 180.0f, hullFraction);
        TurnToward(groupDownShadow.Get(), heading + 180.0f, hullFraction);
    } else {
        TurnToward(groupTopContainer.Get(), heading, _playerSpeedRotation * dt);
        TurnToward(groupTopShadow.Get(), heading, _playerSpeedRotation * dt);
        // Dividing by slowerBy makes the hull lag: with 3, a turret fraction of 0.12 gives the
        // hull 0.04.
        TurnToward(&GetGameObject(), heading, _playerSpeedRotation / slower * dt);
        TurnToward(groupDownShadow.Get(), heading, _playerSpeedRotation / slower * dt);
    }
}

float PlayerRotationRefScript::AngleToward(engine::Vector2 point) const
{
    // Degrees run counterclockwise from the x axis, so a point straight above gives 90.
    engine::Vector2 d = point - engine::Vector2(GetTransform().GetPosition());
    return std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
}

void PlayerRotationRefScript::TurnToward(engine::GameObject* object, float targetDegrees, float fraction)
{
    if (!object) return;
    engine::Transform& t = object->GetTransform();
    float current = t.GetRotation();
    // From 350 toward 10 the difference is 20, so a fraction of 0.25 ends at 355. The remainder is
    // measured anew on the next call, which makes the turn ease out; the clamp keeps a long frame
    // from overshooting.
    t.SetRotation(current + engine::Mathf::DeltaAngle(current, targetDegrees) * engine::Mathf::Clamp01(fraction));
}
