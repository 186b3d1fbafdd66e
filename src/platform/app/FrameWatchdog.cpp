/*
 * Times each frame against a real-time limit from a second thread. The game thread brackets a
 * frame with FrameStarted and FrameEnded, which only note its state under the mutex. Watch wakes
 * about every LOOK_INTERVAL, reads that state and calls the hang handler.
 */
#include "platform/app/FrameWatchdog.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// How often the watcher looks; a hang is reported at most this much after the limit.
constexpr std::chrono::milliseconds LOOK_INTERVAL{100};
} // namespace

FrameWatchdog::FrameWatchdog(double limitSeconds, HangHandler onHang)
    : _limit(limitSeconds), _onHang(std::move(onHang))
{
    if (limitSeconds > 0.0) _thread = std::thread([this] { Watch(); });
}

FrameWatchdog::~FrameWatchdog()
{
    if (!_thread.joinable()) return;
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex so that it cannot fall between Watch's test and its wait, where the
        // wake-up would be lost.
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void FrameWatchdog::FrameStarted(int64_t frame)
{
    std::lock_guard lock(_mutex);
    _inFrame = true;
    _frame = frame;
    _frameStart = Clock::now();
}

void FrameWatchdog::FrameEnded()
{
    std::lock_guard lock(_mutex);
    _inFrame = false;
}

void FrameWatchdog::ReportAndExit(int64_t frame, double seconds)
{
    std::fprintf(stderr, "[error] Frame %lld has run for %.1f s of real time: the game hangs\n",
        static_cast<long long>(frame), seconds);
    // _Exit flushes no streams and runs no destructors.
    std::fflush(stderr);
    std::_Exit(EXIT_HUNG);
}

void FrameWatchdog::Watch()
{
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        _wake.wait_for(lock, LOOK_INTERVAL);
        if (_stopping || !_inFrame) continue;
        const std::chrono::duration<double> running = Clock::now() - _frameStart;
        if (running < _limit) continue;
        // Keeps a handler that returns from being called again for the same frame.
        _inFrame = false;
        const int64_t frame = _frame;
        // Released so that the game thread can still end its frame while the handler runs.
        lock.unlock();
        _onHang(frame, running.count());
        lock.lock();
    }
}

} // namespace engine
