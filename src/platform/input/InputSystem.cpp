/*
 * Gathers SDL events, injected input and script lines in one queue and turns them, at the start of
 * each frame, into the touches, keys and gamepads that the frame reads. HandleEvent and the Inject
 * functions leave that state alone and add events through Queue, which shows each to the observer
 * first. BeginFrame applies them in order and puts back those that have to wait. Positions are
 * converted to screen pixels from the bottom left before they are queued. Finger slots, the held
 * mouse button and the open controllers follow the device at once, so they can be ahead of the
 * state the game sees.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <string>

#include "platform/app/InputScript.h"
#include "platform/app/Log.h"
#include "platform/input/ScreenInsets.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Runtime.h"

namespace engine {

InputSystem::InputSystem(Runtime& runtime) : _runtime(runtime) { ConfigureSdlHints(); }

InputSystem::~InputSystem()
{
    // After SDL_Quit the controllers are already closed.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (const OpenController& c : _controllers) SDL_GameControllerClose(c.controller);
}

void InputSystem::ConfigureSdlHints()
{
    // Should made-up events arrive all the same, the handlers drop them by their SDL_TOUCH_MOUSEID
    // or SDL_MOUSE_TOUCHID mark; otherwise one tap would count as two touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// ---------------------------------------------------------------- SDL events

void InputSystem::HandleEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(e.tfinger, e.type);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(e.button);
        break;
    case SDL_MOUSEMOTION:
        // The mouse is a touch only while its left button is held; plain hovering queues nothing.
        if (!_mouseHeld || e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Has to come before FromWindowPoint, which reads the pixel scale set here.
        SetScreenFromWindow(SDL_GetWindowFromID(e.motion.windowID));
        QueueTouch(InputEvent::Type::TouchMove, Touch::MOUSE_FINGER_ID,
                   FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The system's auto-repeat would queue further presses of a held key with no release
        // between them.
        if (!e.key.repeat) InjectKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Here "which" is a device index, good only for opening the device; in the removal, button
        // and axis events it is the instance id, by which _controllers and the queued events know
        // the pad.
        HandleControllerAdded(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        HandleControllerRemoved(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        InjectGamepadButton(e.cbutton.which, static_cast<SDL_GameControllerButton>(e.cbutton.button),
                            e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // SDL's range is -32768 to 32767, so the lowest value comes out just below -1;
        // InjectGamepadAxis clamps it.
        InjectGamepadAxis(e.caxis.which, static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value / 32767.0f);
        break;
    case SDL_WINDOWEVENT:
        // Keeps the metrics current when no pointer event follows the resize.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenFromWindow(SDL_GetWindowFromID(e.window.windowID));
        break;
    default:
        break;
    }
}

void InputSystem::HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type)
{
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    SetScreenFromWindow(SDL_GetWindowFromID(f.windowID));
    // Only a landing finger may get an id. Moves and lifts of a finger without a slot, such as one
    // beyond MAX_FINGERS, yield -1 and are dropped.
    int id = FingerId(f.touchId, f.fingerId, type == SDL_FINGERDOWN);
    if (id < 0) return;
    // SDL gives 0..1 across the window from the top left.
    ScreenMetrics screen = GetScreen();
    // On a 1920 by 1080 screen, a finger at (0.25, 0.25) lands at (480, 810).
    Vector2 position{f.x * static_cast<float>(screen.width), (1.0f - f.y) * static_cast<float>(screen.height)};
    InputEvent::Type kind = type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                            : type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                   : InputEvent::Type::TouchMove;
    // The slot is free before the lift is applied, so a new finger may take the same id at once.
    // Its TouchDown is queued behind this TouchUp on the same channel and cannot overtake it.
    if (type == SDL_FINGERUP) ReleaseFinger(f.touchId, f.fingerId);
    QueueTouch(kind, id, position);
}

void InputSystem::HandleMouseButton(const SDL_MouseButtonEvent& b)
{
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    SetScreenFromWindow(SDL_GetWindowFromID(b.windowID));
    bool pressed = b.state == SDL_PRESSED;
    // Keeps presses and releases in pairs: a second press, or a release whose press was never
    // seen, queues nothing.
    if (pressed == _mouseHeld) return;
    _mouseHeld = pressed;
    QueueTouch(pressed ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp, Touch::MOUSE_FINGER_ID,
               FromWindowPoint(static_cast<float>(b.x), static_cast<float>(b.y)));
}

void InputSystem::HandleControllerAdded(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("Gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL reports pads present at start-up again once the subsystem is up.
    if (std::any_of(_controllers.begin(), _controllers.end(), [&](const OpenController& c) { return c.id == id; })) {
        // SDL counts how often a controller is opened, so this undoes only the open above and the
        // listed handle stays valid.
        SDL_GameControllerClose(controller);
        return;
    }
    _controllers.push_back({id, controller});
    const char* name = SDL_GameControllerName(controller);
    Queue({.type = InputEvent::Type::GamepadAdded, .id = id, .name = name ? name : "Gamepad"});
}

void InputSystem::HandleControllerRemoved(int instanceId)
{
    auto it = std::find_if(_controllers.begin(), _controllers.end(), [&](const OpenController& c) { return c.id == instanceId; });
    // An unlisted pad queues no removal, so one device event cannot lead to two.
    if (it == _controllers.end()) return;
    SDL_GameControllerClose(it->controller);
    _controllers.erase(it);
    // The handle is closed by now, but the pad's GamepadState lives until BeginFrame applies this
    // event, after any of its button events that still wait.
    Queue({.type = InputEvent::Type::GamepadRemoved, .id = instanceId});
}

int InputSystem::FingerId(SDL_TouchID touch, SDL_FingerID finger, bool allocate)
{
    for (const FingerSlot& s : _fingers)
        if (s.touch == touch && s.finger == finger) return s.id;
    if (!allocate) return -1;
    // Takes the lowest free id: with 0, 1 and 2 down and 1 lifted, the next finger becomes 1.
    for (int id = 0; id < MAX_FINGERS; ++id) {
        bool used = std::any_of(_fingers.begin(), _fingers.end(), [&](const FingerSlot& s) { return s.id == id; });
        if (!used) {
            _fingers.push_back({touch, finger, id});
            return id;
        }
    }
    return -1;
}

void InputSystem::ReleaseFinger(SDL_TouchID touch, SDL_FingerID finger)
{
    std::erase_if(_fingers, [&](const FingerSlot& s) { return s.touch == touch && s.finger == finger; });
}

Vector2 InputSystem::FromWindowPoint(float x, float y) const
{
    // With 2 pixels per point and a height of 1600, the window point (100, 50) becomes (200,
    // 1500).
    return {x * _screen.pixelsPerPoint, static_cast<float>(GetScreen().height) - y * _screen.pixelsPerPoint};
}

ScreenMetrics InputSystem::GetScreen() const
{
    ScreenMetrics screen = _screen;
    // Only the size is replaced; the pixel scale and the safe area still come from _screen.
    if (const auto* render = _runtime.FindSystem<RenderSystem>()) {
        PixelSize size = render->GetScreenSize();
        screen.width = size.width;
        screen.height = size.height;
    }
    return screen;
}

void InputSystem::SetScreenFromWindow(SDL_Window* window)
{
    if (!window) return;
    int pixelWidth = 0, pixelHeight = 0, width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(window, &width, &height);
    // A window that reports no pixels leaves the earlier metrics in place.
    if (pixelWidth <= 0 || pixelHeight <= 0) return;
    // 2400 pixels across 1200 points give 2; a width of 0 falls back to 1 to avoid dividing by
    // zero.
    const float pixelsPerPoint = width > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(width) : 1.0f;
    // Without insets the earlier safe area is kept, so one given through SetScreen survives the
    // pointer events.
    ScreenRect safeArea = _screen.safeArea;
    if (const ScreenInsets insets = ScreenInsets::Current(); !insets.IsNone()) {
        // The rectangle starts at the bottom left, so its y is the bottom inset. At 2 pixels per
        // point, 1000 by 2000 pixels with insets of 40 at the top and 20 at the bottom give {0,
        // 40, 1000, 1880}.
        safeArea = {insets.left * pixelsPerPoint, insets.bottom * pixelsPerPoint,
                    static_cast<float>(pixelWidth) - (insets.left + insets.right) * pixelsPerPoint,
                    static_cast<float>(pixelHeight) - (insets.top + insets.bottom) * pixelsPerPoint};
    }
    _screen = {pixelWidth, pixelHeight, pixelsPerPoint, safeArea};
}

// ---------------------------------------------------------------- injection

void InputSystem::QueueTouch(InputEvent::Type type, int fingerId, Vector2 position)
{
    Queue({.type = type, .id = fingerId, .position = position});
}

// The id is queued as given and takes no finger slot, so an injected touch can share its id, and
// thus its channel, with a real finger.
void InputSystem::InjectTouch(TouchPhase phase, int fingerId, Vector2 position)
{
    switch (phase) {
    case TouchPhase::Began: QueueTouch(InputEvent::Type::TouchDown, fingerId, position); break;
    case TouchPhase::Moved: QueueTouch(InputEvent::Type::TouchMove, fingerId, position); break;
    case TouchPhase::Ended: QueueTouch(InputEvent::Type::TouchUp, fingerId, position); break;
    case TouchPhase::Canceled: QueueTouch(InputEvent::Type::TouchCancel, fingerId, position); break;
    case TouchPhase::Stationary: break;
    }
}

// The range check also matters to Apply, which casts the queued id straight to an index into
// _keys.
void InputSystem::InjectKey(SDL_Scancode key, bool pressed)
{
    // Keys SDL cannot name all share scancode 0; none of them counts.
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return;
    Queue({.type = InputEvent::Type::Key, .id = key, .pressed = pressed});
}

bool InputSystem::InjectKey(std::string_view keyName, bool pressed)
{
    // The copy supplies the terminating zero that SDL needs and a string_view need not have.
    SDL_Scancode key = SDL_GetScancodeFromName(std::string(keyName).c_str());
    if (key == SDL_SCANCODE_UNKNOWN) return false;
    InjectKey(key, pressed);
    return true;
}

void InputSystem::InjectGamepadButton(int gamepadId, SDL_GameControllerButton button, bool pressed)
{
    Queue({.type = InputEvent::Type::GamepadButton, .id = gamepadId, .control = button, .pressed = pressed});
}

void InputSystem::InjectGamepadAxis(int gamepadId, SDL_GameControllerAxis axis, float value)
{
    Queue({.type = InputEvent::Type::GamepadAxis, .id = gamepadId, .control = axis, .value = std::clamp(value, -1.0f, 1.0f)});
}

void InputSystem::Inject(const InputScriptEvent& e)
{
    // The reverse of the flip in InputRecorder: at a height of 1080, a script y of 80 becomes
    // 1000. Only the touch actions use it.
    Vector2 position{e.x, static_cast<float>(GetScreen().height) - e.y};
    switch (e.action) {
    case InputScriptAction::TouchDown: InjectTouch(TouchPhase::Began, e.touchId, position); break;
    case InputScriptAction::TouchMove: InjectTouch(TouchPhase::Moved, e.touchId, position); break;
    case InputScriptAction::TouchUp: InjectTouch(TouchPhase::Ended, e.touchId, position); break;
    case InputScriptAction::KeyDown:
    case InputScriptAction::KeyUp:
        InjectKey(static_cast<SDL_Scancode>(InputScript::ScancodeOf(e.code)), e.action == InputScriptAction::KeyDown);
        break;
    case InputScriptAction::PadButtonDown:
    case InputScriptAction::PadButtonUp:
        InjectGamepadButton(0, static_cast<SDL_GameControllerButton>(e.code), e.action == InputScriptAction::PadButtonDown);
        break;
    case InputScriptAction::PadAxis:
        InjectGamepadAxis(0, static_cast<SDL_GameControllerAxis>(e.code), e.value);
        break;
    }
}

// ---------------------------------------------------------------- frame

void InputSystem::BeginFrame()
{
    // Queue passes the count before this increment, so events queued before the first call belong
    // to frame 0.
    ++_framesBegun;
    // Last frame's changes are cleared before new ones are applied; the other way round, a touch
    // that had just begun would already be stationary.
    _touches.NewFrame();
    _keys.NewFrame();
    for (GamepadState& g : _gamepads) g._buttons.NewFrame();

    // An event that must wait holds back the later events of its control (and a pad's
    // removal behind any of its controls), so that their order is kept.
    std::vector<InputEvent> events;
    // Emptying _queue first lets waiting events go back into it in their old order while the loop
    // runs over the others.
    events.swap(_queue);
    std::vector<uint64_t> waitingChannels;
    std::vector<int> waitingPads;
    auto contains = [](const auto& list, auto value) { return std::find(list.begin(), list.end(), value) != list.end(); };
    for (InputEvent& e : events) {
        uint64_t channel = Channel(e);
        bool padEvent = e.type == InputEvent::Type::GamepadButton || e.type == InputEvent::Type::GamepadAxis;
        // Apply stands last so that it runs only when nothing earlier holds the event back. If a
        // finger lands, lifts and lands again with the same id before one frame, the first landing
        // is applied, the lift is refused and the second landing waits behind it.
        bool waits = contains(waitingChannels, channel) ||
                     (e.type == InputEvent::Type::GamepadRemoved && contains(waitingPads, e.id)) || !Apply(e);
        if (!waits) continue;
        waitingChannels.push_back(channel);
        // A removal has a channel of its own and would not match that of a waiting button, hence
        // the separate list of pads.
        if (padEvent) waitingPads.push_back(e.id);
        // Bypasses Queue, so the observer sees an event once, with the first frame that tries it.
        _queue.push_back(std::move(e));
    }
}

uint64_t InputSystem::Channel(const InputEvent& e)
{
    uint64_t group = 0;
    switch (e.type) {
    case InputEvent::Type::TouchDown:
    case InputEvent::Type::TouchMove:
    case InputEvent::Type::TouchUp:
    case InputEvent::Type::TouchCancel: group = 1; break;
    case InputEvent::Type::Key: group = 2; break;
    case InputEvent::Type::GamepadButton: group = 3; break;
    case InputEvent::Type::GamepadAxis: group = 4; break;
    case InputEvent::Type::GamepadAdded:
    case InputEvent::Type::GamepadRemoved: group = 5; break;
    }
    // The group sits from bit 56 up, the id in bits 16 to 47 and the control in the low 16: button
    // 3 of pad 2 is 3 << 56 | 2 << 16 | 3. The id passes through uint32_t because the mouse's -1
    // would otherwise spread its sign over the group bits.
    return group << 56 | static_cast<uint64_t>(static_cast<uint32_t>(e.id)) << 16 | static_cast<uint16_t>(e.control);
}

// False sends the event back to wait for the next frame; only touches, keys and gamepad buttons
// can be refused.
bool InputSystem::Apply(const InputEvent& e)
{
    switch (e.type) {
    case InputEvent::Type::TouchDown: return _touches.Press(e.id, e.position);
    case InputEvent::Type::TouchMove: return _touches.Move(e.id, e.position);
    case InputEvent::Type::TouchUp: return _touches.Lift(e.id, e.position, false);
    case InputEvent::Type::TouchCancel: return _touches.Lift(e.id, e.position, true);
    case InputEvent::Type::Key: return _keys.Apply(static_cast<size_t>(e.id), e.pressed);
    case InputEvent::Type::GamepadAdded:
        // If an earlier button or axis event already created the pad, this only renames it.
        Gamepad(e.id)._name = e.name;
        return true;
    case InputEvent::Type::GamepadRemoved:
        std::erase_if(_gamepads, [&](const GamepadState& g) { return g.GetId() == e.id; });
        return true;
    case InputEvent::Type::GamepadButton: return Gamepad(e.id)._buttons.Apply(GamepadState::Index(e.control), e.pressed);
    case InputEvent::Type::GamepadAxis: {
        size_t axis = GamepadState::Index(e.control);
        GamepadState& pad = Gamepad(e.id);
        // Each value overwrites the last, so the newest of a frame wins. An axis out of range is
        // dropped yet counts as applied, or it would wait forever.
        if (axis < pad._axes.size()) pad._axes[axis] = e.value;
        return true;
    }
    }
    return true;
}

// Creates the pad on first use, so injected input needs no GamepadAdded before it. Adding one can
// move the vector's elements, so a reference from here must not be kept across another call.
GamepadState& InputSystem::Gamepad(int id)
{
    for (GamepadState& g : _gamepads)
        if (g.GetId() == id) return g;
    return _gamepads.emplace_back(id, "Gamepad " + std::to_string(id));
}

} // namespace engine
