/*
 * Turns live input events into lines of a replay script. Record passes each event through
 * ToScript, drops what the script cannot express and leaves the line in the stream's buffer;
 * EndFrame then flushes once per frame. _dirty spares quiet frames the flush, and _failed
 * remembers the first write error so that it is logged once.
 */
#include "platform/app/InputRecorder.h"

#include <SDL.h>
#include <stdexcept>

#include "platform/app/Log.h"

namespace engine {

InputRecorder::InputRecorder(const std::filesystem::path& file, uint32_t seed) : _file(file), _out(file, std::ios::trunc)
{
    if (!_out) throw std::runtime_error("cannot create the recording '" + file.string() + "'");
    _out << "# Recorded input; replay with --input\nseed " << seed << '\n';
    _dirty = true;
    EndFrame();
}

std::optional<InputScriptEvent> InputRecorder::ToScript(int64_t frame, const InputEvent& event, int screenHeight)
{
    InputScriptEvent e;
    e.frame = frame;
    switch (event.type) {
    case InputEvent::Type::TouchDown:
    case InputEvent::Type::TouchMove:
    case InputEvent::Type::TouchUp:
    case InputEvent::Type::TouchCancel:
        if (event.id < 0 || event.id > InputScript::MAX_TOUCH_ID) return std::nullopt;
        // The script has no cancel, so a cancelled touch is recorded as lifted; otherwise it would
        // stay down in the replay.
        e.action = event.type == InputEvent::Type::TouchDown ? InputScriptAction::TouchDown
            : event.type == InputEvent::Type::TouchMove      ? InputScriptAction::TouchMove
                                                             : InputScriptAction::TouchUp;
        e.touchId = event.id;
        e.x = event.position.x;
        // Flips the vertical axis: on a screen 720 high, 100 from the bottom becomes 620 from the
        // top.
        e.y = static_cast<float>(screenHeight) - event.position.y;
        // Written as a negated test so that NaN, for which every comparison is false, is dropped
        // too.
        if (!(e.x >= 0.0f && e.y >= 0.0f && e.x <= InputScript::MAX_COORDINATE && e.y <= InputScript::MAX_COORDINATE))
            return std::nullopt;
        return e;
    case InputEvent::Type::Key: {
        // By name, as the replay injects keys: no keyboard layout needed.
        const std::optional<std::string> name =
            InputScript::KeyName(SDL_GetKeyFromName(SDL_GetScancodeName(SDL_Scancode(event.id))));
        if (!name) return std::nullopt;
        e.action = event.pressed ? InputScriptAction::KeyDown : InputScriptAction::KeyUp;
        e.name = *name;
        return e;
    }
    case InputEvent::Type::GamepadButton: {
        const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(event.control));
        // The script's parser refuses buttons past the D-pad, so writing one would make the
        // recording unreadable.
        if (!name || event.control > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return std::nullopt;
        e.action = event.pressed ? InputScriptAction::PadButtonDown : InputScriptAction::PadButtonUp;
        e.name = name;
        return e;
    }
    case InputEvent::Type::GamepadAxis: {
        const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(event.control));
        if (!name) return std::nullopt;
        e.action = InputScriptAction::PadAxis;
        e.name = name;
        e.value = event.value;
        return e;
    }
    case InputEvent::Type::GamepadAdded:
    case InputEvent::Type::GamepadRemoved: return std::nullopt;
    }
    return std::nullopt;
}

void InputRecorder::Record(int64_t frame, const InputEvent& event, int screenHeight)
{
    if (const std::optional<InputScriptEvent> e = ToScript(frame, event, screenHeight)) {
        _out << InputScript::Format(*e) << '\n';
        _dirty = true;
    }
}

bool InputRecorder::EndFrame()
{
    // After a failure nothing is flushed any more, and each call returns false.
    if (!_dirty || _failed) return !_failed;
    _dirty = false;
    _out.flush();
    // Stream errors stick, so this also catches a failed write in Record.
    if (!_out) {
        _failed = true;
        Log::Error("Recording not written to " + _file.string());
    }
    return !_failed;
}

} // namespace engine
