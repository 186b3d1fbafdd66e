#include <gtest/gtest.h>

#include <limits>

#include "../platform/TempFolder.h"
#include "../templates/TemplateSceneFixture.h"
#include "core/GameManagerScript.h"
#include "enemies/EnemyBodyScript.h"
#include "input/CameraControllerScript.h"
#include "level/LevelMap.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/SceneManager.h"
#include "platform/time/Time.h"
#include "player/PlayerControllerScript.h"

// Fights in shipped levels, to look at: the vehicle is put a few units from an emplacement
// (or the boss) of the level and the fight drawn once it is hit, in
// test-output/templates/fight N.png.
namespace {

constexpr uint32_t BOSS_PIXEL = LevelMap::Pack(139, 0, 139, 255);

class FightPicturesTest : public TemplateSceneFixture {
protected:
    FightPicturesTest()
    {
        engine::Application::SetPersistentDataPath(data.Path());
        engine::Application::SetTemporaryCachePath(data.Path());
    }
    ~FightPicturesTest() override
    {
        runtime.reset();
        GameManagerScript::staticSelectedCurrentScene = "0";
        engine::Application::SetPersistentDataPath({});
        engine::Application::SetTemporaryCachePath({});
    }

    TempFolder data;
};

// The first shipped level with a boss on its map.
int FirstBossLevel()
{
    for (int level = 1; level <= 100; ++level) {
        const LevelMap map = LevelMap::Load(std::filesystem::path(TANKRAID_CONTENT_DIR) / "Data/Maps" /
                                            (std::to_string(level) + ".png"));
        for (int x = 0; x < map.GetWidth(); ++x)
            for (int y = 0; y < map.GetHeight(); ++y)
                if (map.GetRgba(x, y) == BOSS_PIXEL) return level;
    }
    return 0;
}

TEST_F(FightPicturesTest, AFightInTheFirstLevelOfEachThemeAndWithABoss)
{
    const int bossLevel = FirstBossLevel();
    ASSERT_GT(bossLevel, 0);
    struct Fight {
        int level;
        bool boss;
    };
    for (Fight fight : {Fight{1, false}, Fight{11, false}, Fight{21, false}, Fight{31, false}, Fight{41, false},
                        Fight{bossLevel, true}}) {
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        engine::Random::InitState(uint32_t(fight.level));
        GameManagerScript::staticSelectedCurrentScene = std::to_string(fight.level);
        engine::LogCapture quiet;
        ASSERT_TRUE(runtime->GetSystem<engine::SceneManager>().LoadSceneNow("1"));
        Frames(2);
        auto* player = runtime->FindObjectOfType<PlayerControllerScript>();
        ASSERT_NE(player, nullptr);
        const engine::Vector2 start = player->GetTransform().GetPosition();
        EnemyBodyScript* foe = nullptr;
        float nearest = std::numeric_limits<float>::max();
        for (EnemyBodyScript* e : runtime->FindObjectsOfType<EnemyBodyScript>()) {
            const float d = engine::Vector2::Distance(e->GetTransform().GetPosition(), start);
            // An emplacement or a boss stands its ground and keeps shooting; a level
            // without one offers its nearest tank.
            const bool wanted = fight.boss ? e->isBossEnemy : e->isUnmovable;
            const float rank = d + (wanted ? 0.0f : 1000.0f);
            if ((!fight.boss || wanted) && rank < nearest) nearest = rank, foe = e;
        }
        ASSERT_NE(foe, nullptr) << fight.level;
        const engine::Vector2 at = foe->GetTransform().GetPosition();
        player->GetTransform().SetPosition(at + (start - at).Normalized() * 4.0f);
        const float health = player->playerHealth;
        for (int i = 0; i < 6 * 60 && player->playerHealth >= health; ++i) Frames(1);
        // The level's title banner is gone by then.
        Frames(90);
        const engine::Vector2 mid = (at + engine::Vector2(player->GetTransform().GetPosition())) * 0.5f;
        // Framed on both, where the level's edge would stop a following camera.
        if (auto* follower = runtime->FindObjectOfType<CameraControllerScript>()) follower->updateCamera = false;
        Look({mid.x, mid.y, 0}, 20, 11.25f);
        Frames(1);
        std::string error;
        const std::string name = "fight " + std::to_string(fight.level) + (fight.boss ? " boss" : "");
        ASSERT_TRUE(backend->SaveScreenshot(OutputFile(name), &error)) << error;
        // The houses and trees of a level may stand in the line of fire; the foe is in the picture.
        EXPECT_TRUE(foe->isEnemyCurrentlyPlayingTheGame) << name;
    }
}

} // namespace
