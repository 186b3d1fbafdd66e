#pragma once
#include <cstdint>

// Status of the running level.
enum class gameStatusEnum : int32_t { Play = 0, Succeded = 1, NotSucceded = 2, GameOver = 3 };
