#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// Watches the frames from a thread of its own: a frame still running after the limit in
// real time is reported to the hang handler (by default: a line on standard error and
// the end of the process with EXIT_HUNG, since the hung frame will not return).
class FrameWatchdog {
public:
    static constexpr int EXIT_HUNG = 3;
    using HangHandler = std::function<void(int64_t frame, double seconds)>;

    // Watches nothing when limitSeconds is not above 0.
    explicit FrameWatchdog(double limitSeconds, HangHandler onHang = ReportAndExit);
    ~FrameWatchdog();
    FrameWatchdog(const FrameWatchdog&) = delete;
    FrameWatchdog& operator=(const FrameWatchdog&) = delete;

    void FrameStarted(int64_t frame);
    void FrameEnded();

    static void ReportAndExit(int64_t frame, double seconds);

private:
    using Clock = std::chrono::steady_clock;

    void Watch();

    const std::chrono::duration<double> _limit;
    const HangHandler _onHang;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    bool _inFrame = false;
    int64_t _frame = 0;
    Clock::time_point _frameStart;
    std::thread _thread;
};

} // namespace engine
