#pragma once
#include "platform/scene/GameObject.h"

// Tells an enemy's behaviour object whether a marker placed it. The flag is set by its
// setting name, so that the enemy's behaviour component stays free of generator ties.
class EnemyBodyLink {
public:
    static constexpr const char* ENEMY_BODY_NAME = "Enemy Body";
    static constexpr const char* FLAG_NAME = "isGeneratedFromMarker";

    // Nothing happens when the container has no "Enemy Body" child or nothing there has the flag.
    static void SetGeneratedFromMarker(engine::GameObject& enemyContainer, bool isGeneratedFromMarker);
};
