#pragma once
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "../platform/TempFolder.h"
#include "core/GameManagerScript.h"
#include "level/ColorTableFile.h"
#include "level/LevelGeneratorScript.h"
#include "level/LevelMap.h"
#include "level/LevelTemplateCatalogue.h"
#include "platform/app/Random.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/Runtime.h"

namespace engine {
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
} // namespace engine

// A content folder of its own, copied from tests/level/fixtures (a small colour table and a
// level scene with the eight parents, the camera limits, the player's container and an
// enemy magazine of two bullets), to which each test adds the maps and templates it needs.
// Every template written by Template() carries its own resource path as its tag, so a test
// can tell which path a copy came from, and a turn of 45 degrees.
class LevelFixture : public SceneFixture {
protected:
    struct Pixel {
        int x;
        int y;
        uint32_t rgba;
    };

    LevelFixture()
    {
        std::filesystem::copy(TANKRAID_TESTS_DIR "/level/fixtures", content.Path(),
                              std::filesystem::copy_options::recursive);
        engine::Resources::SetContentRoot(content.Path());
        engine::Random::InitState(7);
        table = ColorTableFile::Read(content.Path() / "Data/ColorTable.json");
    }
    ~LevelFixture() override
    {
        runtime.reset();
        engine::Resources::SetContentRoot(TANKRAID_CONTENT_DIR);
        GameManagerScript::staticSelectedCurrentScene = "0";
    }

    // The map colour of the first row with this exact kind name.
    uint32_t Colour(const std::string& kindName, uint8_t opacity = 255) const
    {
        for (const ColorToPrefabScript& row : table)
            if (row.prefabNameToInitiate == kindName) {
                auto byte = [](float c) { return uint8_t(c * 255.0f + 0.5f); };
                return LevelMap::Pack(byte(row.color.r), byte(row.color.g), byte(row.color.b), opacity);
            }
        ADD_FAILURE() << "no row " << kindName;
        return 0;
    }

    void Template(const std::string& path, const std::string& json = {})
    {
        const auto file = content.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << (json.empty() ? R"({"tag": ")" + path + R"(", "rotation": 45})" : json);
    }
    // Every template the generator can ask for with the fixture's colour table.
    void AllTemplates()
    {
        for (const std::string& path : LevelTemplateCatalogue::Paths(LevelGeneratorScript().themeArrayX, table))
            Template(path);
        Template("Prefabs/Limit Wall");
        Template("Prefabs/Enemy Tower");
    }

    void WriteMap(const std::string& resourcePath, int width, int height, const std::vector<Pixel>& pixels)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_memset(surface->pixels, 0, size_t(surface->pitch) * size_t(height));
        for (const Pixel& p : pixels) {
            auto* at = static_cast<uint8_t*>(surface->pixels) + size_t(height - 1 - p.y) * size_t(surface->pitch) +
                       size_t(p.x) * 4;
            for (int c = 0; c < 4; ++c) at[c] = uint8_t(p.rgba >> (8 * c));
        }
        const auto file = content.Path() / (resourcePath + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }
    // A level map whose working area is the whole picture.
    void WriteLevel(const std::string& level, int width, int height, std::vector<Pixel> pixels)
    {
        pixels.push_back({0, height - 1, Colour("Camera Limit Top-Left")});
        pixels.push_back({width - 1, 0, Colour("Camera Limit Bottom-Right")});
        WriteMap("Data/Maps/" + level, width, height, pixels);
    }

    LevelGeneratorScript* Load(const std::string& level)
    {
        GameManagerScript::staticSelectedCurrentScene = level;
        EXPECT_TRUE(runtime->GetSystem<engine::SceneManager>().LoadSceneNow("level"));
        return runtime->FindObjectOfType<LevelGeneratorScript>();
    }

    std::vector<engine::GameObject*> Children(const std::string& parent) const
    {
        std::vector<engine::GameObject*> out;
        if (engine::GameObject* p = runtime->Find(parent))
            for (auto& child : p->GetChildren()) out.push_back(child.get());
        return out;
    }
    static engine::Vector2 PositionOf(const engine::GameObject& o) { return o.GetTransform().GetPosition().XY(); }

    TempFolder content;
    std::vector<ColorToPrefabScript> table;
};
