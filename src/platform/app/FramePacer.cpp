#include "platform/app/FramePacer.h"

#include <algorithm>

namespace engine {

void FramePacer::SetRefreshRate(int hertz, bool vsync)
{
    const double rate = hertz > 0 ? hertz : DEFAULT_REFRESH_RATE;
    _frameSeconds = 1.0 / (vsync ? rate * VSYNC_HEADROOM : rate);
}

FramePacer::Action FramePacer::Decide(double now, const WindowState& state)
{
    if (state.focused || !state.paused || !state.visible) _pausedOutOfFocusSince.reset();
    else if (!_pausedOutOfFocusSince) _pausedOutOfFocusSince = now;
    const bool settled = _pausedOutOfFocusSince && now - *_pausedOutOfFocusSince >= SETTLE_SECONDS;
    return state.visible && !settled ? Action::RunFrame : Action::Idle;
}

double FramePacer::SecondsToNextFrame(double now)
{
    // A late frame starts the next at once but does not make the ones after it hurry.
    _nextFrame = _nextFrame ? std::max(*_nextFrame + _frameSeconds, now) : now + _frameSeconds;
    return *_nextFrame - now;
}

} // namespace engine
