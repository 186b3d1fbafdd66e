/*
 * Builds three shipped levels and checks that every bridge deck is drawn above each piece of mud
 * or water it overlaps, then saves a picture of the meeting place. Build makes a fresh runtime and
 * loads the level scene, and Showing picks renderers by a part of their sprite's path. The
 * selected level is a static of the game manager, so it is set before each load and put back at
 * the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/TempFolder.h"
#include "TemplateSceneFixture.h"
#include "core/GameManagerScript.h"
#include "platform/app/Application.h"
#include "platform/app/Random.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

// Bridges where mud and water meet them, in shipped levels as the game builds them: the
// planks lie over both wherever their pictures overlap.
namespace {

class BridgeLookTest : public TemplateSceneFixture {
protected:
    BridgeLookTest()
    {
        engine::Application::SetPersistentDataPath(data.Path());
        engine::Application::SetTemporaryCachePath(data.Path());
    }
    ~BridgeLookTest() override
    {
        // Ends the scene while the test's folder still exists and is still the data path.
        runtime.reset();
        GameManagerScript::staticSelectedCurrentScene = "0";
        engine::Application::SetPersistentDataPath({});
        engine::Application::SetTemporaryCachePath({});
    }
    void Build(int level)
    {
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        // Seeding with the level number makes the random choices the same in each run. Seed and
        // level must be set before the scene loads.
        engine::Random::InitState(uint32_t(level));
        GameManagerScript::staticSelectedCurrentScene = std::to_string(level);
        ASSERT_TRUE(runtime->GetSystem<engine::SceneManager>().LoadSceneNow("1"));
    }
    std::vector<const engine::SpriteRenderer*> Showing(const std::string& pathPart) const
    {
        // Renderers without a sprite are skipped. The pointers belong to the current runtime and
        // are dead after the next Build.
        std::vector<const engine::SpriteRenderer*> found;
        for (const engine::SpriteRenderer* r : runtime->FindObjectsOfType<engine::SpriteRenderer>())
            if (r->GetSprite() && r->GetSprite()->GetPath().find(pathPart) != std::string::npos) found.push_back(r);
        return found;
    }
    TempFolder data;
};

TEST_F(BridgeLookTest, PlanksLieOverMudAndWater)
{
    // Levels of both bridge looks where a bridge touches mud; the view is where they meet.
    struct Spot {
        int level;
        float x, y;
    };
    for (Spot s : {Spot{12, 43, 6}, Spot{39, 72, 25}, Spot{90, 27, 80}}) {
        Build(s.level);
        Frames(2);
        const auto decks = Showing("/Bridge/Bridge Deck");
        const auto mud = Showing("/Mud/Mud ");
        auto water = Showing("/Water/Water");
        ASSERT_FALSE(decks.empty() || mud.empty() || water.empty()) << "level " << s.level;
        // From here water holds the mud as well, so one loop checks both kinds of ground.
        water.insert(water.end(), mud.begin(), mud.end());
        int overlaps = 0;
        for (const engine::SpriteRenderer* deck : decks)
            for (const engine::SpriteRenderer* ground : water)
                if (deck->GetBounds().Overlaps(ground->GetBounds())) {
                    ++overlaps;
                    EXPECT_GT(deck->sortingOrder, ground->sortingOrder)
                        << "level " << s.level << ": " << ground->GetSprite()->GetPath() << " over a bridge deck";
                }
        // Without an overlap the order check above would never run and the level would pass
        // untested.
        EXPECT_GT(overlaps, 0) << "level " << s.level;
        // A close look to open: test-output/templates/bridge N.png.
        if (engine::GameObject* player = runtime->Find("Player Body"))
            player->GetTransform().SetPosition({s.x + 0.3f, s.y + 2.5f, 0});
        Look({s.x, s.y, 0}, 14, 10);
        Frames(3);
        std::string error;
        ASSERT_TRUE(backend->SaveScreenshot(OutputFile("bridge " + std::to_string(s.level)), &error)) << error;
    }
}

} // namespace
