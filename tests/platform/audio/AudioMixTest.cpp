#include "ConvertedClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMix.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The shipped clips in the mixer's format, as the device would mix them.
class AudioMixTest : public ::testing::Test {
protected:
    static constexpr size_t PASS_SAMPLES = 2048; // 1024 stereo frames, the device's buffer

    void SetUp() override
    {
        MainThreadQueue::Clear();
        AudioDevice::Open({.silent = true, .clock = {}});
        Uint16 format = 0;
        ASSERT_TRUE(Mix_QuerySpec(&frequency, &format, &channels));
        ASSERT_EQ(format, AUDIO_S16SYS);
    }
    void TearDown() override { AudioDevice::Close(); }

    struct Voice {
        const int16_t* samples;
        size_t count;
    };
    Voice Load(const std::string& path)
    {
        const std::string file = std::string(TANKRAID_CONTENT_DIR) + "/Sounds/" + path + ".wav";
        auto clip = AudioClip::Load(file);
        EXPECT_NE(clip, nullptr) << path;
        if (clip && clip->IsStreamed()) {
            // The music is streamed into the same mix, at the voices' headroom: its samples
            // converted to the device's format stand for it.
            auto& samples = streamed.emplace_back();
            AudioDecoder::Convert(file, AudioDevice::OutputFormat(), [&samples](std::vector<uint8_t> s) { samples = std::move(s); });
            AudioDecoder::WaitIdle();
            EXPECT_FALSE(samples.empty()) << path;
            return {reinterpret_cast<const int16_t*>(samples.data()), samples.size() / sizeof(int16_t)};
        }
        EXPECT_TRUE(clip && ConvertedChunk(*clip)) << path;
        clips.push_back(clip);
        if (!clip || !clip->Chunk()) return {nullptr, 0};
        return {reinterpret_cast<const int16_t*>(clip->Chunk()->abuf), clip->Chunk()->alen / sizeof(int16_t)};
    }
    // Every voice from its start, pass by pass; the peak of the output and how many
    // samples reached full scale.
    struct Result {
        int peak = 0;
        int atFullScale = 0;
        float naivePeak = 0.0f; // of the same sum with headroom and no limiter, 1 = full scale
        std::vector<int16_t> output;
    };
    Result Mix(const std::vector<Voice>& voices)
    {
        AudioMix mix(channels, frequency);
        size_t length = 0;
        for (const Voice& v : voices) length = std::max(length, v.count);
        Result r;
        std::vector<int16_t> pass(PASS_SAMPLES);
        for (size_t start = 0; start < length; start += PASS_SAMPLES) {
            std::fill(pass.begin(), pass.end(), 0);
            std::vector<float> naive(PASS_SAMPLES, 0.0f);
            for (const Voice& v : voices) {
                if (start >= v.count) continue;
                const size_t n = std::min(PASS_SAMPLES, v.count - start);
                mix.Add(v.samples + start, n, 0, 1.0f * AudioMix::HEADROOM);
                for (size_t i = 0; i < n; ++i) naive[i] += v.samples[start + i] * AudioMix::HEADROOM / 32768.0f;
            }
            mix.Finish(pass.data(), PASS_SAMPLES, 1.0f);
            for (size_t i = 0; i < PASS_SAMPLES; ++i) {
                r.peak = std::max(r.peak, std::abs(int(pass[i])));
                r.atFullScale += pass[i] >= 32767 || pass[i] <= -32767;
                r.naivePeak = std::max(r.naivePeak, std::abs(naive[i]));
            }
            r.output.insert(r.output.end(), pass.begin(), pass.end());
        }
        return r;
    }

    int frequency = 0;
    int channels = 0;
    std::vector<std::shared_ptr<AudioClip>> clips;
    std::deque<std::vector<uint8_t>> streamed;
};

// Every weapon's shot and reload, every explosion, a hit, the engine and the music, all
// starting in the same instant: the sum would go far past full scale, the output stays
// below it.
TEST_F(AudioMixTest, TheLoudestMomentNeverReachesFullScale)
{
    std::vector<Voice> voices;
    for (int n = 1; n <= 3; ++n) voices.push_back(Load("Effects/FX Bullet - Fire - " + std::to_string(n)));
    for (const char* w : {"A", "B", "C", "D"}) voices.push_back(Load(std::string("Effects/FX Weapon ") + w + " - Reloading"));
    for (int n = 1; n <= 4; ++n) voices.push_back(Load("Effects/FX Explossion - Explode - " + std::to_string(n)));
    voices.push_back(Load("Effects/FX Player - Hit"));
    voices.push_back(Load("Effects/FX UI - Game - Tank Engine"));
    voices.push_back(Load("Music/_Theme Music A"));
    const Result r = Mix(voices);
    EXPECT_GT(r.naivePeak, 1.2f) << "the case is not loud enough to show anything";
    EXPECT_LT(r.peak, 32767);
    EXPECT_LE(r.peak, static_cast<int>(std::lround(AudioMix::CEILING * 32767.0f)) + 1);
    EXPECT_EQ(r.atFullScale, 0);
}

// A single shot, the loudest one-shot class, passes with its headroom only: the limiter
// does not touch it, nor is it left pressing after a loud moment is over.
TEST_F(AudioMixTest, ASingleSoundPassesUntouchedAndTheLimiterLetsGoAfterAPeak)
{
    const Voice shot = Load("Effects/FX Bullet - Fire - 1");
    const Result alone = Mix({shot});
    ASSERT_EQ(alone.output.size() >= shot.count, true);
    int worst = 0;
    for (size_t i = 0; i < shot.count; ++i)
        worst = std::max(worst, std::abs(alone.output[i] - int(std::lround(shot.samples[i] * AudioMix::HEADROOM))));
    EXPECT_LE(worst, 1);

    AudioMix mix(channels, frequency);
    std::vector<int16_t> loud(PASS_SAMPLES, 32767), quiet(PASS_SAMPLES, 0);
    for (int i = 0; i < 4; ++i) mix.Add(loud.data(), loud.size(), 0, 1.0f);
    mix.Finish(quiet.data(), quiet.size(), 1.0f);
    EXPECT_LT(mix.Gain(), 0.3f);
    // Half a second of silence later the gain is back.
    for (int pass = 0; pass < frequency / 2 / int(PASS_SAMPLES / 2); ++pass) {
        std::fill(quiet.begin(), quiet.end(), 0);
        mix.Finish(quiet.data(), quiet.size(), 1.0f);
    }
    EXPECT_GT(mix.Gain(), 0.95f);
}

// The same through the device: the loudest voices played on the mixer (with no output,
// through SDL's dummy driver), the mixed stream taken after our limiter.
TEST(AudioDeviceMix, PlayedAtOnceTheLoudestVoicesLeaveTheMixerBelowFullScale)
{
    MainThreadQueue::Clear();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioDevice::Open({}));
    static std::mutex lock;
    static std::vector<int16_t> heard;
    {
        std::lock_guard<std::mutex> hold(lock);
        heard.clear();
    }
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int n = 1; n <= 4; ++n)
        clips.push_back(AudioClip::Load(std::string(TANKRAID_CONTENT_DIR) + "/Sounds/Effects/FX Explossion - Explode - " +
                                        std::to_string(n) + ".wav"));
    for (int n = 1; n <= 3; ++n)
        clips.push_back(AudioClip::Load(std::string(TANKRAID_CONTENT_DIR) + "/Sounds/Effects/FX Bullet - Fire - " +
                                        std::to_string(n) + ".wav"));
    for (const auto& clip : clips) ASSERT_TRUE(clip && ConvertedChunk(*clip));
    // Registered after the device's own, so it sees what would go out.
    Mix_RegisterEffect(MIX_CHANNEL_POST, [](int, void* stream, int length, void*) {
        std::lock_guard<std::mutex> hold(lock);
        const auto* s = static_cast<const int16_t*>(stream);
        heard.insert(heard.end(), s, s + length / 2);
    }, nullptr, nullptr);
    {
        std::lock_guard<std::mutex> hold(lock);
        heard.clear();
    }
    for (const auto& clip : clips) AudioDevice::Play(clip->Chunk(), false, 1.0f);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    size_t taken = 0;
    while (std::chrono::steady_clock::now() < until) {
        {
            std::lock_guard<std::mutex> hold(lock);
            taken = heard.size();
        }
        if (taken >= 44100) break; // half a second of stereo
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    AudioDevice::Close();
    std::lock_guard<std::mutex> hold(lock);
    ASSERT_GE(heard.size(), 44100u) << "the dummy device mixed too little";
    int peak = 0;
    for (int16_t v : heard) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 8000) << "the voices were not mixed at all";
    EXPECT_LT(peak, 32767);
}

} // namespace
