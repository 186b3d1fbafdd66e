#pragma once
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

// What a monkey soak went through, gathered after every frame: the scenes and levels it
// reached, the panels it opened, whether it quit the game through the menu (which ends
// the soak, as it ends a player's session), the slowest frames of real time and the peak
// memory.
class MonkeySummary {
public:
    static constexpr size_t SLOWEST_KEPT = 5;

    // Call after each frame; `frame` counts from 0.
    void AfterFrame(engine::Runtime& runtime, int64_t frame);
    std::string Text() const;

private:
    void NotePanels(engine::Runtime& runtime);

    std::set<std::string> _scenes;
    std::set<std::string> _levels;
    std::set<std::string> _panels;
    int64_t _quitFrame = -1;
    int64_t _frames = 0;
    std::vector<std::pair<double, int64_t>> _slowest;
    std::chrono::steady_clock::time_point _last = std::chrono::steady_clock::now();
};
