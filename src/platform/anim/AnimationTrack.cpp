/*
 * Samples a track's sorted keys at a given time.
 */
#include "platform/anim/AnimationTrack.h"

#include <algorithm>

namespace engine {

size_t AnimationTrack::StepIndex(float time) const
{
    // With times 0, 1, 2 and time 1, the search stops at 2, giving index 1.
    auto after = std::upper_bound(times.begin(), times.end(), time);
    return after == times.begin() ? 0 : static_cast<size_t>(after - times.begin()) - 1;
}

std::array<float, 4> AnimationTrack::Sample(float time) const
{
    size_t i = StepIndex(time);
    if (i + 1 >= times.size() || time <= times[i]) return values[i];
    float span = times[i + 1] - times[i];
    // Between times 1 and 3 with values 10 and 20, time 1.5 gives t 0.25 and 12.5.
    float t = span > 0.0f ? (time - times[i]) / span : 1.0f;
    std::array<float, 4> out;
    for (size_t c = 0; c < out.size(); ++c) out[c] = values[i][c] + (values[i + 1][c] - values[i][c]) * t;
    return out;
}

} // namespace engine
