#pragma once
#include "GameTimeWaits.h"
#include <gtest/gtest.h>

#include "BuildSettingsForTests.h"

#include <filesystem>
#include <memory>
#include <string>

#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "input/JoistickScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"
#include "player/PlayerControllerScript.h"
#include "services/AudioManagerScript.h"

// A tiny level scene on a virtual clock: build settings (100 levels), a game manager for
// the chosen level, an audio manager without sounds (so every sound played shows up in
// the log as "Sound: <name> not found"), a scripted joystick and the vehicle from its
// template. Call Build() after choosing the level and the stored progress.
class PlayerFixture : public ::testing::Test {
protected:
    static constexpr const char* VEHICLE_TEMPLATE = "Prefabs/_Characters/Player/Player Body";

    explicit PlayerFixture(double framesPerSecond = 60.0)
    {
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / framesPerSecond));
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dataFolder = std::filesystem::temp_directory_path() /
                     ("tankraid-player-" + std::string(test->test_suite_name()) + "-" + test->name());
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        engine::Application::SetPersistentDataPath(dataFolder);
        AddBuildSettingsForTests(*runtime);
        audio = runtime->CreateGameObject("Audio Manager")->AddComponent<AudioManagerScript>();
    }
    ~PlayerFixture() override
    {
        runtime.reset();
        AudioManagerScript::currentInstance = nullptr;
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dataFolder);
        GameManagerScript::staticSelectedCurrentScene = "0";
    }

    // The game manager of the level (once per test); its progress starts reset, level 1 open.
    void UseLevel(const std::string& level)
    {
        ASSERT_EQ(gameManager, nullptr);
        GameManagerScript::staticSelectedCurrentScene = level;
        gameManager = runtime->CreateGameObject("Game Manager")->AddComponent<GameManagerScript>();
    }

    // Level 5 unless the test chose one.
    void Build()
    {
        if (!gameManager) UseLevel("5");
        auto* joystickObject = runtime->CreateGameObject("Joystick");
        joystick = joystickObject->AddComponent<JoistickScript>();
        // The tests script the joystick's state themselves.
        joystick->SetEnabled(false);
        const engine::GameObject* original = engine::Resources::LoadTemplate(VEHICLE_TEMPLATE);
        ASSERT_NE(original, nullptr);
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        roots.push_back(engine::Runtime::CloneTree(*original));
        vehicle = runtime->AddRoots(std::move(roots)).front();
        player = vehicle->GetComponent<PlayerControllerScript>();
        ASSERT_NE(player, nullptr);
    }

    // Undoes the random turn of the start: hull, turret and shadows face +x.
    void FaceAlongX()
    {
        for (const char* part : {"Player Down Container", "Player Top Container", "Player Shadows/Player Down Shadow",
                                 "Player Shadows/Player Top Shadow"})
            Child(part)->GetTransform().SetRotation(0.0f);
    }
    void Steer(engine::Vector2 direction, bool running = false)
    {
        joystick->isTouched = true;
        joystick->giveCommandToPlayer = true;
        joystick->directionVector = direction;
        joystick->_isRequestingRunning = running;
    }
    void Release()
    {
        joystick->isTouched = false;
        joystick->_isRequestingRunning = false;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) runtime->Frame();
    }
    // Frames until the given seconds of game time have passed.
    void RunFor(double seconds)
    { game_time_waits::RunFor(*runtime, seconds); }

    // A solid block of the level (its own static body), e.g. a wall.
    engine::GameObject* AddBlock(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                                 bool isTrigger = false)
    {
        auto* block = runtime->CreateGameObject(name);
        block->GetTransform().SetPosition(position);
        auto* box = block->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = isTrigger;
        return block;
    }

    engine::Vector2 Position() const { return vehicle->GetTransform().GetPosition(); }
    engine::GameObject* Child(const char* path) const
    {
        engine::Transform* t = vehicle->GetTransform().Find(path);
        return t ? &t->GetGameObject() : nullptr;
    }
    size_t SoundsPlayed(const std::string& name) const { return log.Count("Sound: " + name + " not found"); }

    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
    std::filesystem::path dataFolder;
    AudioManagerScript* audio = nullptr;
    GameManagerScript* gameManager = nullptr;
    JoistickScript* joystick = nullptr;
    engine::GameObject* vehicle = nullptr;
    PlayerControllerScript* player = nullptr;
};
