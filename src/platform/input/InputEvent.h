#pragma once
#include <string>

#include "platform/scene/Vector2.h"

namespace engine {

// One change of an input device, queued until the next frame applies it.
struct InputEvent {
    enum class Type { TouchDown, TouchMove, TouchUp, TouchCancel, Key, GamepadAdded, GamepadRemoved, GamepadButton, GamepadAxis };

    Type type = Type::TouchDown;
    // Finger id, scancode or gamepad id.
    int id = 0;
    // Gamepad button or axis.
    int control = 0;
    bool pressed = false;
    // Touches: screen pixels, origin at the bottom left.
    Vector2 position;
    float value = 0.0f;
    std::string name;
};

} // namespace engine
