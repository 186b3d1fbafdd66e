#pragma once
#include <SDL_scancode.h>

#include <string_view>

#include "platform/input/GamepadState.h"
#include "platform/input/Touch.h"

namespace engine {

// The input of the current frame of the running runtime (see InputSystem).
class Input {
public:
    static int TouchCount();
    // In the order the fingers landed; throws std::out_of_range past TouchCount().
    static Touch GetTouch(int index);

    static bool GetKey(SDL_Scancode key);
    static bool GetKeyDown(SDL_Scancode key);
    static bool GetKeyUp(SDL_Scancode key);
    // By SDL's key names ("Space", "A", "Left", "Escape"); an unknown name is never held.
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);

    // Connected gamepads in the order they appeared; GetGamepad throws past the count.
    static int GamepadCount();
    static const GamepadState& GetGamepad(int index);
};

} // namespace engine
