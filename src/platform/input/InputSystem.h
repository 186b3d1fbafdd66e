#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/input/ButtonStates.h"
#include "platform/input/GamepadState.h"
#include "platform/input/InputEvent.h"
#include "platform/input/ScreenMetrics.h"
#include "platform/input/TouchTracker.h"
#include "platform/scene/RuntimeSystem.h"

namespace engine {

class Runtime;
struct InputScriptEvent;

// Touches, keys and gamepads as the game sees them in a frame. Whoever polls SDL hands
// each event to HandleEvent (tests and replays inject instead); the events wait in a
// queue and are applied together at the start of the next frame, so the state stays
// the same for the whole of a frame.
class InputSystem final : public RuntimeSystem {
public:
    // Simultaneous fingers beyond this are ignored.
    static constexpr int MAX_FINGERS = 20;

    explicit InputSystem(Runtime& runtime);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Each physical contact arrives once: no mouse events made up from touches and no
    // touches made up from the mouse. Set before SDL_Init; the constructor sets them too.
    static void ConfigureSdlHints();

    void HandleEvent(const SDL_Event& event);

    // Injection. Touch positions are screen pixels, origin at the bottom left; the phase
    // says what happens (Began, Moved, Ended or Canceled; Stationary does nothing).
    void InjectTouch(TouchPhase phase, int fingerId, Vector2 position);
    void InjectKey(SDL_Scancode key, bool pressed);
    // False for a name SDL does not know ("Space", "A", "Left", "Escape", ...).
    bool InjectKey(std::string_view keyName, bool pressed);
    void InjectGamepadButton(int gamepadId, SDL_GameControllerButton button, bool pressed);
    void InjectGamepadAxis(int gamepadId, SDL_GameControllerAxis axis, float value);
    // A line of an --input replay script; its touch positions are window pixels from the
    // top left, its pad events go to gamepad 0.
    void Inject(const InputScriptEvent& event);

    // The screen's size is the render system's screen size when there is a render
    // system; the size given here counts only without one.
    void SetScreen(const ScreenMetrics& screen) { _screen = screen; }
    ScreenMetrics GetScreen() const;
    // Takes the pixel size and point scale of the window; nothing without one. Pointer
    // events do this with their window, so a resized or high-density window needs no call.
    void SetScreenFromWindow(SDL_Window* window);

    // Sees every event as it is queued, with the number of the frame that applies it
    // (recording); an empty function stops it.
    using QueueObserver = std::function<void(const InputEvent& event, int64_t frame)>;
    void SetQueueObserver(QueueObserver observer) { _observer = std::move(observer); }
    // Frames begun so far: the number of the frame that applies what is queued now.
    int64_t GetFramesBegun() const { return _framesBegun; }

    const TouchTracker& GetTouches() const { return _touches; }
    const ButtonStates<SDL_NUM_SCANCODES>& GetKeys() const { return _keys; }
    const std::vector<GamepadState>& GetGamepads() const { return _gamepads; }

    void BeginFrame() override;

private:
    struct FingerSlot {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;
    };
    struct OpenController {
        int id;
        SDL_GameController* controller;
    };

    void Queue(InputEvent event)
    {
        if (_observer) _observer(event, _framesBegun);
        _queue.push_back(std::move(event));
    }
    void QueueTouch(InputEvent::Type type, int fingerId, Vector2 position);
    void HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    void HandleMouseButton(const SDL_MouseButtonEvent& button);
    void HandleControllerAdded(int deviceIndex);
    void HandleControllerRemoved(int instanceId);
    // The small id of a finger, allocated on its first contact; -1 when it has none.
    int FingerId(SDL_TouchID touch, SDL_FingerID finger, bool allocate);
    void ReleaseFinger(SDL_TouchID touch, SDL_FingerID finger);
    Vector2 FromWindowPoint(float x, float y) const;

    bool Apply(const InputEvent& event);
    GamepadState& Gamepad(int id);
    static uint64_t Channel(const InputEvent& event);

    Runtime& _runtime;
    ScreenMetrics _screen;
    std::vector<InputEvent> _queue;
    TouchTracker _touches;
    ButtonStates<SDL_NUM_SCANCODES> _keys;
    std::vector<GamepadState> _gamepads;
    std::vector<FingerSlot> _fingers;
    std::vector<OpenController> _controllers;
    bool _mouseHeld = false;
    QueueObserver _observer;
    int64_t _framesBegun = 0;
};

} // namespace engine
