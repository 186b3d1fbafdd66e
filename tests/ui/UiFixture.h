#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "SceneFixture.h"
#include "core/GameManagerScript.h"
#include "platform/app/Application.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Time.h"
#include "platform/ui/UIRect.h"
#include "services/AudioManagerScript.h"
#include "ui/CanvasUI_Script.h"
#include "ui/LoadingManagerScript.h"

// The game's real scenes on a virtual clock at 60 frames a second, driven by touches on
// the panels' buttons (found by their paths from "Canvas UI") and by keys.
class UiFixture : public SceneFixture {
public:
    // Public, so that tables of checks can use them.
    static constexpr int FPS = 60;

    UiFixture()
    {
        engine::AudioDevice::Open({true, [] { return engine::Time::RealtimeSinceStartup(); }});
        SetScreen(1920, 1080);
    }
    ~UiFixture() override
    {
        runtime.reset();
        AudioManagerScript::currentInstance = nullptr;
        LoadingManagerScript::Instance = nullptr;
        GameManagerScript::staticSelectedCurrentScene = "0";
        GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_3 = 0;
        GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_1or2 = 0;
        engine::Application::ClearQuitRequest();
        engine::AudioDevice::Close();
    }

    void SetScreen(int width, int height)
    {
        Input().SetScreen({width, height, 1.0f, {}});
        runtime->GetSystem<engine::RenderSystem>().SetHeadlessScreenSize({width, height});
    }
    // Builds the scene the way the game starts it: "0" the menu, a number a level.
    void StartScene(const std::string& selected)
    {
        GameManagerScript::staticSelectedCurrentScene = selected;
        ASSERT_TRUE(runtime->GetSystem<engine::SceneManager>().LoadSceneNow(selected == "0" ? "0" : "1"));
        Frames(1);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * FPS + 0.5f)); }

    CanvasUI_Script& Ui() const
    {
        auto* ui = runtime->FindObjectOfType<CanvasUI_Script>();
        if (!ui) throw std::runtime_error("no CanvasUI_Script");
        return *ui;
    }
    GameManagerScript& Gm() const { return *runtime->FindObjectOfType<GameManagerScript>(); }
    // A path below "Canvas UI", inactive objects included.
    engine::GameObject& Ui(const std::string& path) const
    {
        engine::GameObject* o = runtime->Find("Canvas UI/" + path, true);
        if (!o) throw std::runtime_error("no object Canvas UI/" + path);
        return *o;
    }
    bool Shown(const std::string& path) const { return Ui(path).GetActiveInHierarchy(); }

    // A tap in the middle of the element, as the player's finger does it.
    void Tap(const std::string& path)
    {
        engine::GameObject& o = Ui(path);
        ASSERT_TRUE(o.GetActiveInHierarchy()) << path << " is not shown";
        const engine::ScreenRect& r = o.GetComponent<engine::UIRect>()->GetScreenRect();
        engine::Vector2 at{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
        Input().InjectTouch(engine::TouchPhase::Began, 0, at);
        Frames(1);
        Input().InjectTouch(engine::TouchPhase::Ended, 0, at);
        Frames(1);
    }
    void Key(SDL_Scancode key)
    {
        Input().InjectKey(key, true);
        Frames(1);
        Input().InjectKey(key, false);
        Frames(1);
    }
    // Waits out the click blocker that most buttons leave behind.
    void AfterBlocker() { Seconds(0.6f); }

    bool SoundPlays(const std::string& name) const
    {
        AudioManagerScript* audio = AudioManagerScript::currentInstance.Get();
        return audio && audio->IsPlaying(name);
    }

    // The running runtime's (a test may start the program anew).
    engine::InputSystem& Input() const { return runtime->GetSystem<engine::InputSystem>(); }
};
