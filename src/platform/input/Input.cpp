/*
 * Forwards static input queries to the InputSystem of the current Runtime, which is looked up
 * again on each call. Queries by index check the range and throw, while key queries by name first
 * turn the name into a scancode.
 */
#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

#include "platform/input/InputSystem.h"
#include "platform/scene/Runtime.h"

namespace engine {

namespace {
InputSystem& System() { return Runtime::Current().GetSystem<InputSystem>(); }
// SDL returns SDL_SCANCODE_UNKNOWN, index 0, for a name it does not know. The copy into a
// std::string supplies the terminating zero that a string_view may lack.
size_t KeyIndex(std::string_view name) { return static_cast<size_t>(SDL_GetScancodeFromName(std::string(name).c_str())); }
} // namespace

int Input::TouchCount() { return System().GetTouches().Count(); }

Touch Input::GetTouch(int index)
{
    const TouchTracker& touches = System().GetTouches();
    if (index < 0 || index >= touches.Count())
        throw std::out_of_range("touch index " + std::to_string(index) + " out of range");
    return touches.Get(index);
}

bool Input::GetKey(SDL_Scancode key) { return System().GetKeys().Held(key); }
bool Input::GetKeyDown(SDL_Scancode key) { return System().GetKeys().Down(key); }
bool Input::GetKeyUp(SDL_Scancode key) { return System().GetKeys().Up(key); }
// SDL_SCANCODE_UNKNOWN (0) is never pressed.
bool Input::GetKey(std::string_view keyName) { return System().GetKeys().Held(KeyIndex(keyName)); }
bool Input::GetKeyDown(std::string_view keyName) { return System().GetKeys().Down(KeyIndex(keyName)); }
bool Input::GetKeyUp(std::string_view keyName) { return System().GetKeys().Up(KeyIndex(keyName)); }

int Input::GamepadCount() { return static_cast<int>(System().GetGamepads().size()); }

const GamepadState& Input::GetGamepad(int index)
{
    const auto& pads = System().GetGamepads();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= pads.size())
        throw std::out_of_range("gamepad index " + std::to_string(index) + " out of range");
    return pads[static_cast<size_t>(index)];
}

} // namespace engine
