#pragma once
#include <cstdint>

// The sub-states of a patrol; NA while not patrolling.
enum class enemyPtrolStatusEnum : int32_t {
    NA = 0,
    RotatingUnmovable = 1,
    Searching = 2,
    Patroling = 3,
    Rotating = 4,
    StartReturningHalfway = 5,
    ReturningHalfway = 6,
    ReturningToStart = 7
};
