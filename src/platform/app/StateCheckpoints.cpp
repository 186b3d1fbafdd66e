/*
 * After each frame, notes the world's fingerprint for a recording, compares it with a recorded
 * one, or both. A cursor walks the expected checkpoints, so frames must be passed in ascending
 * order. The first difference is latched: later calls return false without computing or logging
 * anything until Expect starts a new comparison.
 */
#include "platform/app/StateCheckpoints.h"

#include <cstdio>

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/input/InputRecorder.h"

namespace engine {

namespace {
std::string Hex(uint64_t value)
{
    // Sixteen digits and the terminating zero fit in 20 characters.
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}
} // namespace

void StateCheckpoints::Expect(std::vector<InputScriptCheckpoint> recorded)
{
    _expected = std::move(recorded);
    _next = 0;
    _parted = false;
}

bool StateCheckpoints::AfterFrame(const Runtime& runtime, int64_t frame)
{
    if (!_fingerprint || _parted) return !_parted;
    // With an interval of 60 this holds for frames 59, 119 and so on, counting from 0.
    const bool noted = _recorder && frame % INTERVAL_FRAMES == INTERVAL_FRAMES - 1;
    while (_next < _expected.size() && _expected[_next].frame < frame) ++_next;
    const bool compared = _next < _expected.size() && _expected[_next].frame == frame;
    if (!noted && !compared) return true;
    // Computed only on frames that need it, and once when the frame is both noted and compared.
    const uint64_t now = _fingerprint(runtime);
    if (noted) _recorder->Checkpoint(frame, now);
    if (!compared) return true;
    const uint64_t recorded = _expected[_next++].fingerprint;
    if (now != recorded) {
        _parted = true;
        Log::Error("The replay parts from its recording after frame " + std::to_string(frame) + ": state " + Hex(now) +
            ", recorded " + Hex(recorded));
        Application::ReportRunFailure();
        return false;
    }
    // Reached right after a match, so the message appears once, with the last checkpoint.
    if (_next == _expected.size())
        Log::Message("The replay matched all " + std::to_string(_expected.size()) + " states of its recording");
    return true;
}

} // namespace engine
