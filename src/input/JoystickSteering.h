#pragma once
#include "platform/scene/Vector2.h"

// What an offset of the finger from the joystick centre (world units) asks of the
// vehicle: nothing inside the square dead zone; else a direction no longer than 1, and
// running once either axis goes beyond the running range.
struct JoystickSteering {
    bool giveCommand = false;
    engine::Vector2 direction;
    bool running = false;

    static JoystickSteering FromOffset(engine::Vector2 offset, float deadZoneHalfWidth, float runningRange);
    // Shortened to length 1 when longer.
    static engine::Vector2 LimitLength(engine::Vector2 v);
};
