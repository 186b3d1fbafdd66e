#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/MonkeyHand.h"
#include "harness/MonkeyMap.h"
#include "harness/MonkeyStats.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vector2.h"

class CanvasUI_Script;
namespace engine {
class GameObject;
class InputSystem;
} // namespace engine

// A random player for soak runs: for a span of game time it taps the buttons it sees,
// drags, presses keys and gamepad buttons at a human rate, and in play steers towards
// the finish and fires, so that it gets through menus, level pages, pauses, levels,
// deaths, continues, bonuses and results. It never confirms quitting (that would end
// the session early). Its choices come from its own generator, seeded from the session's
// seed, so the game's random sequence is the same as without it and a recording of the
// session replays without the monkey. It lives on an object kept across scene loads and
// quits the game when the span is over; Summary() is the closing line.
class MonkeyScript final : public engine::Component {
public:
    // A frame longer than this in real time counts as a hang (sanitizer builds on a busy
    // machine take a few seconds to build the largest level).
    static constexpr double WATCHDOG_SECONDS = 60.0;
    // Resident memory is first sampled after this much game time, when the caches are warm.
    static constexpr double WARM_UP_SECONDS = 60.0;

    double seconds = 60.0;
    uint32_t seed = 0;

    // Puts a monkey into the runtime for the session.
    static MonkeyScript& Attach(engine::Runtime& runtime, int seconds, uint32_t seed);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::string Summary() const;

private:
    struct Target {
        engine::Vector2 point; // window pixels, top left
        int weight;
    };

    void Observe();
    void Act();
    void ActInPlay();
    void ActInMenus(bool quitAsked);
    void Finish();

    std::vector<Target> VisibleButtons() const;
    bool TapAButton();
    void TapAnywhere();
    void DragAnywhere();
    void SteerTowards(engine::Vector2 direction, int holdFrames);
    void Fire();
    void Back();
    engine::Vector2 ToWindow(engine::Vector2 screenPoint) const;
    std::optional<engine::Vector2> CentreOf(const engine::GameObject* object) const;
    // Towards the next award or the finish, in world units.
    std::optional<engine::Vector2> WayOn();
    bool IsPanelOpen() const;
    bool IsQuitAsked() const;

    std::unique_ptr<MonkeyHand> _hand;
    MonkeyMap _map;
    int _mapLevel = -1;
    bool _hasMap = false;
    MonkeyStats _stats;
    engine::InputSystem* _input = nullptr;
    CanvasUI_Script* _ui = nullptr;
    int64_t _frame = 0;
    int64_t _nextGesture = 0;
    double _startTime = 0.0;
    bool _finished = false;
    bool _memorySampled = false;
    std::map<std::string, bool> _panelShown;
    std::chrono::steady_clock::time_point _realStart;
    std::chrono::steady_clock::time_point _lastFrame;
    double _realSeconds = 0.0;
};
