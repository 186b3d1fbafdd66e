/*
 * Plays sounds through the audio manager on a silent device and checks which source is playing, at
 * what volume and when. The device takes its clock from the engine's time, so stepping frames
 * moves playback on. AudioManagerTest starts with an empty manager, and AudioRecordsTest replaces
 * it with one that has two equal effect records and a music theme. A static field holds the
 * current manager, so it is cleared whenever the fixtures drop the one in use.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioDevice.h"
#include "services/AudioManagerScript.h"

using engine::LogLevel;

namespace {

// Records that play real clips of the game's content on the silent backend.
class AudioManagerTest : public SceneFixture {
protected:
    AudioManagerTest()
    {
        engine::AudioDevice::Open({true, [] { return engine::Time::RealtimeSinceStartup(); }});
        manager = runtime->CreateGameObject("Audio")->AddComponent<AudioManagerScript>();
    }
    ~AudioManagerTest() override
    {
        // The scene goes first, while the device is still open; left to the base class it would go
        // after Close. The static field outlives both and must not carry over into the next test.
        runtime.reset();
        AudioManagerScript::currentInstance = nullptr;
        engine::AudioDevice::Close();
    }
    static SoundScript Record(const std::string& clip, bool theme = false)
    {
        SoundScript s;
        s.clip.path = clip;
        s.isThemeType = theme;
        return s;
    }
    AudioManagerScript* MakeManager(std::vector<SoundScript> records)
    {
        engine::GameObject* o = runtime->CreateGameObject("Audio Manager");
        // The object stays off until its records are in place, so the manager wakes up with the
        // array already filled.
        o->SetActive(false);
        auto* m = o->AddComponent<AudioManagerScript>();
        m->soundsArray = std::move(records);
        o->SetActive(true);
        return m;
    }
    AudioManagerScript* manager;
};

TEST_F(AudioManagerTest, SecondManagerDestroysItself)
{
    // The reference turns false once its object is destroyed, which a plain pointer could not
    // show.
    engine::Ref<engine::GameObject> second(&MakeManager({})->GetGameObject());
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioManagerScript::currentInstance.Get(), manager);
}

class AudioRecordsTest : public AudioManagerTest {
protected:
    AudioRecordsTest()
    {
        // The empty manager has to be gone and the static field cleared before the next one is
        // made. Otherwise the new one would count as a second manager and destroy itself.
        runtime->Destroy(&manager->GetGameObject());
        Frames(1);
        AudioManagerScript::currentInstance = nullptr;
        // Sounds are played by the last part of the clip path, so the first two records share one
        // name. Indices 0 and 1 are effects, index 2 is the theme.
        manager = MakeManager({Record("Sounds/Effects/FX Player - Hit"), Record("Sounds/Effects/FX Player - Hit"),
                               Record("Sounds/Music/_Theme Music A", true)});
    }
};

TEST_F(AudioRecordsTest, OverlapRuleAndFirstRecordWins)
{
    manager->PlaySound("FX Player - Hit");
    EXPECT_TRUE(manager->soundsArray[0].source->IsPlaying());
    EXPECT_FALSE(manager->soundsArray[1].source->IsPlaying());
    // Played again halfway through: only an overlapping play starts it over.
    const double length = manager->soundsArray[0].source->Clip()->Duration();
    // At 60 frames a second, length * 30 frames are half the clip, and the extra frame takes each
    // wait just past it. For a clip of 1 s that is 31 + 31 = 62 frames: a play that was not
    // restarted ended after 60, while a restarted one is only 31 in.
    for (const bool overlapping : {false, true}) {
        manager->PlaySound("FX Player - Hit");
        Frames(static_cast<int>(length * 30.0) + 1);
        manager->PlaySound("FX Player - Hit", overlapping);
        Frames(static_cast<int>(length * 30.0) + 1);
        EXPECT_EQ(manager->soundsArray[0].source->IsPlaying(), overlapping) << overlapping;
    }
    manager->StopSound("FX Player - Hit");
    EXPECT_FALSE(manager->soundsArray[0].source->IsPlaying());
    engine::LogCapture log;
    manager->PlaySound("No Such Sound");
    manager->StopSound("No Such Sound");
    EXPECT_EQ(log.Count("Sound: No Such Sound not found"), 2u);
}

TEST_F(AudioRecordsTest, VolumesByTypeWithClamping)
{
    manager->SetVolumeToAllActiveSoundsOfType("SoundEffects", 1.7f);
    EXPECT_EQ(manager->soundsArray[0].volume, 1.0f);
    manager->SetVolumeToAllActiveSoundsOfType("SoundEffects", -2.0f);
    EXPECT_EQ(manager->soundsArray[1].volume, 0.0f);
    // The theme keeps its full volume, as the calls so far named the effects.
    EXPECT_EQ(manager->soundsArray[2].volume, 1.0f);
    manager->SetVolumeToAllActiveSoundsOfType("Music", 0.5f);
    EXPECT_EQ(manager->soundsArray[2].source->Volume(), 0.5f);
    engine::LogCapture log;
    manager->SetVolumeToAllActiveSoundsOfType("Voices", 0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nie sprecyzowano co należy zmienić"));
    manager->ModifyVolumeByPercentage("_Theme Music A", 50.0f);
    // The percentage is taken of the present volume and added to it: 0.5 + 0.25 = 0.75.
    EXPECT_FLOAT_EQ(manager->soundsArray[2].volume, 0.75f);
    manager->PlaySound("_Theme Music A");
    // The theme plays on through both stop calls, even this one that names its own type.
    manager->StopAllActiveSoundsOfType("Music");
    EXPECT_TRUE(manager->IsPlaying("_Theme Music A"));
    manager->StopAllActiveSoundsOfType("SoundEffects");
    EXPECT_TRUE(manager->IsPlaying("_Theme Music A"));
}

TEST_F(AudioRecordsTest, DelayedPlayInRealAndGameTime)
{
    engine::Ref<AudioManagerScript> ref(manager);
    engine::Time::SetTimeScale(0.0f);
    manager->StartCoroutine(AudioManagerScript::PlaySoundAfterGivenDelayInRealtime(ref, "FX Player - Hit", 0.5f));
    manager->StartCoroutine(AudioManagerScript::PlaySoundAfterGivenDelayExcludingPausedPeriod(ref, "_Theme Music A", 0.5f));
    // 40 frames are about 0.67 s, past the 0.5 s delay in real time, while game time stands still
    // at scale 0. The theme's delay therefore begins to count down only after the scale is back at
    // 1.
    Frames(40);
    EXPECT_TRUE(manager->IsPlaying("FX Player - Hit"));
    EXPECT_FALSE(manager->IsPlaying("_Theme Music A"));
    engine::Time::SetTimeScale(1.0f);
    Frames(40);
    EXPECT_TRUE(manager->IsPlaying("_Theme Music A"));
}

} // namespace
