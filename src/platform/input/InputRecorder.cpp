/*
 * Turns queued input events into the lines of a text script and writes each one as it arrives.
 * Open creates the file with two header lines, Record converts an event through ScriptEvent and
 * skips what has no script form, Checkpoint puts state lines between the events, and Close adds a
 * last comment line. A set _file is the sign that a recording runs: a failed write resets it, and
 * the other calls then do nothing until the next Open. Reaching the event limit sets _full
 * instead, which silences Record and Checkpoint but leaves the file open for Close.
 */
#include "platform/input/InputRecorder.h"

#include <SDL_gamecontroller.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <optional>

#include "platform/app/Application.h"
#include "platform/app/InputScript.h"
#include "platform/app/Log.h"

namespace engine {

namespace {
// A finger dragged past the left or top edge gives a negative value, which is written as 0; the
// upper bound is the script's own limit, not the window's size.
float Coordinate(float value) { return std::clamp(value, 0.0f, InputScript::MAX_COORDINATE); }

// An empty result means that the event has no script form; Record then drops it without counting
// it.
std::optional<InputScriptEvent> ScriptEvent(const InputEvent& e, int64_t frame, int screenHeight)
{
    InputScriptEvent s;
    s.frame = frame;
    switch (e.type) {
    case InputEvent::Type::TouchDown:
    case InputEvent::Type::TouchMove:
    case InputEvent::Type::TouchUp:
    case InputEvent::Type::TouchCancel:
        // The test depends on the id alone, so a finger out of range loses its down, moves and up
        // alike and no lone up reaches the script.
        if (e.id > InputScript::MAX_TOUCH_ID || e.id < InputScript::MOUSE_TOUCH_ID) return std::nullopt;
        // A script has no cancel; lifting is the nearest.
        s.action = e.type == InputEvent::Type::TouchDown ? InputScriptAction::TouchDown
            : e.type == InputEvent::Type::TouchMove      ? InputScriptAction::TouchMove
                                                         : InputScriptAction::TouchUp;
        s.touchId = e.id;
        s.x = Coordinate(e.position.x);
        // With a screen height of 1080, a y of 1000 is written as 80; InputSystem::Inject flips it
        // back with the height it has at replay.
        s.y = Coordinate(static_cast<float>(screenHeight) - e.position.y);
        return s;
    case InputEvent::Type::Key:
        s.action = e.pressed ? InputScriptAction::KeyDown : InputScriptAction::KeyUp;
        s.name = InputScript::KeyNameFor(e.id);
        if (s.name.empty()) return std::nullopt;
        return s;
    case InputEvent::Type::GamepadButton: {
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.control));
        // Buttons beyond the d-pad's right one are left out even where SDL has a name for them.
        if (!name || e.control > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return std::nullopt;
        s.action = e.pressed ? InputScriptAction::PadButtonDown : InputScriptAction::PadButtonUp;
        s.name = name;
        return s;
    }
    case InputEvent::Type::GamepadAxis: {
        const auto axis = static_cast<SDL_GameControllerAxis>(e.control);
        const char* name = SDL_GameControllerGetStringForAxis(axis);
        if (!name) return std::nullopt;
        const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        s.action = InputScriptAction::PadAxis;
        s.name = name;
        // A trigger has no negative half, so -0.2 becomes 0 for a trigger but stays -0.2 for a
        // stick.
        s.value = std::clamp(e.value, trigger ? 0.0f : -1.0f, 1.0f);
        return s;
    }
    case InputEvent::Type::GamepadAdded:
    case InputEvent::Type::GamepadRemoved: return std::nullopt;
    }
    return std::nullopt;
}
} // namespace

bool InputRecorder::Open(const std::filesystem::path& file, uint32_t seed, std::string* error)
{
    // Non-blocking, so that a FIFO nobody reads neither stalls the start nor, later, a frame.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        // ENXIO is how a non-blocking, write-only open reports a FIFO without a reader; the
        // system's own text for it would not say so.
        if (error) *error = errno == ENXIO ? "no process reads that FIFO" : std::strerror(errno);
        return false;
    }
    // On success the stream owns the descriptor and closes it; on failure it is still ours, so it
    // is closed by hand, after errno has been read.
    _file.reset(::fdopen(fd, "w"));
    if (!_file) {
        if (error) *error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    _path = file;
    _recorded = 0;
    _full = false;
    _writeError.clear();
    // The first lines tell whether the target takes anything at all (a full disk does not).
    if (!WriteLine("# " + std::string(Application::ProductName()) + " " + std::string(Application::Version()) +
                   ", input of a session; replay with --input", false) ||
        !WriteLine(InputScript::SeedLine(seed), false)) {
        if (error) *error = _writeError;
        _file.reset();
        return false;
    }
    return true;
}

void InputRecorder::Record(const InputEvent& event, int64_t frame, int screenHeight)
{
    if (!_file || _full) return;
    const std::optional<InputScriptEvent> line = ScriptEvent(event, frame, screenHeight);
    if (!line || line->frame > InputScript::MAX_FRAME) return;
    // Checked before the write: exactly MAX_EVENTS events go out, and the next one that could be
    // written ends the recording.
    if (_recorded >= static_cast<int64_t>(InputScript::MAX_EVENTS)) {
        // A longer script would not replay.
        _full = true;
        Log::Warning("Recording stopped at " + std::to_string(_recorded) + " events: " + _path.string() + " is full");
        WriteLine("# recording stopped: full");
        return;
    }
    WriteLine(InputScript::Format(*line));
    ++_recorded;
}

void InputRecorder::Checkpoint(int64_t frame, uint64_t fingerprint)
{
    // State lines do not add to _recorded, so they use up nothing of the event limit.
    if (_file && !_full) WriteLine(InputScript::StateLine({frame, fingerprint}));
}

void InputRecorder::Close(int64_t frames)
{
    if (!_file) return;
    WriteLine("# session ended after " + std::to_string(frames) + " frames");
    _file.reset();
}

bool InputRecorder::WriteLine(const std::string& line, bool reportFailure)
{
    // fputs may only fill the stream's buffer; the flush hands the line to the system, where a
    // full disk shows. As the descriptor does not block, a FIFO whose reader falls too far behind
    // fails here too and ends the recording.
    if (std::fputs((line + "\n").c_str(), _file.get()) >= 0 && std::fflush(_file.get()) == 0) return true;
    // Saved first, because logging and closing the file can both change errno.
    _writeError = std::strerror(errno);
    if (reportFailure) Log::Error("Recording stopped: cannot write " + _path.string() + ": " + _writeError);
    _file.reset();
    return false;
}

} // namespace engine
