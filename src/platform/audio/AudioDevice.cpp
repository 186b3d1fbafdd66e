#include "platform/audio/AudioDevice.h"

#include "platform/app/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMix.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {
struct DeviceState {
    bool open = false;
    bool silent = true;
    std::atomic<bool> muted = false;
    bool paused = false;
    // The silent backend's clock stands still while paused.
    double pausedAt = 0.0;
    double pausedSeconds = 0.0;
    std::function<double()> clock;
    // Our own mix of the voices, in the 16-bit format the mixer was opened with; the
    // mixer's own sum of the channels would clip.
    std::unique_ptr<AudioMix> mix;
    std::array<std::atomic<float>, AudioDevice::MAX_CHANNELS> gains{};
    // Audio thread only: how far into the current pass each channel has been added.
    std::array<size_t, AudioDevice::MAX_CHANNELS> cursors{};
    int frequency = AudioDevice::FREQUENCY;
    int channels = 2;
    int bytesPerSample = 2;
    uint16_t format = AUDIO_S16SYS;
    uint64_t nextSerial = 1;
    std::vector<uint64_t> channelSerials;
    uint64_t streamSerial = 0;
    float streamVolume = 1.0f;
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

float Clamped(float volume) { return volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume); }

int VolumeLevel(float volume) { return static_cast<int>(std::lround(Clamped(volume) * MIX_MAX_VOLUME)); }

// The stream is mixed before the voices and comes into our mix as what is already in the
// output, so it gets the voices' headroom here; without our mix, the master volume (which
// SDL_mixer leaves the stream out of) is applied here too.
void ApplyStreamVolume(const DeviceState& s)
{
    const float volume = s.mix ? s.streamVolume * AudioMix::HEADROOM : (s.muted ? 0.0f : s.streamVolume);
    Mix_VolumeMusic(VolumeLevel(volume));
}

// On the audio thread, for each piece of a channel's sound: taken into our mix, and
// silenced for the mixer's own.
void AddVoice(int channel, void* stream, int length, void*)
{
    DeviceState& s = State();
    if (!s.mix || channel < 0 || channel >= AudioDevice::MAX_CHANNELS) return;
    const size_t count = static_cast<size_t>(length) / sizeof(int16_t);
    size_t& cursor = s.cursors[static_cast<size_t>(channel)];
    s.mix->Add(static_cast<const int16_t*>(stream), count, cursor, s.gains[static_cast<size_t>(channel)] * AudioMix::HEADROOM);
    cursor += count;
    std::memset(stream, 0, static_cast<size_t>(length));
}

// On the audio thread, after every channel of the pass.
void FinishMix(int, void* stream, int length, void*)
{
    DeviceState& s = State();
    if (!s.mix) return;
    s.mix->Finish(static_cast<int16_t*>(stream), static_cast<size_t>(length) / sizeof(int16_t), s.muted ? 0.0f : 1.0f);
    s.cursors.fill(0);
}

// A channel that plays nothing, or -1.
int FreeChannel(const DeviceState& s)
{
    for (size_t channel = 0; channel < s.channelSerials.size(); ++channel)
        if (Mix_Playing(static_cast<int>(channel)) == 0) return static_cast<int>(channel);
    return -1;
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
    Mix_QuerySpec(&s.frequency, &format, &s.channels);
    s.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    s.format = format;
    s.channelSerials.assign(static_cast<size_t>(Mix_AllocateChannels(INITIAL_CHANNELS)), 0);
    if (!s.silent && format == AUDIO_S16SYS) {
        s.mix = std::make_unique<AudioMix>(s.channels, s.frequency);
        Mix_RegisterEffect(MIX_CHANNEL_POST, FinishMix, nullptr, nullptr);
    }
    return !s.silent;
}

void AudioDevice::Close()
{
    DeviceState& s = State();
    if (!s.open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    AudioClip::ClearCache();
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    Mix_CloseAudio();
    s.mix.reset();
    s.paused = false;
    s.pausedSeconds = 0.0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
    s.silent = true;
    s.channelSerials.clear();
    s.streamSerial = 0;
}

bool AudioDevice::IsOpen() { return State().open; }
bool AudioDevice::IsSilent() { return State().silent; }

void AudioDevice::SetMuted(bool muted)
{
    DeviceState& s = State();
    s.muted = muted;
    if (!s.silent) {
        Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
        ApplyStreamVolume(s);
    }
}

bool AudioDevice::IsMuted() { return State().muted; }

void AudioDevice::SetPaused(bool paused)
{
    DeviceState& s = State();
    if (s.paused == paused) return;
    s.paused = paused;
    const double now = s.clock ? s.clock() : SteadySeconds();
    if (paused) s.pausedAt = now;
    else s.pausedSeconds += now - s.pausedAt;
    if (s.open && !s.silent) {
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }
}

bool AudioDevice::IsPaused() { return State().paused; }

double AudioDevice::Now()
{
    DeviceState& s = State();
    const double now = s.paused ? s.pausedAt : (s.clock ? s.clock() : SteadySeconds());
    return now - s.pausedSeconds;
}

double AudioDevice::BytesPerSecond()
{
    const DeviceState& s = State();
    return static_cast<double>(s.frequency) * s.channels * s.bytesPerSample;
}

AudioDecoder::Format AudioDevice::OutputFormat()
{
    const DeviceState& s = State();
    return {s.frequency, s.format, s.channels};
}

AudioDevice::Playback AudioDevice::Play(Mix_Chunk* chunk, bool loop, float volume)
{
    DeviceState& s = State();
    if (!s.open || s.silent || !chunk) return {};
    int channel = FreeChannel(s);
    // Every channel busy: grow the mixer rather than drop the sound.
    if (channel < 0 && s.channelSerials.size() < static_cast<size_t>(MAX_CHANNELS)) {
        const int grown = Mix_AllocateChannels(static_cast<int>(s.channelSerials.size()) * 2);
        s.channelSerials.resize(static_cast<size_t>(grown), 0);
        channel = FreeChannel(s);
    }
    if (channel < 0) return {};
    // The channel is idle, so the audio thread cannot take it up before its effect is in
    // place (a channel's effects end with each playback).
    if (s.mix) {
        s.gains[static_cast<size_t>(channel)] = Clamped(volume);
        Mix_Volume(channel, 0);
        Mix_RegisterEffect(channel, AddVoice, nullptr, nullptr);
    } else {
        Mix_Volume(channel, VolumeLevel(volume));
    }
    channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (channel < 0) return {};
    if (s.paused) Mix_Pause(channel);
    const Playback playback{channel, s.nextSerial++};
    s.channelSerials[static_cast<size_t>(channel)] = playback.serial;
    return playback;
}

AudioDevice::Playback AudioDevice::PlayStream(Mix_Music* music, bool loop, float volume)
{
    DeviceState& s = State();
    if (!s.open || s.silent || !music) return {};
    s.streamVolume = Clamped(volume);
    ApplyStreamVolume(s);
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) return {};
    if (s.paused) Mix_PauseMusic();
    s.streamSerial = s.nextSerial++;
    return {-1, s.streamSerial, true};
}

bool AudioDevice::IsPlaying(const Playback& playback)
{
    const DeviceState& s = State();
    if (playback.stream) return s.open && playback.serial == s.streamSerial && Mix_PlayingMusic() != 0;
    if (!s.open || playback.channel < 0 || static_cast<size_t>(playback.channel) >= s.channelSerials.size())
        return false;
    return s.channelSerials[static_cast<size_t>(playback.channel)] == playback.serial &&
        Mix_Playing(playback.channel) != 0;
}

void AudioDevice::Stop(const Playback& playback)
{
    if (!IsPlaying(playback)) return;
    if (playback.stream) Mix_HaltMusic();
    else Mix_HaltChannel(playback.channel);
}

void AudioDevice::SetVolume(const Playback& playback, float volume)
{
    if (!IsPlaying(playback)) return;
    if (playback.stream) {
        State().streamVolume = Clamped(volume);
        ApplyStreamVolume(State());
    } else if (State().mix) State().gains[static_cast<size_t>(playback.channel)] = Clamped(volume);
    else Mix_Volume(playback.channel, VolumeLevel(volume));
}

} // namespace engine
