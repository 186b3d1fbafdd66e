#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// One pass of the mixer, summed in floating point: every voice is added with headroom,
// and a peak limiter on the sum keeps the output below full scale, so that many loud
// sounds at once never clip. The limiter acts at once on a peak and lets go over a short
// release, one gain for all the output's channels.
class AudioMix {
public:
    // On every voice: two clips at full scale sum to full scale.
    static constexpr float HEADROOM = 0.5f;
    // The limiter's ceiling, -1 dBFS.
    static constexpr float CEILING = 0.891f;
    static constexpr float RELEASE_SECONDS = 0.15f;

    AudioMix(int channels, int frequency);

    // Adds interleaved 16-bit samples of one voice, `offset` samples into this pass.
    void Add(const int16_t* samples, size_t count, size_t offset, float gain);
    // Adds what is already in `out` (`count` samples), limits the sum times `master` into
    // it, and begins the next pass.
    void Finish(int16_t* out, size_t count, float master);
    // The limiter's gain after the last pass: 1 while it does nothing.
    float Gain() const { return _gain; }

private:
    std::vector<float> _sum;
    int _channels;
    float _releasePerFrame;
    float _gain = 1.0f;
};

} // namespace engine
