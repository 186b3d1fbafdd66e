#pragma once
#include "platform/scene/Vector2.h"

namespace engine {

class GameObject;

// What a pointer event tells its handler. Positions are screen pixels, origin at the
// bottom left. Pointer ids: a finger's id, or Touch::MOUSE_FINGER_ID for the mouse.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    Vector2 pressPosition;
    // The deepest raycast target under the pointer now (null over nothing).
    GameObject* pointerEnter = nullptr;
    // The object that took this pointer's press (null when none did).
    GameObject* pointerPress = nullptr;
    bool dragging = false;
};

} // namespace engine
