#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "platform/app/InputScript.h"
#include "platform/scene/Vector2.h"

namespace engine {
class InputSystem;
}

// The random player's hand: gestures planned over the coming frames (a tap held 50 to
// 300 ms, a drag, a key, button or stick held), sent one step a frame through the input
// layer as a replay script's events would be. Points are window pixels from the top left.
class MonkeyHand {
public:
    static constexpr int SHORTEST_PRESS_FRAMES = 3;  // 50 ms
    static constexpr int LONGEST_PRESS_FRAMES = 18;  // 300 ms

    explicit MonkeyHand(uint32_t seed) : _random(seed) {}

    // Whether a gesture is still under way.
    bool IsBusy() const { return !_steps.empty(); }
    // Sends what is due by `frame`; returns how many events went out.
    int SendDue(int64_t frame, engine::InputSystem& input);
    // Lifts whatever is held at once (before the session ends).
    void LetGo(int64_t frame, engine::InputSystem& input);

    void Tap(int64_t frame, engine::Vector2 point);
    void Drag(int64_t frame, engine::Vector2 from, engine::Vector2 to, int frames);
    void Key(int64_t frame, const std::string& name, int holdFrames);
    void PadButton(int64_t frame, const std::string& name, int holdFrames);
    // Both sticks' axes or a trigger: `values` for the hold, then back to rest.
    void PadAxes(int64_t frame, const std::string& xName, float x, const std::string& yName, float y, int holdFrames);

    // Draws from the session's own generator, shared with the player that decides.
    int Between(int minimum, int maximum);
    float Between(float minimum, float maximum);
    bool Chance(float probability) { return Between(0.0f, 1.0f) < probability; }
    int PressFrames() { return Between(SHORTEST_PRESS_FRAMES, LONGEST_PRESS_FRAMES); }

private:
    // One event, written as a script line: what the monkey sends is what a replay can say.
    void Plan(int64_t frame, const std::string& event);
    void PlanTouch(int64_t frame, const char* phase, engine::Vector2 point);

    std::mt19937 _random;
    std::deque<engine::InputScriptEvent> _steps;
};
