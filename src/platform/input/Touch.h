#pragma once
#include "platform/scene/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One contact on the screen as seen in the current frame. Positions are screen pixels
// with the origin at the bottom left, y up.
struct Touch {
    // The left mouse button, held, is a touch with this finger id.
    static constexpr int MOUSE_FINGER_ID = -1;

    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame; zero in the frame the contact began.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
