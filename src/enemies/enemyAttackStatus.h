#pragma once
#include <cstdint>

// The phase of an attack: hunting and shooting, then cooling down with the turret on the player.
enum class enemyAttackStatus : int32_t { NA = 0, ActiveAttack = 1, PostAttack = 2 };
