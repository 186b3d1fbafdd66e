/*
 * Runs SDL_mixer behind one shared DeviceState, on a real device or on SDL's dummy driver. Open
 * picks the backend and reads back the format from which BytesPerSecond is computed. Play returns
 * a channel together with a serial number, and the calls that take a Playback act only while that
 * serial is still the channel's latest. On the silent backend Play starts nothing, and callers can
 * time their clips with Now.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/app/Log.h"
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <chrono>
#include <cmath>
#include <vector>

namespace engine {

namespace {
struct DeviceState {
    bool open = false;
    bool silent = true;
    bool muted = false;
    std::function<double()> clock;
    int frequency = AudioDevice::FREQUENCY;
    int channels = 2;
    int bytesPerSample = 2;
    uint64_t nextSerial = 1;
    // Holds the latest serial for each mixer channel, so its size must follow the mixer's channel
    // count. Zero means not used yet, which is why nextSerial starts at 1.
    std::vector<uint64_t> channelSerials;
};
DeviceState& State()
{
    static DeviceState state;
    return state;
}

double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool OpenMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(AudioDevice::FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        // SDL counts subsystem initialisations, so a failed open has to give back the one made
        // above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The silent backend still decodes clips, through SDL's output-less driver.
bool OpenSilentMixer()
{
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = OpenMixer();
    // The override lasts only for this open; otherwise a later request for a real device would get
    // the dummy driver too.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

int VolumeLevel(float volume)
{
    const float clamped = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    // With MIX_MAX_VOLUME at 128, a volume of 0.5 gives 64.
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}
} // namespace

bool AudioDevice::Open(const AudioSettings& settings)
{
    Close();
    DeviceState& s = State();
    s.clock = settings.clock ? settings.clock : SteadySeconds;
    s.silent = true;
    if (!settings.silent) {
        if (OpenMixer()) s.silent = false;
        else Log::Warning(std::string("Audio device not opened, playing silently: ") + SDL_GetError());
    }
    s.open = !s.silent || OpenSilentMixer();
    if (!s.open) {
        Log::Warning(std::string("Audio decoding unavailable, sounds will not load: ") + SDL_GetError());
        return false;
    }
    Uint16 format = AUDIO_S16SYS;
    // The device may not grant the requested format, so the actual one is read back. 44100 Hz, 2
    // channels and 2 bytes per sample make 176400 bytes per second.
    Mix_QuerySpec(&s.frequency, &format, &s.channels);
    s.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    s.channelSerials.assign(static_cast<size_t>(Mix_AllocateChannels(INITIAL_CHANNELS)), 0);
    return !s.silent;
}

void AudioDevice::Close()
{
    DeviceState& s = State();
    if (!s.open) return;
    // Playback stops first, then the cache lets go of its clips while the mixer is still open, and
    // only then does the mixer close.
    Mix_HaltChannel(-1);
    AudioClip::ClearCache();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
    s.silent = true;
    s.channelSerials.clear();
}

bool AudioDevice::IsOpen() { return State().open; }
bool AudioDevice::IsSilent() { return State().silent; }

void AudioDevice::SetMuted(bool muted)
{
    DeviceState& s = State();
    s.muted = muted;
    if (!s.silent) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

bool AudioDevice::IsMuted() { return State().muted; }

double AudioDevice::Now()
{
    DeviceState& s = State();
    return s.clock ? s.clock() : SteadySeconds();
}

double AudioDevice::BytesPerSecond()
{
    const DeviceState& s = State();
    return static_cast<double>(s.frequency) * s.channels * s.bytesPerSample;
}

AudioDevice::Playback AudioDevice::Play(Mix_Chunk* chunk, bool loop, float volume)
{
    DeviceState& s = State();
    if (!s.open || s.silent || !chunk) return {};
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Every channel busy: grow the mixer rather than drop the sound.
    if (channel < 0 && s.channelSerials.size() < static_cast<size_t>(MAX_CHANNELS)) {
        // Doubling from 32 goes through 64 and 128 to exactly MAX_CHANNELS, 256.
        const int grown = Mix_AllocateChannels(static_cast<int>(s.channelSerials.size()) * 2);
        s.channelSerials.resize(static_cast<size_t>(grown), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) return {};
    Mix_Volume(channel, VolumeLevel(volume));
    const Playback playback{channel, s.nextSerial++};
    s.channelSerials[static_cast<size_t>(channel)] = playback.serial;
    return playback;
}

bool AudioDevice::IsPlaying(const Playback& playback)
{
    const DeviceState& s = State();
    if (!s.open || playback.channel < 0 || static_cast<size_t>(playback.channel) >= s.channelSerials.size())
        return false;
    // If a handle holds channel 3 with serial 7 and the channel was since reused with serial 9,
    // the comparison fails and the old handle cannot stop or change the new sound.
    return s.channelSerials[static_cast<size_t>(playback.channel)] == playback.serial &&
        Mix_Playing(playback.channel) != 0;
}

void AudioDevice::Stop(const Playback& playback)
{
    if (IsPlaying(playback)) Mix_HaltChannel(playback.channel);
}

void AudioDevice::SetVolume(const Playback& playback, float volume)
{
    if (IsPlaying(playback)) Mix_Volume(playback.channel, VolumeLevel(volume));
}

} // namespace engine
