/*
 * Plays one clip through the device, or merely times it against the device's clock when that is
 * silent. Play stops the previous playback, then starts at once or waits for the clip's
 * conversion; Stop clears all three states.
 */
#include "platform/audio/AudioVoice.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace engine {

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip)
{
    Stop();
    _clip = std::move(clip);
}

void AudioVoice::Play()
{
    Stop();
    if (!_clip) return;
    if (AudioDevice::IsSilent()) {
        _started = true;
        _startedLooping = _loop;
        _startTime = AudioDevice::Now();
        return;
    }
    _clip->Prepare();
    if (!_clip->IsConverting()) {
        Start(_loop);
        return;
    }
    // The clip gets this token as its guard, so Stop, also run by the destructor, keeps the
    // callback from touching a voice that has moved on or is gone.
    _waiting = std::make_shared<const bool>(true);
    _clip->WhenConverted(_waiting, [this, loop = _loop] {
        _waiting.reset();
        Start(loop);
    });
}

void AudioVoice::Prepare()
{
    if (_clip && !AudioDevice::IsSilent()) _clip->Prepare();
}

void AudioVoice::Start(bool loop)
{
    _playback = _clip->IsStreamed() ? AudioDevice::PlayStream(_clip->Music(), loop, _volume)
                                    : AudioDevice::Play(_clip->Chunk(), loop, _volume);
}

void AudioVoice::Stop()
{
    _started = false;
    _waiting.reset();
    AudioDevice::Stop(_playback);
    _playback = {};
}

bool AudioVoice::IsPlaying() const
{
    if (_waiting) return true;
    // Without a mixer channel to ask, a one-shot ends once the clip's duration has elapsed.
    if (_started) return _startedLooping || AudioDevice::Now() - _startTime < _clip->Duration();
    return AudioDevice::IsPlaying(_playback);
}

void AudioVoice::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice::SetVolume(_playback, _volume);
}

} // namespace engine
