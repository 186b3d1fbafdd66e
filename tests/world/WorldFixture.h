#pragma once
#include "GameTimeWaits.h"
#include <gtest/gtest.h>

#include "BuildSettingsForTests.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "level/LevelGeneratorScript.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/Resources.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"
#include "player/PlayerControllerScript.h"
#include "services/AudioManagerScript.h"
#include "world/CollectableObjectScript.h"

// A level scene on a virtual clock at 60 fps, on the content of tests/world/fixtures (a
// small energy explosion, the finish indicator sprites, a few animation controllers): build
// settings of 100 levels, the game manager of the chosen level with a fresh save, an audio
// manager without sounds (each sound played shows in the log as "Sound: <name> not found"),
// a level generator for named spawning, and a bare vehicle ("Player Body" with its body,
// round collider and controller). Call Build() after choosing the level.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture()
    {
        engine::Resources::SetContentRoot(TANKRAID_TESTS_DIR "/world/fixtures");
        engine::Random::InitState(11);
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dataFolder = std::filesystem::temp_directory_path() /
                     ("tankraid-world-" + std::string(test->test_suite_name()) + "-" + test->name());
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        engine::Application::SetPersistentDataPath(dataFolder);
        AddBuildSettingsForTests(*runtime);
        runtime->CreateGameObject("Audio Manager")->AddComponent<AudioManagerScript>();
        // Built for the menu, so it builds no level; it still makes named objects.
        generator = runtime->CreateGameObject("Level Generator")->AddComponent<LevelGeneratorScript>();
    }
    ~WorldFixture() override
    {
        runtime.reset();
        AudioManagerScript::currentInstance = nullptr;
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dataFolder);
        engine::Resources::SetContentRoot(TANKRAID_CONTENT_DIR);
        GameManagerScript::staticSelectedCurrentScene = "0";
    }

    void Build(const std::string& level = "5")
    {
        GameManagerScript::staticSelectedCurrentScene = level;
        gameManager = runtime->CreateGameObject("Game Manager")->AddComponent<GameManagerScript>();
        vehicle = runtime->CreateGameObject("Player Body");
        vehicle->tag = "Player";
        vehicle->GetTransform().SetPosition({-20.0f, -20.0f});
        vehicle->AddComponent<engine::Rigidbody2D>();
        vehicle->AddComponent<engine::CircleCollider2D>()->radius = 0.42f;
        player = vehicle->AddComponent<PlayerControllerScript>();
        Frames(1);
    }

    // A pickup as the supply templates make it: a solid octagon-ish polygon, drawing
    // children and, where it can be ruined, a hidden damaged sprite.
    engine::GameObject* Pickup(const std::string& name, engine::Vector2 position, bool canBeRuined = false)
    {
        std::unique_ptr<engine::GameObject> root = std::make_unique<engine::GameObject>(name);
        root->GetTransform().SetPosition(position);
        root->AddComponent<engine::PolygonCollider2D>()->points = {{-0.4f, -0.4f}, {0.4f, -0.4f}, {0.4f, 0.4f}, {-0.4f, 0.4f}};
        for (const char* part : {"Shadow", "Main Sprite"}) {
            auto child = std::make_unique<engine::GameObject>(part);
            child->AddComponent<engine::SpriteRenderer>();
            root->AddDetachedChild(std::move(child));
        }
        if (canBeRuined) {
            auto damaged = std::make_unique<engine::GameObject>(name + " Damaged Sprite 1");
            damaged->AddComponent<engine::SpriteRenderer>();
            damaged->SetActive(false);
            root->AddDetachedChild(std::move(damaged));
        }
        if (name.find("Award") != std::string::npos) root->AddComponent<engine::Animator>()->controller.path = "Animations/Award";
        root->AddComponent<CollectableObjectScript>();
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        roots.push_back(std::move(root));
        return runtime->AddRoots(std::move(roots)).front();
    }

    // Drives the vehicle into the object: the contact begins at the next physics step.
    void Touch(const engine::GameObject* object)
    {
        vehicle->GetTransform().SetPosition(object->GetTransform().GetPosition());
        Frames(2);
    }

    // A blast of the given radius, as the explosion templates carry it.
    engine::GameObject* Blast(const std::string& name, engine::Vector2 position, float radius)
    {
        engine::GameObject* blast = runtime->CreateGameObject(name);
        blast->GetTransform().SetPosition(position);
        blast->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        blast->AddComponent<engine::CircleCollider2D>()->radius = radius;
        return blast;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) runtime->Frame();
    }
    void RunFor(double seconds)
    { game_time_waits::RunFor(*runtime, seconds); }

    size_t SoundsPlayed(const std::string& name) const { return log.Count("Sound: " + name + " not found"); }
    size_t SoundsStartingWith(const std::string& prefix) const
    {
        size_t n = 0;
        for (const engine::LogLine& line : log.Lines())
            if (line.text.rfind("Sound: " + prefix, 0) == 0) ++n;
        return n;
    }
    // Named objects asked of the level generator: copies of fixture templates, or, for the
    // others, the logged path that names them.
    size_t Spawned(const std::string& name) const
    {
        static const std::string missing = "Nie moge instanciate prefabrykatu w sciezce : ";
        const std::string exact = "/" + name, numbered = "/" + name + " ";
        size_t n = 0;
        for (const engine::LogLine& line : log.Lines()) {
            const std::string& t = line.text;
            if (t.rfind(missing, 0) != 0) continue;
            bool isExact = t.size() >= exact.size() && t.compare(t.size() - exact.size(), exact.size(), exact) == 0;
            n += isExact || t.find(numbered) != std::string::npos;
        }
        for (const auto& root : runtime->GetRoots()) n += root->name == name + "(Clone)";
        return n;
    }

    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
    std::filesystem::path dataFolder;
    LevelGeneratorScript* generator = nullptr;
    GameManagerScript* gameManager = nullptr;
    engine::GameObject* vehicle = nullptr;
    PlayerControllerScript* player = nullptr;
};
