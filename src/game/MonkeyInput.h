#pragma once
#include <cstdint>
#include <vector>

#include "platform/app/InputScript.h"

// The input of a seeded monkey soak (--monkey): taps, drags, key and gamepad presses at a
// human rate, anywhere on the screen, so that they land on buttons, panels and the play
// field alike. The same seed, span and screen always give the same events; the game's
// own random numbers are left alone.
class MonkeyInput {
public:
    // Frames between the end of one action and the start of the next.
    static constexpr int MIN_PAUSE_FRAMES = 10;
    static constexpr int MAX_PAUSE_FRAMES = 50;

    static std::vector<engine::InputScriptEvent> Generate(uint32_t seed, int64_t frames, int width, int height);
};
