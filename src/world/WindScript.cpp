/*
 * Chases a point 10 units to one side of the player and swaps the side at a fixed interval. The
 * target follows the player each frame, but the wind's own speed is limited to 2 units a second,
 * so crossing 20 units past a standing player takes about 10 seconds.
 */
#include "world/WindScript.h"

#include "platform/app/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"

ENGINE_REGISTER_COMPONENT(WindScript);

void WindScript::Start()
{
    _playerRef = GetRuntime().FindWithTag("Player");
    // Drawn once and reused for each swap, so one wind keeps its rhythm.
    _windDelay = engine::Random::Range(20.0f, 30.0f);
    _windOffsetX = SIDE_OFFSET;
    if (_playerRef) GetTransform().SetPosition({_playerRef->GetTransform().GetPosition().x - SIDE_OFFSET, 0.0f, 0.0f});
}

void WindScript::Update()
{
    if (!_playerRef) return;
    const float deltaTime = engine::Time::DeltaTime();
    _windCounter -= deltaTime;
    engine::Transform& t = GetTransform();
    const engine::Vector3 position = t.GetPosition();
    const engine::Vector3 player = _playerRef->GetTransform().GetPosition();
    const engine::Vector2 next =
        engine::Vector2::MoveTowards(position, {player.x + _windOffsetX, player.y}, SPEED * deltaTime);
    // Only x and y are moved; z is kept.
    t.SetPosition({next.x, next.y, position.z});
    // The counter starts at 0: the first frame turns the wind back towards the near side.
    if (_windCounter < 0.0f) {
        _windCounter = _windDelay;
        _windOffsetX = -_windOffsetX;
    }
}
