/*
 * Runs the playable scene for a chosen level inside a test, frame by frame. The constructor
 * prepares content, sound and network; a test then calls Start, which seeds the random numbers,
 * loads the scene, fills gm, ui and player and answers the ad service. From there the test moves
 * time with Seconds, acts through Press and reads the outcome with Text, Shown and Playing. The
 * game's static fields outlive a runtime, so they are set again around each test.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "SceneFixture.h"
#include "core/GameManagerScript.h"
#include "platform/app/Log.h"
#include "platform/app/Network.h"
#include "platform/app/Random.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/services/FakeAdService.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerControllerScript.h"
#include "services/AdsManagerScript.h"
#include "services/AudioManagerScript.h"
#include "ui/CanvasUI_Script.h"

// The shipped playable scene with its real canvas, over the fake ad service. Set
// TANKRAID_SCREENSHOTS to a folder to have Shot() write what the scene shows there.
class LevelSceneFixture : public SceneFixture {
protected:
    LevelSceneFixture()
    {
        engine::Resources::SetContentRoot(TANKRAID_CONTENT_DIR);
        engine::AudioDevice::Open({true, [] { return engine::Time::RealtimeSinceStartup(); }});
        engine::Network::SetReachabilityOverride(engine::NetworkReachability::Reachable);
        GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_1or2 = 0;
    }
    ~LevelSceneFixture() override
    {
        // The runtime belongs to the base class and would otherwise be destroyed after ads, a
        // member of this class. Resetting it first takes the scene down while the ad service and
        // the audio device still exist.
        runtime.reset();
        GameManagerScript::staticSelectedCurrentScene = "0";
        engine::Network::SetReachabilityOverride(std::nullopt);
        engine::AudioDevice::Close();
    }

    // A fresh scene in place of the current one.
    void Restart(int level)
    {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        Start(level);
    }
    // Builds the level, lets the front end's ad service answer, and waits out the intro.
    // Nothing is drawn but the frames that Shot() keeps.
    void Start(int level)
    {
        engine::Random::InitState(uint32_t(level));
        // The level is chosen by this static, set before the load; the scene loaded is "1" for
        // every level.
        GameManagerScript::staticSelectedCurrentScene = std::to_string(level);
        ASSERT_TRUE(runtime->GetSystem<engine::SceneManager>().LoadSceneNow("1"));
        Frames(1);
        gm = runtime->FindObjectOfType<GameManagerScript>();
        ui = runtime->FindObjectOfType<CanvasUI_Script>();
        player = runtime->FindObjectOfType<PlayerControllerScript>();
        ASSERT_TRUE(gm && ui && player);
        // Skipped when the service is already initialized, as on a later Start in the same test,
        // or when the scene never asked this service to initialize.
        if (!ads->initialized && !ads->initializeCalls.empty()) {
            ads->CompleteInitialization();
            ads->CompleteLoad("Android_Interstitial");
            ads->CompleteLoad("Android_Rewarded");
            ads->CompleteBannerLoad();
        }
        Seconds(2.5f);
    }
    // Rounds to the nearest frame at 60 per second: 2.5 s gives 150 frames, 0.1 s gives 6.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    void Press(const std::string& buttonName)
    {
        engine::GameObject* button = runtime->Find(buttonName, true);
        ASSERT_TRUE(button) << buttonName;
        ASSERT_TRUE(button->GetActiveInHierarchy()) << buttonName << " is not on screen";
        // Calls the canvas handler directly, without touch input, so a button's interactable flag
        // is not consulted here.
        ui->ExecuteButtonsAction(*button);
    }
    static std::string Text(const engine::Ref<engine::TextLabel>& label) { return label ? label->text : "<none>"; }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->GetActiveInHierarchy(); }
    bool Playing(const std::string& sound)
    {
        auto* audio = runtime->FindObjectOfType<AudioManagerScript>();
        return audio && audio->IsPlaying(sound);
    }
    // Writes the next frame at 16:9 and 21:9 as NAME-16x9.png and NAME-21x9.png.
    void Shot(const std::string& name)
    {
        // Without the folder no frame runs; with it, two do, so the test's time moves on by two
        // frames.
        const char* folder = std::getenv("TANKRAID_SCREENSHOTS");
        if (!folder) return;
        for (auto [shape, width] : {std::pair{"16x9", 1280}, std::pair{"21x9", 1680}}) {
            auto backend = std::make_shared<engine::OffscreenBackend>(width, 720);
            runtime->GetSystem<engine::RenderSystem>().SetBackend(backend);
            runtime->Frame();
            backend->SaveScreenshot(std::filesystem::path(folder) / (name + "-" + shape + ".png"));
        }
        runtime->GetSystem<engine::RenderSystem>().SetBackend(nullptr);
    }

    engine::ScopedService<engine::AdService, engine::FakeAdService> ads;
    // Not owned. They point into the loaded scene, so after a level load they must be looked up
    // again.
    GameManagerScript* gm = nullptr;
    CanvasUI_Script* ui = nullptr;
    PlayerControllerScript* player = nullptr;
};
