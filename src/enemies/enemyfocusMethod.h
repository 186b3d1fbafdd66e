#pragma once
#include <cstdint>

// What a focusing enemy looks at, and the one volley it may fire at the player.
enum class enemyfocusMethod : int32_t { NA = 0, LookAtPlayer = 1, LookAtEnemySoundIndicator = 2, ShootAtPlayer = 3 };
