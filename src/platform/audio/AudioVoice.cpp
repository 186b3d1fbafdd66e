/*
 * Plays a clip on a mixer channel or, when the device is silent, notes the start time and compares
 * the time elapsed with the clip's length.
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
        // A copy, so that a later SetLoop does not alter the playback already running.
        _startedLooping = _loop;
        _startTime = AudioDevice::Now();
    } else {
        _playback = AudioDevice::Play(_clip->Chunk(), _loop, _volume);
    }
}

void AudioVoice::Stop()
{
    _started = false;
    AudioDevice::Stop(_playback);
    _playback = {};
}

bool AudioVoice::IsPlaying() const
{
    if (_started) return _startedLooping || AudioDevice::Now() - _startTime < _clip->Duration();
    return AudioDevice::IsPlaying(_playback);
}

void AudioVoice::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice::SetVolume(_playback, _volume);
}

} // namespace engine
