#include <algorithm>

#include "../enemies/EnemyFixture.h"
#include "platform/app/Application.h"
#include "selftest/AutoPlayerScript.h"
#include "world/CollectableObjectScript.h"

// The built-in player's rules on maps of a few cells, each a level of its own: the
// awards in the cheapest order, fighting an enemy in reach, and the detour to health.
namespace {

class AutoPlayerRulesTest : public EnemyFixture {
protected:
    static constexpr uint32_t AWARD = 0xffff00ff;
    static constexpr uint32_t FINISH = 0xff00ffff;
    static constexpr uint32_t HEALTH = 0xffffffff;

    ~AutoPlayerRulesTest() override { engine::Application::ClearQuitRequest(); }

    // Builds the map as level 2 and puts the built-in player on it.
    AutoPlayerScript* Play(int width, int height, std::vector<Pixel> pixels)
    {
        WriteLevel(2, width, height, std::move(pixels));
        Load(2);
        engine::GameObject* host = runtime->CreateGameObject("Auto Player");
        runtime->DontDestroyOnLoad(host);
        auto* player = host->AddComponent<AutoPlayerScript>();
        player->fromLevel = player->toLevel = 2;
        return player;
    }
    bool LevelOver(const AutoPlayerScript& player) const { return !player.GetResults().empty(); }
    std::vector<engine::Vector2> AwardsLeft() const
    {
        std::vector<engine::Vector2> left;
        for (engine::GameObject* award : runtime->FindGameObjectsWithTag("Cheese"))
            if (award->GetActiveInHierarchy() && !award->IsDestroying()) left.push_back(award->GetTransform().GetPosition());
        return left;
    }
};

TEST_F(AutoPlayerRulesTest, TakesTheAwardsInTheCheapestOrder)
{
    // Three corners of an open field; the finish in its middle. Along the edges from the
    // start's corner is cheapest: the left corner, then the far one, then the right one.
    AutoPlayerScript* autoPlayer = Play(34, 24, {{3, 3, PLAYER_START}, {3, 20, AWARD}, {30, 20, AWARD}, {30, 3, AWARD},
                                                 {16, 11, FINISH}});
    EnemyBodyScript::staticHarmlessForTests = true;
    Frames(2);
    const std::vector<engine::Vector2> cheapest{{3, 20}, {30, 20}, {30, 3}};
    std::vector<engine::Vector2> taken;
    std::vector<engine::Vector2> before = AwardsLeft();
    ASSERT_EQ(before.size(), 3u);
    WaitFor("the level's end", [&] {
        const std::vector<engine::Vector2> now = AwardsLeft();
        for (const engine::Vector2& a : before)
            if (std::none_of(now.begin(), now.end(), [&](auto b) { return engine::Vector2::Distance(a, b) < 0.01f; }))
                taken.push_back(a);
        before = now;
        return LevelOver(*autoPlayer);
    }, 120.0);
    ASSERT_EQ(taken.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_LT(engine::Vector2::Distance(taken[i], cheapest[i]), 1.0f)
            << "award " << i + 1 << " taken at " << taken[i].x << ", " << taken[i].y;
    ASSERT_TRUE(LevelOver(*autoPlayer));
    EXPECT_TRUE(autoPlayer->GetResults().front().IsWon()) << autoPlayer->GetResults().front().Summary();
}

TEST_F(AutoPlayerRulesTest, ShootsAnEnemyInReachOfItsWay)
{
    // The way runs along the bottom; an enemy stands a few cells above it.
    AutoPlayerScript* autoPlayer =
        Play(40, 12, {{3, 3, PLAYER_START}, {12, 3, AWARD}, {20, 3, AWARD}, {28, 3, AWARD}, {36, 3, FINISH}, {18, 8, MOVABLE}});
    Frames(2);
    EnemyBodyScript* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    enemy->howOftenStartsPatrol = 1e6f;
    engine::Ref<EnemyBodyScript> foe(enemy);
    EXPECT_TRUE(WaitFor("a hit on the enemy", [&] { return !foe || foe->enemyHealth < 100.0f; }, 40.0));
    WaitFor("the level's end", [&] { return LevelOver(*autoPlayer); }, 120.0);
    ASSERT_TRUE(LevelOver(*autoPlayer));
    EXPECT_GT(autoPlayer->GetResults().front().shots, 0) << autoPlayer->GetResults().front().Summary();
}

TEST_F(AutoPlayerRulesTest, TurnsAsideForHealthWhenLow)
{
    // Health lies off the straight way to the awards and the finish.
    AutoPlayerScript* autoPlayer =
        Play(40, 14, {{3, 3, PLAYER_START}, {10, 3, AWARD}, {16, 3, AWARD}, {22, 3, AWARD}, {30, 3, FINISH}, {14, 10, HEALTH}});
    EnemyBodyScript::staticHarmlessForTests = true;
    Frames(2);
    auto supplies = [&] {
        int n = 0;
        for (CollectableObjectScript* c : runtime->FindObjectsOfType<CollectableObjectScript>())
            n += c->IsIntact() && c->GetGameObject().name.find("Health") != std::string::npos ? 1 : 0;
        return n;
    };
    const int healthSupplies = supplies();
    ASSERT_GT(healthSupplies, 0);
    PlayerControllerScript* vehicle = Player();
    vehicle->playerHealth = 30.0f;
    EXPECT_TRUE(WaitFor("a health supply taken", [&] { return supplies() < healthSupplies; }, 60.0));
    WaitFor("the level's end", [&] { return LevelOver(*autoPlayer); }, 120.0);
    ASSERT_TRUE(LevelOver(*autoPlayer));
    EXPECT_TRUE(autoPlayer->GetResults().front().IsWon()) << autoPlayer->GetResults().front().Summary();
}

} // namespace
