/*
 * Turns a finger offset into a steering command through a dead zone, a length limit and a running
 * threshold.
 */
#include "input/JoystickSteering.h"

#include <cmath>

JoystickSteering JoystickSteering::FromOffset(engine::Vector2 d, float deadZoneHalfWidth, float runningRange)
{
    if (std::fabs(d.x) <= deadZoneHalfWidth && std::fabs(d.y) <= deadZoneHalfWidth) return {};
    bool running = std::fabs(d.x) > runningRange || std::fabs(d.y) > runningRange;
    return {true, LimitLength(d), running};
}

engine::Vector2 JoystickSteering::LimitLength(engine::Vector2 v)
{
    // (3, 4) has length 5 and becomes (0.6, 0.8).
    return v.SqrMagnitude() <= 1.0f ? v : v / v.Magnitude();
}
