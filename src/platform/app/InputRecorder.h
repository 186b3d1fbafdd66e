#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/app/InputScript.h"
#include "platform/input/InputEvent.h"

namespace engine {

// Writes a session's input as a replay script (--record), so that --input plays it back
// on the virtual clock: the seed first, then each event with the frame it arrived
// before. Lines are flushed frame by frame, so a session that crashes keeps its input up
// to the crash. Pad events of every gamepad go to gamepad 0, as the script knows one;
// keys the script has no name for are left out.
class InputRecorder {
public:
    // Throws std::runtime_error naming the file when it cannot be created.
    InputRecorder(const std::filesystem::path& file, uint32_t seed);

    // `screenHeight` turns the event's screen position (origin bottom left) into the
    // script's window position (origin top left).
    void Record(int64_t frame, const InputEvent& event, int screenHeight);
    // Flushes what the frame added; false (once logged) when the file cannot be written.
    bool EndFrame();

    // The script event an input event records as, if any.
    static std::optional<InputScriptEvent> ToScript(int64_t frame, const InputEvent& event, int screenHeight);

private:
    std::filesystem::path _file;
    std::ofstream _out;
    bool _dirty = false;
    bool _failed = false;
};

} // namespace engine
