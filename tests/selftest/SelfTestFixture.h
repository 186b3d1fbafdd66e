#pragma once
#include "BuildSettingsForTests.h"
#include "SceneFixture.h"
#include "core/GameManagerScript.h"
#include "platform/app/Log.h"
#include "selftest/ATC_FunctionalityScript.h"
#include "selftest/ATC_ProductionBuildScript.h"

// A scene with this game's build settings, a game manager for the given scene number and
// the checkers' counters at zero, so each test sees its own totals.
class SelfTestFixture : public SceneFixture {
protected:
    explicit SelfTestFixture(const std::string& scene)
    {
        ATC_FunctionalityScript::testsTotal = ATC_FunctionalityScript::testsPassed = ATC_FunctionalityScript::testsFailed = 0;
        ATC_ProductionBuildScript::testsTotal = ATC_ProductionBuildScript::testsPassed =
            ATC_ProductionBuildScript::testsFailed = 0;
        settings = AddBuildSettingsForTests(*runtime);
        GameManagerScript::staticSelectedCurrentScene = scene;
        manager = runtime->CreateGameObject("Game Manager")->AddComponent<GameManagerScript>();
    }
    ~SelfTestFixture() override { GameManagerScript::staticSelectedCurrentScene = "0"; }

    engine::GameObject* Tagged(const char* name, const char* tag, engine::Vector3 position = {})
    {
        engine::GameObject* o = runtime->CreateGameObject(name);
        o->tag = tag;
        o->GetTransform().SetPosition(position);
        return o;
    }
    // The checker as the scene holds it: it switches itself off at creation.
    template <class Checker>
    Checker* AddChecker(const char* name)
    {
        return runtime->CreateGameObject(name)->AddComponent<Checker>();
    }
    // Switches the checker on and runs past its start delay.
    template <class Checker>
    void Run(Checker& checker, int frames)
    {
        checker.GetGameObject().SetActive(true);
        Frames(frames);
    }

    engine::LogCapture log;
    ApplicationBuildSettingsScript* settings;
    GameManagerScript* manager;
};
