#pragma once
#include <cstdint>

// How an attack moves: run at the hunted spot, or stay and turn the turret. AI is never chosen.
enum class enemyRunMethod : int32_t { StraightLine = 0, Ambush = 1, AI = 2 };
