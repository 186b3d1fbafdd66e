#pragma once
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../platform/TempFolder.h"
#include "GameTimeWaits.h"
#include "SceneFixture.h"
#include "core/GameManagerScript.h"
#include "enemies/EnemyBodyScript.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "player/PlayerControllerScript.h"
#include "services/AudioManagerScript.h"

// The shipped level scene and templates building tiny maps of the test's own: a content
// folder that links to the game's content except for the maps. Pixel (x, y) of a map
// becomes the world point (x, y).
class EnemyFixture : public SceneFixture {
protected:
    static constexpr uint32_t MOVABLE = 0xff0000ff;    // RGBA packed as bytes r, g, b, a
    static constexpr uint32_t UNMOVABLE = 0xff6666ff;
    static constexpr uint32_t BOSS = 0x8b008bff;
    static constexpr uint32_t TOWER = 0xcc0066ff;
    static constexpr uint32_t PLAYER_START = 0x0000ffff;
    static constexpr uint32_t WALL = 0x606060ff;

    struct Pixel {
        int x;
        int y;
        uint32_t rgba;
    };

    EnemyFixture()
    {
        const std::filesystem::path shipped = TANKRAID_CONTENT_DIR;
        LinkAllBut(shipped, content.Path(), "Data");
        LinkAllBut(shipped / "Data", content.Path() / "Data", "Maps");
        std::filesystem::create_directories(content.Path() / "Data/Maps");
        engine::Resources::SetContentRoot(content.Path());
        engine::Random::InitState(11);
        engine::LogCapture firstStart;
        // A first start writes the save file the levels load.
        WriteLevel(1, 8, 8, {{3, 3, PLAYER_START}});
        Load(1);
        Frames(1);
    }
    ~EnemyFixture() override
    {
        runtime.reset();
        EnemyBodyScript::staticHarmlessForTests = false;
        engine::Resources::SetContentRoot(TANKRAID_CONTENT_DIR);
        GameManagerScript::staticSelectedCurrentScene = "0";
    }

    static void LinkAllBut(const std::filesystem::path& from, const std::filesystem::path& to, const char* except)
    {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from))
            if (entry.path().filename() != except)
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
    }

    // A map of the level with the camera-limit corners added.
    void WriteLevel(int level, int width, int height, std::vector<Pixel> pixels)
    {
        pixels.push_back({0, height - 1, 0x00ffffff});
        pixels.push_back({width - 1, 0, 0x008080ff});
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_memset(surface->pixels, 0, size_t(surface->pitch) * size_t(height));
        for (const Pixel& p : pixels) {
            auto* at = static_cast<uint8_t*>(surface->pixels) + size_t(height - 1 - p.y) * size_t(surface->pitch) +
                       size_t(p.x) * 4;
            for (int c = 0; c < 4; ++c) at[c] = uint8_t(p.rgba >> (8 * (3 - c)));
        }
        const auto file = content.Path() / "Data/Maps" / (std::to_string(level) + ".png");
        EXPECT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    // A fresh runtime with the level built.
    void Load(int level)
    {
        runtime.reset();
        auto clock = std::make_unique<engine::VirtualClock>(1.0 / 60.0);
        virtualClock = clock.get();
        runtime = std::make_unique<engine::Runtime>(std::move(clock));
        GameManagerScript::staticSelectedCurrentScene = std::to_string(level);
        ASSERT_TRUE(runtime->GetSystem<engine::SceneManager>().LoadSceneNow("1"));
    }

    void RunFor(double seconds) { game_time_waits::RunFor(*runtime, seconds); }
    // Frames until the condition holds, at most `seconds` of game time; whether it held.
    template <class F>
    bool RunUntil(F&& condition, double seconds)
    {
        return game_time_waits::RunUntil(*runtime, condition, seconds);
    }
    // As RunUntil, and a failure naming what did not happen when it does not.
    template <class F>
    bool WaitFor(const std::string& what, F&& condition, double seconds)
    {
        if (RunUntil(condition, seconds)) return true;
        ADD_FAILURE() << what << ": did not happen within " << seconds << " s";
        return false;
    }

    std::vector<EnemyBodyScript*> Enemies() const { return runtime->FindObjectsOfType<EnemyBodyScript>(true); }
    EnemyBodyScript* Enemy() const
    {
        auto all = Enemies();
        return all.empty() ? nullptr : all.front();
    }
    PlayerControllerScript* Player() const { return runtime->FindObjectOfType<PlayerControllerScript>(); }
    static engine::Vector2 At(const engine::Component& c) { return c.GetTransform().GetPosition(); }

    // Bullets of a shared magazine that are in flight.
    int BulletsInFlight(const char* magazine) const
    {
        int n = 0;
        if (engine::GameObject* m = runtime->Find(magazine, true))
            for (auto& bullet : m->GetChildren()) n += bullet->GetActiveSelf() ? 1 : 0;
        return n;
    }

    // A solid wall of the level's kind, so that rays and bullets stop at it.
    engine::GameObject* AddWall(engine::Vector2 position, engine::Vector2 size)
    {
        auto* wall = runtime->CreateGameObject("Container Wall Test");
        wall->tag = "StillWall";
        wall->GetTransform().SetPosition(position);
        wall->AddComponent<engine::BoxCollider2D>()->size = size;
        return wall;
    }

    // Objects whose names contain the word, anywhere in the world (inactive ones too).
    int CountObjects(std::string_view word) const
    {
        int n = 0;
        std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& o) {
            n += o.name.find(word) != std::string::npos && !o.IsDestroying() ? 1 : 0;
            for (auto& child : o.GetChildren()) visit(*child);
        };
        for (auto& root : runtime->GetRoots()) visit(*root);
        return n;
    }
    // Every sound played shows in the log as "Sound: <name> not found".
    void SilenceSounds()
    {
        if (auto* audio = runtime->FindObjectOfType<AudioManagerScript>()) audio->soundsArray.clear();
    }

    TempFolder content;
};
