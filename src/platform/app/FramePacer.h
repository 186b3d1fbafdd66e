#pragma once
#include <optional>

namespace engine {

// Paces a window's frames: no faster than the display refreshes, the time between frames
// slept away, and no frames at all while nobody can see them change: the window hidden
// or minimised, or out of focus with the game paused once the pause has had time to show.
// Times are seconds of a steady clock.
class FramePacer {
public:
    static constexpr int DEFAULT_REFRESH_RATE = 60;
    // With vsync the display paces the frames; the cap only catches a vsync that does
    // not wait, so it leaves the display this much room.
    static constexpr double VSYNC_HEADROOM = 1.1;
    // A paused window out of focus still runs this long: its pause panel slides in.
    static constexpr double SETTLE_SECONDS = 1.0;

    struct WindowState {
        bool visible = true;
        bool focused = true;
        bool paused = false;
    };
    enum class Action {
        RunFrame,
        // Run nothing: wait for the window's events, at most IDLE_WAIT_SECONDS.
        Idle,
    };
    static constexpr double IDLE_WAIT_SECONDS = 0.1;

    // The display's refresh rate in Hz; 0 or less when unknown.
    void SetRefreshRate(int hertz, bool vsync);
    double GetFrameSeconds() const { return _frameSeconds; }

    Action Decide(double now, const WindowState& state);
    // After a frame that ended at `now`: how long to sleep before the next one starts.
    double SecondsToNextFrame(double now);

private:
    double _frameSeconds = 1.0 / DEFAULT_REFRESH_RATE;
    std::optional<double> _nextFrame;
    std::optional<double> _pausedOutOfFocusSince;
};

} // namespace engine
