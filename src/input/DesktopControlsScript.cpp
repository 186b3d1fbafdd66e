#include "input/DesktopControlsScript.h"

#include <algorithm>
#include <initializer_list>

#include "input/ButtonActiveFieldScript.h"
#include "input/PeerParts.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"

ENGINE_REGISTER_COMPONENT(DesktopControlsScript);

using engine::Input;
using engine::Vector2;

namespace {

bool AnyKeyHeld(std::initializer_list<SDL_Scancode> keys)
{
    return std::any_of(keys.begin(), keys.end(), [](SDL_Scancode k) { return Input::GetKey(k); });
}

bool AnyKeyDown(std::initializer_list<SDL_Scancode> keys)
{
    return std::any_of(keys.begin(), keys.end(), [](SDL_Scancode k) { return Input::GetKeyDown(k); });
}

bool AnyPadButtonDown(std::initializer_list<SDL_GameControllerButton> buttons)
{
    for (int i = 0; i < Input::GamepadCount(); ++i) {
        const engine::GamepadState& pad = Input::GetGamepad(i);
        if (std::any_of(buttons.begin(), buttons.end(), [&](auto b) { return pad.GetButtonDown(b); })) return true;
    }
    return false;
}

float KeyAxis(std::initializer_list<SDL_Scancode> positive, std::initializer_list<SDL_Scancode> negative)
{
    return (AnyKeyHeld(positive) ? 1.0f : 0.0f) - (AnyKeyHeld(negative) ? 1.0f : 0.0f);
}

} // namespace

void DesktopControlsScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("stickDeadZone", stickDeadZone);
    v.Field("stickRunningRange", stickRunningRange);
    v.Field("triggerPressPoint", triggerPressPoint);
    v.Field("triggerReleasePoint", triggerReleasePoint);
}

void DesktopControlsScript::Awake()
{
    _buttonActiveFieldScriptRef = GetRuntime().FindObjectOfType<ButtonActiveFieldScript>();
#if TANKRAID_HAS_PLAYER_CONTROLLER
    _playerControllerScriptRef = GetRuntime().FindObjectOfType<PlayerControllerScript>();
#endif
}

void DesktopControlsScript::Update()
{
    // Read every frame so that a trigger held while the controls are hidden counts once.
    bool isFirePressed = IsFirePressed();
    if (!AreControlsShown()) return;
    if (isFirePressed) _buttonActiveFieldScriptRef->FireOnce();
#if TANKRAID_HAS_PLAYER_CONTROLLER
    if (IsWeaponCyclePressed() && _playerControllerScriptRef) _playerControllerScriptRef->SelectNextWeaponType();
#endif
}

std::optional<DeviceSteering> DesktopControlsScript::GetSteering() const
{
    if (std::optional<DeviceSteering> keys = KeyboardSteering()) return keys;
    return StickSteering();
}

bool DesktopControlsScript::IsPauseRequested() const
{
    return AnyKeyDown({SDL_SCANCODE_ESCAPE}) || AnyPadButtonDown({SDL_CONTROLLER_BUTTON_START});
}

std::optional<DeviceSteering> DesktopControlsScript::KeyboardSteering() const
{
    Vector2 keys{KeyAxis({SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}, {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}),
                 KeyAxis({SDL_SCANCODE_W, SDL_SCANCODE_UP}, {SDL_SCANCODE_S, SDL_SCANCODE_DOWN})};
    if (keys == Vector2{}) return std::nullopt;
    return DeviceSteering{keys.Normalized(), AnyKeyHeld({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT})};
}

std::optional<DeviceSteering> DesktopControlsScript::StickSteering() const
{
    // Past the dead zone the stick's deflection grows from 0 again, so walking starts slow.
    float span = std::max(1.0f - stickDeadZone, 1e-3f);
    for (int i = 0; i < Input::GamepadCount(); ++i) {
        const engine::GamepadState& pad = Input::GetGamepad(i);
        // SDL's stick y grows downwards.
        Vector2 stick{pad.GetAxis(SDL_CONTROLLER_AXIS_LEFTX), -pad.GetAxis(SDL_CONTROLLER_AXIS_LEFTY)};
        float deflection = stick.Magnitude();
        if (deflection <= stickDeadZone) continue;
        float strength = std::min((deflection - stickDeadZone) / span, 1.0f);
        return DeviceSteering{stick / deflection * strength, deflection >= stickRunningRange};
    }
    return std::nullopt;
}

bool DesktopControlsScript::IsTriggerPulled()
{
    bool isPulled = false;
    std::vector<int> holding;
    for (int i = 0; i < Input::GamepadCount(); ++i) {
        const engine::GamepadState& pad = Input::GetGamepad(i);
        float trigger = pad.GetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        bool wasHolding = std::find(_padsHoldingTrigger.begin(), _padsHoldingTrigger.end(), pad.GetId()) !=
                          _padsHoldingTrigger.end();
        bool holds = trigger >= (wasHolding ? triggerReleasePoint : triggerPressPoint);
        if (!holds) continue;
        holding.push_back(pad.GetId());
        isPulled = isPulled || !wasHolding;
    }
    _padsHoldingTrigger = std::move(holding);
    return isPulled;
}

bool DesktopControlsScript::IsFirePressed()
{
    bool isTriggerPulled = IsTriggerPulled();
    return isTriggerPulled || AnyKeyDown({SDL_SCANCODE_SPACE}) || AnyPadButtonDown({SDL_CONTROLLER_BUTTON_A});
}

bool DesktopControlsScript::IsWeaponCyclePressed() const
{
    return AnyKeyDown({SDL_SCANCODE_Q, SDL_SCANCODE_E, SDL_SCANCODE_TAB}) ||
           AnyPadButtonDown({SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER});
}

bool DesktopControlsScript::AreControlsShown() const
{
    // The user interface hides the fire field while the game is paused.
    return _buttonActiveFieldScriptRef && _buttonActiveFieldScriptRef->IsActiveAndEnabled();
}
