/*
 * Keeps a flag and a name describing the last blocking object that touched the probe. Enter and
 * stay set them, and exit or a new activation clears the flag. Objects without a blocking tag
 * change nothing.
 */
#include "enemies/EnemyWalkDetectorScript.h"

#include <array>
#include <string_view>

#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

ENGINE_REGISTER_COMPONENT(EnemyWalkDetectorScript);

bool EnemyWalkDetectorScript::IsBlocking(const engine::GameObject& object)
{
    static constexpr std::array<std::string_view, 4> TAGS{"StillWall", "Collectable", "Enemy", "BufforArea"};
    for (std::string_view tag : TAGS)
        if (object.CompareTag(tag)) return true;
    return false;
}

void EnemyWalkDetectorScript::OnEnable() { is_touched = false; }

void EnemyWalkDetectorScript::OnTriggerEnter2D(engine::Collider2D& other) { OnTriggerStay2D(other); }

void EnemyWalkDetectorScript::OnTriggerStay2D(engine::Collider2D& other)
{
    const engine::GameObject& object = other.GetGameObject();
    if (!IsBlocking(object)) return;
    is_touched = true;
    touchedObjectName = object.name;
}

void EnemyWalkDetectorScript::OnTriggerExit2D(engine::Collider2D& other)
{
    if (!IsBlocking(other.GetGameObject())) return;
    // Clears the flag even if a second blocker still overlaps; that one's next stay event sets it
    // again.
    is_touched = false;
    touchedObjectName = "nothing";
}
