#pragma once
#include <cstdint>

// What an enemy is doing. Dizzy, Tangled and Sleep are never entered; they count only in
// the tests that refuse or allow a mode change.
enum class enemyModeEnum : int32_t { Idle = 0, Attack = 1, Patrol = 2, Focus = 3, Dizzy = 4, Tangled = 5, Sleep = 6, Dead = 7 };
