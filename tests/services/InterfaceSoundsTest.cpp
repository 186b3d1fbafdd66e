/*
 * Checks which sounds a panel plays and which icon a sound button shows, using the audio manager
 * prefab and a game manager made by hand. The fixture opens a silent device before it creates the
 * prefab, and adds the game manager to an inactive object so that each test decides what it holds.
 * The tests set its fields, call the script's method directly and look at once at the playing
 * sound or the sprite path, without stepping frames.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "core/GameManagerScript.h"
#include "core/LocalizationScript.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioDevice.h"
#include "platform/ui/Image.h"
#include "services/AudioManagerScript.h"
#include "services/ButtonManageSoundScript.h"
#include "services/PlayUISounds_Script.h"

namespace {

// The game manager here is bare: its settings are set by hand, nothing is loaded.
class InterfaceSoundsTest : public SceneFixture {
protected:
    InterfaceSoundsTest()
    {
        engine::AudioDevice::Open({true, [] { return engine::Time::RealtimeSinceStartup(); }});
        runtime->Instantiate(*engine::Resources::LoadTemplate("Prefabs/_Managers/Audio Manager"));
        // The prefab's manager becomes the current instance as it is created, so this has to come
        // after Instantiate.
        audio = AudioManagerScript::currentInstance.Get();
        engine::GameObject* managerObject = runtime->CreateGameObject("Game Manager");
        managerObject->SetActive(false);
        gm = managerObject->AddComponent<GameManagerScript>();
        LocalizationScript::GetUniversal();
    }
    ~InterfaceSoundsTest() override
    {
        // The reset comes before Close so that the audio manager and its sounds go while their
        // device is still open.
        runtime.reset();
        AudioManagerScript::currentInstance = nullptr;
        engine::AudioDevice::Close();
    }
    template <class T>
    T* Add(const std::string& name)
    {
        return runtime->CreateGameObject(name)->AddComponent<T>();
    }
    AudioManagerScript* audio;
    GameManagerScript* gm;
};

TEST_F(InterfaceSoundsTest, BestScoreSoundOnlyWhenTheResultImproved)
{
    // The panel finds only an active manager; its start reads this test's empty data folder.
    gm->GetGameObject().SetActive(true);
    gm->isResultImproved = false;
    auto* sounds = Add<PlayUISounds_Script>("Panel");
    sounds->PlayBestScoreSound();
    EXPECT_FALSE(audio->IsPlaying("FX UI - Game - Win Best Score"));
    // The flag is read on each call, so the same panel changes its answer without being created
    // anew.
    gm->isResultImproved = true;
    sounds->PlayBestScoreSound();
    EXPECT_TRUE(audio->IsPlaying("FX UI - Game - Win Best Score"));
    sounds->PlayAwardUpdatingSound();
    EXPECT_TRUE(audio->IsPlaying("FX Award - Collected"));
}

TEST_F(InterfaceSoundsTest, SoundButtonsShowTheirSwitch)
{
    struct Case {
        const char* buttonName;
        float effects, music;
        const char* expected;
    };
    // Effects and music are set opposite wherever a switch is tested, so a button that read the
    // wrong volume would show the wrong icon. The name selects the volume, with or without the
    // (1), and an unknown name leaves the sprite alone.
    const Case cases[] = {{"Button Manage Sound (1)", 1.0f, 0.0f, "on"},
                          {"Button Manage Sound", 0.0f, 1.0f, "off"},
                          {"Button Manage Music", 1.0f, 0.0f, "off"},
                          {"Button Manage Music", 0.0f, 1.0f, "on"},
                          {"Button Other", 1.0f, 1.0f, "unchanged"}};
    for (const Case& c : cases) {
        gm->soundEffectsVolume = c.effects;
        gm->musicVolume = c.music;
        auto* button = Add<ButtonManageSoundScript>(c.buttonName);
        engine::GameObject* icon = runtime->CreateGameObject("Icon", &button->GetTransform());
        auto* image = icon->AddComponent<engine::Image>();
        image->sprite.path = "unchanged";
        button->image = icon;
        button->spriteIconOn.path = "on";
        button->spriteIconOff.path = "off";
        // The reference is handed over directly because the game manager stays inactive in this
        // test.
        button->gameManagerScriptRef = gm;
        button->UpdateButtonsIcon();
        EXPECT_EQ(image->sprite.path, c.expected) << c.buttonName;
    }
}

} // namespace
