/*
 * Tests loading, converting, streaming and playing sounds, using generated WAV files of silence.
 * One group opens the silent backend and moves time by hand through a variable the device reads as
 * its clock; the other opens SDL_mixer on a driver without output and asks the mixer what it
 * plays. A short clip is converted on a worker and handed over when the main-thread queue runs, so
 * tests wait for the worker first and run the queue second. Device and queue are shared by the
 * whole process, so the fixtures clear the queue before a test and close the device after it.
 */
#include "ConvertedClip.h"
#include "TempFolder.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMix.h"
#include "platform/audio/AudioVoice.h"

#include <SDL_mixer.h>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

using namespace engine;

namespace {
// A 16-bit mono PCM WAV file of silence.
std::string Wav(double seconds, int rate = 22050)
{
    // The product is cut to whole samples: 0.5 s at 22050 Hz gives 11025 samples, which at two
    // bytes each are 22050 data bytes.
    const auto samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = samples * 2;
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field, eight bytes in all, so the 44-byte
    // header counts as 36.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    out.append(dataBytes, '\0');
    return out;
}
} // namespace

// The device's clock reads `now` through a pointer to this object, so TearDown has to close the
// device before the fixture is destroyed.
class SilentAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainThreadQueue::Clear();
        // Open returns false for the silent backend and true for a mixer device, as MixerAudio
        // expects, so false is the wanted result here.
        ASSERT_FALSE(AudioDevice::Open({.silent = true, .clock = [this] { return now; }}));
        halfSecond = folder.Write("FX Player - Hit.wav", Wav(0.5));
    }
    void TearDown() override { AudioDevice::Close(); }

    double now = 100.0;
    TempFolder folder;
    std::filesystem::path halfSecond;
};

TEST_F(SilentAudio, ClipsLoadOncePerPathWithTheirLength)
{
    EXPECT_TRUE(AudioDevice::IsOpen());
    EXPECT_TRUE(AudioDevice::IsSilent());
    const auto clip = AudioClip::Load(halfSecond);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "FX Player - Hit");
    EXPECT_NEAR(clip->Duration(), 0.5, 0.002);
    EXPECT_EQ(AudioClip::Load(folder.Path() / "." / "FX Player - Hit.wav"), clip);
}

TEST_F(SilentAudio, ClipLengthIsKnownBeforeTheSoundIsConvertedOnFirstUse)
{
    for (int rate : {22050, 44100}) {
        SCOPED_TRACE(rate);
        const auto clip = AudioClip::Load(folder.Write("clip" + std::to_string(rate) + ".wav", Wav(0.75, rate)));
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->Duration(), 0.75, 0.002);
        // The length comes with loading, but the samples appear only once ConvertedChunk has run
        // the worker and the queue. A second call must keep the same chunk.
        EXPECT_EQ(clip->Chunk(), nullptr);
        Mix_Chunk* chunk = ConvertedChunk(*clip);
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(ConvertedChunk(*clip), chunk);
        EXPECT_NEAR(static_cast<double>(chunk->alen) / AudioDevice::BytesPerSecond(), clip->Duration(), 0.002);
    }
}

TEST_F(SilentAudio, UnreadableClipsAreWarningsNotFailures)
{
    LogCapture log;
    const auto garbage = folder.Write("noise.wav", "RIFF not really");
    EXPECT_EQ(AudioClip::Load(garbage), nullptr);
    EXPECT_EQ(AudioClip::Load(folder.Path() / "missing.ogg"), nullptr);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("Sound file " + garbage.string() + " cannot be decoded"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound file " + (folder.Path() / "missing.ogg").string() + " cannot be read"));

    // A header whose rate would make 2 MB of samples hundreds of gigabytes once converted:
    // as long as it says, it is streamed, never converted whole.
    const auto slow = folder.Write("slow.wav", Wav(1 << 20, 1));
    // 1 << 20 samples at 1 Hz last 1048576 seconds, about twelve days, though the file holds only
    // 2 MB. ConvertedChunk still finds no chunk after worker and queue have run.
    const auto clip = AudioClip::Load(slow);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsStreamed());
    EXPECT_EQ(ConvertedChunk(*clip), nullptr);

    AudioVoice voice(nullptr);
    voice.Play();
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(SilentAudio, VoicePlaysForTheClipsLengthOnTheGivenClock)
{
    AudioVoice voice(AudioClip::Load(halfSecond));
    EXPECT_FALSE(voice.IsPlaying());
    voice.Play();
    // The clip lasts 0.5 s, so it still plays at 0.49. The restart counts from zero again: 0.98 s
    // after the first start the voice is only 0.49 s in, and 0.02 s more ends it.
    now += 0.49;
    EXPECT_TRUE(voice.IsPlaying());
    voice.Play(); // restarts from the beginning
    now += 0.49;
    EXPECT_TRUE(voice.IsPlaying());
    now += 0.02;
    EXPECT_FALSE(voice.IsPlaying());

    voice.Play();
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
}

// Focus lost: what plays holds where it is, and so does what starts meanwhile, until
// focus comes back.
TEST_F(SilentAudio, PausedVoicesHoldTheirPlaceUntilResumed)
{
    AudioVoice early(AudioClip::Load(halfSecond)), late(AudioClip::Load(halfSecond));
    early.Play();
    // Paused time does not count: early has played 0.3 s, the ten paused seconds add nothing, and
    // 0.25 s more makes 0.55, past its end. late starts during the pause, so it is then only 0.25
    // s in and ends with the next 0.3.
    now += 0.3;
    AudioDevice::SetPaused(true);
    EXPECT_TRUE(AudioDevice::IsPaused());
    late.Play();
    now += 10.0;
    EXPECT_TRUE(early.IsPlaying());
    EXPECT_TRUE(late.IsPlaying());
    AudioDevice::SetPaused(false);
    now += 0.25;
    EXPECT_FALSE(early.IsPlaying());
    EXPECT_TRUE(late.IsPlaying());
    now += 0.3;
    EXPECT_FALSE(late.IsPlaying());
}

TEST_F(SilentAudio, LoopingVoicePlaysUntilStopped)
{
    AudioVoice voice(AudioClip::Load(halfSecond));
    voice.SetLoop(true);
    voice.Play();
    voice.SetLoop(false); // for the next start only
    // Sixty clip lengths pass; the running playback keeps the loop setting it was started with.
    now += 30.0;
    EXPECT_TRUE(voice.IsPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    voice.Play();
    now += 0.6;
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(SilentAudio, VolumeIsClampedAndChangingTheClipStops)
{
    AudioVoice voice(AudioClip::Load(halfSecond));
    voice.SetVolume(1.7f);
    EXPECT_EQ(voice.Volume(), 1.0f);
    voice.SetVolume(-0.2f);
    EXPECT_EQ(voice.Volume(), 0.0f);
    voice.Play();
    voice.SetClip(AudioClip::Load(halfSecond));
    EXPECT_FALSE(voice.IsPlaying());
}

// There is no fixture here, so the device must have been left closed by earlier tests, and this
// one must close what Load opened.
TEST(Audio, ClipLoadOpensTheSilentBackendWhenNothingIsOpen)
{
    TempFolder folder;
    ASSERT_FALSE(AudioDevice::IsOpen());
    EXPECT_NE(AudioClip::Load(folder.Write("a.wav", Wav(0.1))), nullptr);
    EXPECT_TRUE(AudioDevice::IsSilent());
    AudioDevice::Close();
}

TEST(Audio, DeviceThatCannotOpenFallsBackToSilence)
{
    TempFolder folder;
    // SDL takes its audio driver from this variable when audio starts, and an unknown name makes
    // that fail. The variable belongs to the whole process, so it is set to the dummy driver right
    // after Open.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(AudioDevice::Open({}));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("Audio device not opened, playing silently"));
    EXPECT_TRUE(AudioDevice::IsSilent());
    EXPECT_NE(AudioClip::Load(folder.Write("a.wav", Wav(0.1))), nullptr);
    AudioDevice::Close();
}

// SDL's output-less driver stands in for a sound card.
class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainThreadQueue::Clear();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(AudioDevice::Open({}));
    }
    void TearDown() override { AudioDevice::Close(); }

    TempFolder folder;
};

TEST_F(MixerAudio, VoiceNeverPlaysTwiceAtOnce)
{
    const auto clip = AudioClip::Load(folder.Write("long.wav", Wav(5.0)));
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(ConvertedChunk(*clip), nullptr);
    AudioVoice a(clip), b(clip);
    a.Play();
    // The second Play must replace the first. Mix_Playing(-1) counts the busy channels of the
    // whole mixer, so one voice may add only one.
    a.Play();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
    b.Play();
    EXPECT_EQ(Mix_Playing(-1), 2);
    a.SetVolume(0.5f);
    a.Stop();
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    AudioDevice::Close();
    EXPECT_FALSE(b.IsPlaying());
}

// The conversion runs on the worker and arrives between frames; a voice played meanwhile
// counts as playing and starts when it arrives.
TEST_F(MixerAudio, VoicePlayedBeforeItsClipIsConvertedStartsWhenItArrives)
{
    // The counter may already hold conversions from earlier tests, so the end of the test compares
    // against this value to show that none ran on this thread.
    const int before = AudioDecoder::ConversionsOn(std::this_thread::get_id());
    const auto clip = AudioClip::Load(folder.Write("theme.wav", Wav(5.0)));
    ASSERT_NE(clip, nullptr);
    AudioVoice voice(clip), stopped(clip);
    voice.SetLoop(true);
    voice.Play();
    // Stop must also withdraw a start that is still waiting, or this voice would take a second
    // channel when the samples arrive.
    stopped.Play();
    stopped.Stop();
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    AudioDecoder::WaitIdle();
    EXPECT_EQ(clip->Chunk(), nullptr) << "taken over only between frames";
    MainThreadQueue::RunDue(0.0);
    ASSERT_NE(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Chunk()->alen / AudioDevice::BytesPerSecond(), 5.0, 0.002);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_FALSE(stopped.IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(AudioDecoder::ConversionsOn(std::this_thread::get_id()), before);
    AudioDevice::Close();
}

// Neither a clip nor a voice that is gone before the conversion arrives is touched by it.
TEST_F(MixerAudio, ClipAndVoiceDestroyedWhileConvertingAreSafe)
{
    const auto path = folder.Write("theme.wav", Wav(5.0));
    {
        // The voice goes first, then the cache lets go of the clip, perhaps with the conversion
        // still running. The queue runs only after both, and nothing may stay pending in it.
        auto voice = std::make_unique<AudioVoice>(AudioClip::Load(path));
        voice->Play();
        voice.reset();
        AudioClip::ClearCache();
    }
    AudioDecoder::WaitIdle();
    MainThreadQueue::RunDue(0.0);
    EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
    {
        AudioVoice voice(AudioClip::Load(path));
        voice.Play();
        voice.SetClip(nullptr);
    }
    AudioClip::ClearCache();
    AudioDevice::Close();
    AudioDecoder::WaitIdle();
    MainThreadQueue::RunDue(0.0);
    EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
}

// A long sound plays from its file as it goes: nothing converted or held whole, started at
// once, in the voices' mix with their headroom, paused with them; one stream at a time.
TEST_F(MixerAudio, LongClipIsStreamedNotConverted)
{
    const auto clip = AudioClip::Load(folder.Write("_Theme Music A.wav", Wav(AudioClip::STREAM_AFTER_SECONDS + 2.0)));
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsStreamed());
    EXPECT_NEAR(clip->Duration(), AudioClip::STREAM_AFTER_SECONDS + 2.0, 0.002);
    EXPECT_FALSE(AudioClip::Load(folder.Write("short.wav", Wav(1.0)))->IsStreamed());
    // Prepare must start no conversion for a streamed clip.
    clip->Prepare();
    EXPECT_FALSE(clip->IsConverting());
    AudioVoice voice(clip), other(clip);
    voice.SetLoop(true);
    voice.SetVolume(0.8f);
    voice.Play();
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0) << "no mixer channel";
    // Passing -1 reads the music volume without changing it. The voice's volume is scaled by the
    // headroom and by SDL_mixer's maximum of 128, then rounded to the nearest step.
    EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(0.8f * AudioMix::HEADROOM * MIX_MAX_VOLUME));
    AudioDevice::SetPaused(true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    AudioDevice::SetPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    // SDL_mixer plays one music stream at a time, so the second voice takes it from the first,
    // whose later Stop must not end it.
    other.Play();
    EXPECT_FALSE(voice.IsPlaying()) << "taken over";
    EXPECT_TRUE(other.IsPlaying());
    voice.Stop();
    EXPECT_TRUE(other.IsPlaying()) << "a voice that lost the stream does not stop it";
    other.Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    AudioDecoder::WaitIdle();
    MainThreadQueue::RunDue(0.0);
    EXPECT_EQ(clip->Chunk(), nullptr) << "nothing converted";
}
