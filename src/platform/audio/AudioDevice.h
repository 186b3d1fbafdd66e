#pragma once
#include "platform/audio/AudioDecoder.h"

#include <cstdint>
#include <functional>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct AudioSettings {
    // Play nothing (headless runs, tests).
    bool silent = false;
    // Real seconds; voices of the silent backend time their clips with it, so a virtual
    // clock keeps headless runs exact. Empty: a steady clock.
    std::function<double()> clock;
};

// The mixer. When no sound can be played (no device, or silence asked for) it runs the
// silent backend: clips still load and voices still report playing for a clip's length.
// Voices are summed with headroom under a limiter (AudioMix), so the output never clips.
class AudioDevice {
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int INITIAL_CHANNELS = 32;
    static constexpr int MAX_CHANNELS = 256;

    // Never fails the game: a device that cannot be opened is logged as a warning and
    // the silent backend takes over. Returns whether sound is audible.
    static bool Open(const AudioSettings& settings);
    static void Close();
    static bool IsOpen();
    static bool IsSilent();
    // Silences every voice, playing or to come, without stopping any (an advertisement
    // covers the game).
    static void SetMuted(bool muted);
    static bool IsMuted();
    // Holds every voice where it is, and voices started meanwhile, until resumed (the
    // window lost focus or was minimised). The silent backend's clock stands still too.
    static void SetPaused(bool paused);
    static bool IsPaused();
    static double Now();

    // One playback on a mixer channel (or the stream), told apart from later uses of it.
    struct Playback {
        int channel = -1;
        uint64_t serial = 0;
        bool stream = false;
    };
    static Playback Play(Mix_Chunk* chunk, bool loop, float volume);
    // Plays a sound read from its file as it goes (AudioClip::IsStreamed), into the same
    // mix as the voices. One stream plays at a time: a new one takes over.
    static Playback PlayStream(Mix_Music* music, bool loop, float volume);
    static bool IsPlaying(const Playback& playback);
    static void Stop(const Playback& playback);
    static void SetVolume(const Playback& playback, float volume);
    // Bytes per second of decoded sound in the mixer's format.
    static double BytesPerSecond();
    static AudioDecoder::Format OutputFormat();
};

} // namespace engine
