/*
 * Sums voices into a float buffer and writes the limited result as 16-bit samples. Add calls for a
 * pass come first, at offsets the caller tracks; Finish then merges the output's existing content,
 * limits and clears the sum. The limiter's gain carries over between passes.
 */
#include "platform/audio/AudioMix.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float FULL_SCALE = 32768.0f;
}

AudioMix::AudioMix(int channels, int frequency)
    : _channels(std::max(channels, 1)),
      _releasePerFrame(1.0f - std::exp(-1.0f / (RELEASE_SECONDS * static_cast<float>(std::max(frequency, 1)))))
{
}

void AudioMix::Add(const int16_t* samples, size_t count, size_t offset, float gain)
{
    if (_sum.size() < offset + count) _sum.resize(offset + count, 0.0f);
    const float scale = gain / FULL_SCALE;
    for (size_t i = 0; i < count; ++i) _sum[offset + i] += static_cast<float>(samples[i]) * scale;
}

void AudioMix::Finish(int16_t* out, size_t count, float master)
{
    if (_sum.size() < count) _sum.resize(count, 0.0f);
    const size_t channels = static_cast<size_t>(_channels);
    for (size_t frame = 0; frame + channels <= count; frame += channels) {
        float peak = 0.0f;
        for (size_t c = 0; c < channels; ++c) {
            float& v = _sum[frame + c];
            v = (v + static_cast<float>(out[frame + c]) / FULL_SCALE) * master;
            peak = std::max(peak, std::abs(v));
        }
        // At gain 1, a peak of 1.5 wants 0.891 / 1.5 = 0.594, taken at once; a later quiet frame
        // wants 1, approached by a small fraction of the remaining gap per frame.
        const float wanted = peak * _gain > CEILING ? CEILING / peak : 1.0f;
        _gain = wanted < _gain ? wanted : std::min(wanted, _gain + (1.0f - _gain) * _releasePerFrame);
        for (size_t c = 0; c < channels; ++c)
            out[frame + c] = static_cast<int16_t>(std::lround(std::clamp(_sum[frame + c] * _gain, -1.0f, 1.0f) * 32767.0f));
    }
    std::fill(_sum.begin(), _sum.end(), 0.0f);
}

} // namespace engine
