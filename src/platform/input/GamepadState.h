#pragma once
#include <SDL_gamecontroller.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/ButtonStates.h"

namespace engine {

// Buttons and axes of one connected gamepad in the current frame, in SDL's standard
// controller layout.
class GamepadState {
public:
    GamepadState(int id, std::string name) : _id(id), _name(std::move(name)) {}

    // The SDL joystick instance id (or the id given to injected events).
    int GetId() const { return _id; }
    const std::string& GetName() const { return _name; }

    bool GetButton(SDL_GameControllerButton button) const { return _buttons.Held(Index(button)); }
    bool GetButtonDown(SDL_GameControllerButton button) const { return _buttons.Down(Index(button)); }
    bool GetButtonUp(SDL_GameControllerButton button) const { return _buttons.Up(Index(button)); }
    // Sticks -1..1 (y down is positive, as SDL reports it), triggers 0..1.
    float GetAxis(SDL_GameControllerAxis axis) const;

    // SDL's names: "a", "start", "dpup", ... and "leftx", "righttrigger", ...
    static SDL_GameControllerButton ButtonFromName(std::string_view name);
    static SDL_GameControllerAxis AxisFromName(std::string_view name);

private:
    friend class InputSystem;
    static size_t Index(int code) { return code < 0 ? SIZE_MAX : static_cast<size_t>(code); }

    int _id;
    std::string _name;
    ButtonStates<SDL_CONTROLLER_BUTTON_MAX> _buttons;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> _axes{};
};

} // namespace engine
