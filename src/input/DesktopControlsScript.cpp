/*
 * Turns keyboard and gamepad state into fire, weapon-cycle and pause requests and into a steering
 * value. Update samples the presses into flags for the getters, then fires and cycles the weapon
 * itself while the fire field is shown; a pause is only recorded. Steering is not stored:
 * GetSteering reads the input system when called, keys first, then the pads in list order. The
 * list of pads holding their right trigger carries over between frames, so IsFirePressed, which
 * refreshes it, has to run before IsFireHeld, which reads it.
 */
#include "input/DesktopControlsScript.h"

#include <algorithm>
#include <initializer_list>

#include "input/ButtonActiveFieldScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "player/PlayerControllerScript.h"

ENGINE_REGISTER_COMPONENT(DesktopControlsScript);

using engine::InputSystem;
using engine::Vector2;

namespace {

bool AnyKeyHeld(const InputSystem& input, std::initializer_list<SDL_Scancode> keys)
{
    return std::any_of(keys.begin(), keys.end(), [&](SDL_Scancode k) { return input.GetKeys().Held(k); });
}

bool AnyKeyDown(const InputSystem& input, std::initializer_list<SDL_Scancode> keys)
{
    return std::any_of(keys.begin(), keys.end(), [&](SDL_Scancode k) { return input.GetKeys().Down(k); });
}

bool AnyPadButtonDown(const InputSystem& input, std::initializer_list<SDL_GameControllerButton> buttons)
{
    for (const engine::GamepadState& pad : input.GetGamepads())
        if (std::any_of(buttons.begin(), buttons.end(), [&](auto b) { return pad.GetButtonDown(b); })) return true;
    return false;
}

float KeyAxis(const InputSystem& input, std::initializer_list<SDL_Scancode> positive,
              std::initializer_list<SDL_Scancode> negative)
{
    // Opposite keys held together cancel: D with A gives 1 - 1 = 0. Two keys for the same side,
    // such as D and Right, still give 1.
    return (AnyKeyHeld(input, positive) ? 1.0f : 0.0f) - (AnyKeyHeld(input, negative) ? 1.0f : 0.0f);
}

} // namespace

void DesktopControlsScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("stickDeadZone", stickDeadZone);
    v.Field("stickFullWalkingRange", stickFullWalkingRange);
    v.Field("stickRunningRange", stickRunningRange);
    v.Field("triggerPressPoint", triggerPressPoint);
    v.Field("triggerReleasePoint", triggerReleasePoint);
}

// Has to run before Update or GetSteering, which both dereference _input unchecked.
void DesktopControlsScript::Awake()
{
    _input = &GetRuntime().GetSystem<InputSystem>();
    _buttonActiveFieldScriptRef = GetRuntime().FindObjectOfType<ButtonActiveFieldScript>();
    _playerControllerScriptRef = GetRuntime().FindObjectOfType<PlayerControllerScript>();
}

void DesktopControlsScript::Update()
{
    // Read every frame, so that a trigger held while the controls are hidden counts once.
    _isFireRequested = IsFirePressed();
    _isWeaponCycleRequested = IsWeaponCyclePressed();
    _isPauseRequested = AnyKeyDown(*_input, {SDL_SCANCODE_ESCAPE}) || AnyPadButtonDown(*_input, {SDL_CONTROLLER_BUTTON_START});
    // The flags are set by now, so a pause request can still be read while the field is hidden.
    // Past this point the field reference is known to be set.
    if (!AreControlsShown()) return;
    if (_isFireRequested)
        _buttonActiveFieldScriptRef->FireOnce();
    else if (IsFireHeld())
        _buttonActiveFieldScriptRef->FireWhileHeld();
    if (_isWeaponCycleRequested && _playerControllerScriptRef) _playerControllerScriptRef->SelectNextWeaponType();
}

std::optional<DeviceSteering> DesktopControlsScript::GetSteering() const
{
    if (std::optional<DeviceSteering> keys = KeyboardSteering()) return keys;
    return StickSteering();
}

std::optional<DeviceSteering> DesktopControlsScript::KeyboardSteering() const
{
    Vector2 keys{KeyAxis(*_input, {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}, {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}),
                 KeyAxis(*_input, {SDL_SCANCODE_W, SDL_SCANCODE_UP}, {SDL_SCANCODE_S, SDL_SCANCODE_DOWN})};
    // Cancelled keys, or Shift alone, count as no steering, so the sticks get their turn.
    if (keys == Vector2{}) return std::nullopt;
    // Normalizing keeps diagonals from being faster: W with D gives (1, 1), which becomes about
    // (0.71, 0.71).
    return DeviceSteering{keys.Normalized(), AnyKeyHeld(*_input, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT})};
}

std::optional<DeviceSteering> DesktopControlsScript::StickSteering() const
{
    for (const engine::GamepadState& pad : _input->GetGamepads()) {
        // SDL's stick y grows downwards.
        Vector2 stick{pad.GetAxis(SDL_CONTROLLER_AXIS_LEFTX), -pad.GetAxis(SDL_CONTROLLER_AXIS_LEFTY)};
        float deflection = stick.Magnitude();
        // The first pad outside its dead zone steers. With a dead zone of 0 or more this also
        // keeps a zero deflection out of the division below.
        if (deflection <= stickDeadZone) continue;
        bool running = deflection >= stickRunningRange || IsRunButtonHeld(pad);
        // Running goes at full speed, the way it does at the rim.
        float strength = running ? 1.0f : StickStrength(deflection);
        // With the defaults a stick at (0.3, 0.4) has deflection 0.5 and strength 0.25 / 0.55,
        // about 0.45, so the direction is about (0.27, 0.36).
        return DeviceSteering{stick / deflection * strength, running};
    }
    return std::nullopt;
}

float DesktopControlsScript::StickStrength(float deflection) const
{
    // From the dead zone to the full walking range the travel spans every walking speed.
    float span = std::max(stickFullWalkingRange - stickDeadZone, 1e-3f);
    // The lower bound on the span prevents a division by zero when both settings are equal. The
    // clamp holds everything beyond the full walking range at 1.
    return std::clamp((deflection - stickDeadZone) / span, 0.0f, 1.0f);
}

bool DesktopControlsScript::IsRunButtonHeld(const engine::GamepadState& pad) const
{
    return pad.GetButton(SDL_CONTROLLER_BUTTON_LEFTSTICK) ||
           pad.GetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) >= triggerPressPoint;
}

bool DesktopControlsScript::IsTriggerPulled()
{
    bool isPulled = false;
    std::vector<int> holding;
    for (const engine::GamepadState& pad : _input->GetGamepads()) {
        float trigger = pad.GetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        bool wasHolding = std::find(_padsHoldingTrigger.begin(), _padsHoldingTrigger.end(), pad.GetId()) !=
                          _padsHoldingTrigger.end();
        // Two thresholds keep a trigger hovering near one value from firing repeatedly. By default
        // 0.5 starts a pull, 0.4 then still holds it, and 0.29 ends it; 0.4 reached from rest is
        // no pull.
        bool holds = trigger >= (wasHolding ? triggerReleasePoint : triggerPressPoint);
        if (!holds) continue;
        holding.push_back(pad.GetId());
        // A second pad's pull counts even while the first pad is still holding.
        isPulled = isPulled || !wasHolding;
    }
    // Replacing the whole list drops pads that let go or are no longer listed, so their next pull
    // counts as new.
    _padsHoldingTrigger = std::move(holding);
    return isPulled;
}

bool DesktopControlsScript::IsFirePressed()
{
    // Called on its own so that short-circuiting can't skip it: the list of holding pads must be
    // refreshed every frame, even when Space is pressed too.
    bool isTriggerPulled = IsTriggerPulled();
    return isTriggerPulled || AnyKeyDown(*_input, {SDL_SCANCODE_SPACE}) ||
           AnyPadButtonDown(*_input, {SDL_CONTROLLER_BUTTON_A});
}

bool DesktopControlsScript::IsFireHeld() const
{
    if (!_padsHoldingTrigger.empty() || AnyKeyHeld(*_input, {SDL_SCANCODE_SPACE})) return true;
    for (const engine::GamepadState& pad : _input->GetGamepads())
        if (pad.GetButton(SDL_CONTROLLER_BUTTON_A)) return true;
    return false;
}

bool DesktopControlsScript::IsWeaponCyclePressed() const
{
    return AnyKeyDown(*_input, {SDL_SCANCODE_Q, SDL_SCANCODE_E, SDL_SCANCODE_TAB}) ||
           AnyPadButtonDown(*_input, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER});
}

// Without a fire field in the scene the controls count as hidden, and neither firing nor weapon
// cycling happens.
bool DesktopControlsScript::AreControlsShown() const
{
    // The user interface hides the fire field while the game is paused.
    return _buttonActiveFieldScriptRef && _buttonActiveFieldScriptRef->IsActiveAndEnabled();
}
