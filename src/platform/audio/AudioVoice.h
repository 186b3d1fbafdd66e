#pragma once
#include "platform/audio/AudioDevice.h"

#include <memory>

namespace engine {

class AudioClip;

// One playback voice: plays its clip from the start, once or looping. Playing again
// restarts it; a voice never plays twice at once.
class AudioVoice {
public:
    AudioVoice() = default;
    explicit AudioVoice(std::shared_ptr<AudioClip> clip) : _clip(std::move(clip)) {}
    ~AudioVoice() { Stop(); }
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }

    // Starts converting the clip, so that a later Play need not wait for it.
    void Prepare();
    // A clip still converting starts from its beginning once it has arrived; until then
    // the voice counts as playing.
    void Play();
    void Stop();
    bool IsPlaying() const;

    // 0..1; values outside are clamped. Applies at once, also while playing.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }

private:
    void Start(bool loop);

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    // The silent backend's record of the current playback.
    bool _started = false;
    bool _startedLooping = false;
    double _startTime = 0.0;
    AudioDevice::Playback _playback;
    // Set while Play waits for the clip's conversion; dropping it cancels the start.
    std::shared_ptr<const bool> _waiting;
};

} // namespace engine
