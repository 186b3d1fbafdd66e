/*
 * Answers axis queries from stored values and turns control names into SDL codes.
 */
#include "platform/input/GamepadState.h"

namespace engine {

float GamepadState::GetAxis(SDL_GameControllerAxis axis) const
{
    // Index maps a negative axis to SIZE_MAX, so one comparison rejects both ends.
    size_t i = Index(axis);
    return i < _axes.size() ? _axes[i] : 0.0f;
}

SDL_GameControllerButton GamepadState::ButtonFromName(std::string_view name)
{
    return SDL_GameControllerGetButtonFromString(std::string(name).c_str());
}

SDL_GameControllerAxis GamepadState::AxisFromName(std::string_view name)
{
    return SDL_GameControllerGetAxisFromString(std::string(name).c_str());
}

} // namespace engine
