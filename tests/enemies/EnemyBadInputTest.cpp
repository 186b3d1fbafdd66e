/*
 * Builds a small level, damages a copy of an enemy template or the scene around it, and lets the
 * game run to see how the enemy copes. The damage is done before the enemy enters the runtime, so
 * the enemy meets it at its own start.
 */
#include "EnemyFixture.h"

// An enemy whose template or scene lacks what it needs says so, naming its template, and
// stays idle and harmless; the level plays on.
namespace {

using M = enemyModeEnum;

class EnemyBadInputTest : public EnemyFixture {
protected:
    static constexpr const char* TEMPLATE = "Prefabs/_Characters/Enemies/A/Movable/Enemy Container MA3";

    // A copy of a shipped enemy, spoilt by `spoil`, put into view beside the vehicle.
    EnemyBodyScript* AddSpoilt(const std::function<void(EnemyBodyScript&)>& spoil)
    {
        const engine::GameObject* original = engine::Resources::LoadTemplate(TEMPLATE);
        if (!original) return nullptr;
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        roots.push_back(engine::Runtime::CloneTree(*original));
        roots.back()->GetTransform().SetPosition({7, 5});
        EnemyBodyScript* enemy = roots.back()->GetComponentInChildren<EnemyBodyScript>(true);
        spoil(*enemy);
        runtime->AddRoots(std::move(roots));
        return enemy;
    }
};

TEST_F(EnemyBadInputTest, AMissingPartNoRaysOrAnEmptyMagazineIsNamedAndTheEnemyIdles)
{
    // `spoil` changes the enemy itself, while `scene`, which may be empty, changes the level
    // before the enemy is added.
    struct Case {
        const char* what;
        std::function<void(EnemyBodyScript&)> spoil;
        std::function<void(engine::Runtime&)> scene;
    };
    const std::vector<Case> cases{
        {"enemyTop", [](EnemyBodyScript& e) { e.enemyTop = nullptr; }, nullptr},
        {"raysArray of at least one ray", [](EnemyBodyScript& e) { e.raysArray.clear(); }, nullptr},
        {"bullets in the scene's \"Enemy Magazine A\"", [](EnemyBodyScript&) {},
         [](engine::Runtime& r) {
             for (auto& bullet : r.Find("Enemy Magazine A", true)->GetChildren()) r.Destroy(bullet.get());
         }},
    };
    for (const Case& c : cases) {
        WriteLevel(2, 40, 12, {{3, 5, PLAYER_START}});
        Load(2);
        Frames(1);
        if (c.scene) c.scene(*runtime);
        // Gives the destroyed bullets a frame to disappear, so the enemy finds an empty magazine.
        Frames(1);
        engine::LogCapture log;
        EnemyBodyScript* enemy = AddSpoilt(c.spoil);
        ASSERT_NE(enemy, nullptr);
        // Ample time for a working enemy at this distance: it stands four units from the vehicle,
        // with nothing between them.
        RunFor(4.0);
        const std::string expected = "Enemy template \"Enemy Container MA3\" lacks " + std::string(c.what) +
                                     "; the enemy stays idle";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, expected)) << c.what;
        EXPECT_FALSE(enemy->IsWellFormed());
        EXPECT_EQ(enemy->enemyMode, M::Idle) << c.what;
        EXPECT_FALSE(enemy->isEnemyCurrentlyPlayingTheGame);
        EXPECT_FALSE(enemy->enemySightRange->GetActiveSelf());
        EXPECT_FLOAT_EQ(Player()->playerHealth, 100.0f);
        // It can still be shot to pieces.
        enemy->ModifyEnemyHealthByGivenValue(-150.0f);
        EXPECT_EQ(enemy->enemyMode, M::Dead);
        RunFor(0.2);
    }
}

} // namespace
