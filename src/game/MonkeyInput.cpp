/*
 * Builds a list of random input events from a seed: taps, drags, keys, pad buttons and axis
 * sweeps. Generate alternates pauses with single actions, and each action reports the frame after
 * its last event so that the next one starts later. Every gesture therefore finishes before
 * another begins, and the events come out in frame order. All choices draw from one generator, so
 * adding or reordering a draw changes everything that follows for the same seed.
 */
#include "game/MonkeyInput.h"

#include <array>
#include <random>
#include <string_view>

using engine::InputScriptAction;
using engine::InputScriptEvent;

namespace {
// The keys and pad controls the game listens to, and a few it does not.
constexpr std::array<std::string_view, 17> KEYS = {"a", "d", "s", "w", "e", "q", "up", "down", "left", "right", "space",
    "return", "escape", "tab", "lshift", "p", "1"};
constexpr std::array<std::string_view, 12> BUTTONS = {"a", "b", "x", "y", "back", "start", "dpup", "dpdown", "dpleft",
    "dpright", "leftshoulder", "rightshoulder"};
constexpr std::array<std::string_view, 6> AXES = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

class Actions {
public:
    // Mixing in a constant gives a different sequence from a generator seeded with the bare
    // number, while equal seeds still repeat.
    Actions(uint32_t seed, int width, int height) : _random(seed ^ 0x6d6f6e6bu), _width(width), _height(height) {}

    // Adds one action starting at `frame`; returns the frame after its last event.
    int64_t Add(int64_t frame, std::vector<InputScriptEvent>& out)
    {
        // Out of 100: 45 taps, 20 drags, 20 keys, 10 pad buttons and 5 axis sweeps.
        const int kind = Between(0, 99);
        if (kind < 45) return Touch(frame, Between(2, 8), false, out);
        if (kind < 65) return Touch(frame, Between(10, 40), true, out);
        if (kind < 85) return Press(frame, "key", Pick(KEYS), out);
        if (kind < 95)
            return Press(frame, "pad button", Pick(BUTTONS), out);
        return Axis(frame, out);
    }
    // Both ends are included, and low must not exceed high.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }

private:
    template <size_t N>
    std::string_view Pick(const std::array<std::string_view, N>& names)
    {
        return names[static_cast<size_t>(Between(0, static_cast<int>(N) - 1))];
    }
    // Gives pixels 0 to size - 1, so the window must be at least one pixel in each direction.
    float Coordinate(int size) { return static_cast<float>(Between(0, size - 1)); }

    int64_t Touch(int64_t frame, int length, bool drag, std::vector<InputScriptEvent>& out)
    {
        InputScriptEvent e;
        e.frame = frame;
        e.action = InputScriptAction::TouchDown;
        e.touchId = 0;
        e.x = Coordinate(_width);
        e.y = Coordinate(_height);
        out.push_back(e);
        // The end point is drawn for a tap too, but a tap never moves and lifts where it went
        // down.
        const float toX = Coordinate(_width);
        const float toY = Coordinate(_height);
        const float fromX = e.x;
        const float fromY = e.y;
        // A drag moves once a frame: from 100 to 200 with length 10 it is at 110 after one frame
        // and at 200 after ten, then lifts on the eleventh.
        for (int i = 1; drag && i <= length; ++i) {
            e.frame = frame + i;
            e.action = InputScriptAction::TouchMove;
            e.x = fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(length);
            e.y = fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(length);
            out.push_back(e);
        }
        e.frame = frame + length + 1;
        e.action = InputScriptAction::TouchUp;
        out.push_back(e);
        return e.frame + 1;
    }

    // `device` is "key" or "pad button". The events are parsed from text, so that they
    // are exactly what a script would hold.
    int64_t Press(int64_t frame, const std::string& device, std::string_view name, std::vector<InputScriptEvent>& out)
    {
        const int64_t release = frame + Between(2, 30);
        for (const auto& [at, phase] : {std::pair{frame, "down"}, std::pair{release, "up"}}) {
            const std::string line = std::to_string(at) + " " + device + " " + phase + " " + std::string(name);
            // The parse result is not checked, so each name in the tables must be one the script
            // parser accepts; otherwise front() would have no event to return.
            out.push_back(engine::InputScript::Parse(line, "monkey").events.front());
        }
        return release + 1;
    }

    int64_t Axis(int64_t frame, std::vector<InputScriptEvent>& out)
    {
        const std::string name(Pick(AXES));
        // Triggers go from 0 to 1, sticks from -1 to 1.
        const bool trigger = name.ends_with("trigger");
        const int length = Between(10, 60);
        const float target = static_cast<float>(Between(trigger ? 0 : -100, 100)) / 100.0f;
        // One event every five frames, the last of them forced to 0. With length 12 and target 0.6
        // the values are 0 at frame 0, 0.25 at 5 and 0 at 10.
        for (int i = 0; i <= length; i += 5) {
            // The stick sweeps out and springs back to rest at the end.
            const float value = i + 5 > length ? 0.0f : target * static_cast<float>(i) / static_cast<float>(length);
            const std::string line = std::to_string(frame + i) + " pad axis " + name + " " + std::to_string(value);
            out.push_back(engine::InputScript::Parse(line, "monkey").events.front());
        }
        return frame + length + 1;
    }

    std::mt19937 _random;
    int _width;
    int _height;
};
} // namespace

std::vector<InputScriptEvent> MonkeyInput::Generate(uint32_t seed, int64_t frames, int width, int height)
{
    Actions actions(seed, width, height);
    std::vector<InputScriptEvent> events;
    // The limit applies only to an action's first frame, so the last action may run past `frames`.
    // A limit at or below the opening pause gives an empty list.
    int64_t frame = actions.Between(MIN_PAUSE_FRAMES, MAX_PAUSE_FRAMES);
    while (frame < frames) frame = actions.Add(frame, events) + actions.Between(MIN_PAUSE_FRAMES, MAX_PAUSE_FRAMES);
    return events;
}
