#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class InputScriptAction { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, PadButtonDown, PadButtonUp, PadAxis };

struct InputScriptEvent {
    int64_t frame = 0;
    InputScriptAction action = InputScriptAction::TouchDown;
    // Touches: finger id (MOUSE_TOUCH_ID for the mouse) and window pixel position,
    // origin at the top left.
    int touchId = 0;
    float x = 0.0f;
    float y = 0.0f;
    // Keys, buttons and axes: the name as written (lower case) and its SDL code
    // (SDL_Keycode, SDL_GameControllerButton or SDL_GameControllerAxis).
    std::string name;
    int code = 0;
    // Axes: -1..1 for sticks, 0..1 for triggers.
    float value = 0.0f;
};

// The world's fingerprint after a frame of the recorded session.
struct InputScriptCheckpoint {
    int64_t frame = 0;
    uint64_t fingerprint = 0;
};

// A replay script for --input. One event per line, '#' starts a comment:
//   <frame> touch down|move|up <id> <x> <y>   (id 0-9, or mouse)
//   <frame> key down|up <name>          (a-z, 0-9, space, return, escape, tab, backspace,
//                                        up, down, left, right, lshift, rshift, lctrl,
//                                        rctrl, lalt, ralt, f1-f12)
//   <frame> pad button down|up <name>   (a, b, x, y, back, guide, start, leftstick,
//                                        rightstick, leftshoulder, rightshoulder, dpup,
//                                        dpdown, dpleft, dpright)
//   <frame> pad axis <name> <value>     (leftx, lefty, rightx, righty, lefttrigger,
//                                        righttrigger)
// Frames never go back; a touch moves or lifts only while down. A comment line
// "# seed N" names the random seed the recorded session ran with, and "# state F H" the
// world's fingerprint H (16 hex digits) after frame F, for a replay to compare.
class InputScript {
public:
    static constexpr size_t MAX_FILE_BYTES = 4 * 1024 * 1024;
    static constexpr size_t MAX_LINE_LENGTH = 256;
    static constexpr size_t MAX_EVENTS = 200'000;
    static constexpr int64_t MAX_FRAME = 1'000'000'000;
    static constexpr int MAX_TOUCH_ID = 9;
    static constexpr float MAX_COORDINATE = 16384.0f;
    // The mouse's touch, as the input layer numbers it.
    static constexpr int MOUSE_TOUCH_ID = -1;

    struct Result {
        std::vector<InputScriptEvent> events;
        // From the "# seed N" line, when there is one.
        std::optional<uint32_t> seed;
        // From the "# state" lines, frames ascending.
        std::vector<InputScriptCheckpoint> checkpoints;
        // "<source>:<line>: <reason>"; empty when the script parsed.
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    static Result Parse(std::string_view text, std::string_view sourceName);
    static Result Load(const std::filesystem::path& file);

    // The line that Parse reads back as the event (without the line break); its name must
    // be one Parse knows.
    static std::string Format(const InputScriptEvent& event);
    static std::string SeedLine(uint32_t seed);
    static std::string StateLine(const InputScriptCheckpoint& checkpoint);
    // The key (SDL scancode) a replay presses for a key's code: found by name, which needs
    // no keyboard layout (and no video subsystem).
    static int ScancodeOf(int keyCode);
    // The script's name of the key with the SDL scancode, as a replay maps it back; empty
    // when the script has none for it.
    static std::string KeyNameFor(int scancode);
};

} // namespace engine
