#pragma once
#include "BuildSettingsForTests.h"
#include <filesystem>

#include "SceneFixture.h"
#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "platform/app/Application.h"

// A scene with the build settings of this game (100 levels, episodes of 10) and a data
// folder of its own; the game manager is added by each test once it has set the scene.
class GameCoreFixture : public SceneFixture {
protected:
    GameCoreFixture()
    {
        dataFolder = std::filesystem::temp_directory_path() /
                     ("tankraid-core-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        engine::Application::SetPersistentDataPath(dataFolder);
        settings = AddBuildSettingsForTests(*runtime);
        GameManagerScript::staticSelectedCurrentScene = "0";
    }
    ~GameCoreFixture() override
    {
        runtime.reset();
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dataFolder);
        GameManagerScript::staticSelectedCurrentScene = "0";
    }
    GameManagerScript* AddGameManager(const std::string& scene)
    {
        GameManagerScript::staticSelectedCurrentScene = scene;
        return runtime->CreateGameObject("Game Manager")->AddComponent<GameManagerScript>();
    }
    std::filesystem::path SaveFile() const { return dataFolder / "GameData.dat"; }

    std::filesystem::path dataFolder;
    ApplicationBuildSettingsScript* settings;
};
