/*
 * Hurts enemies either directly through ModifyEnemyHealthByGivenValue or with explosions from the
 * level generator, then checks health, sprites, speeds and what a death leaves in the scene.
 * OneEnemy supplies a lone enemy far from the vehicle, so that other damage does not blur the
 * numbers. Death is noted inside the call, but the container goes only after a short run of
 * frames, so tests hold it by a Ref and leave the enemy pointer alone from then on.
 */
#include "EnemyFixture.h"
#include "level/LevelGeneratorScript.h"

// Health, its display, death and its leftovers.
namespace {

using M = enemyModeEnum;

class EnemyDamageTest : public EnemyFixture {
protected:
    // Replaces the whole runtime, which makes pointers from an earlier call dangle. The huge
    // patrol interval keeps the enemy where the map put it. Null means that the map produced no
    // enemy.
    EnemyBodyScript* OneEnemy(uint32_t kind)
    {
        WriteLevel(2, 40, 14, {{3, 2, PLAYER_START}, {22, 9, kind}});
        Load(2);
        Frames(2);
        EnemyBodyScript* enemy = Enemy();
        if (enemy) enemy->howOftenStartsPatrol = 1e6f;
        return enemy;
    }
    // Counts all drops present in the level, so a caller interested in new ones takes the
    // difference of two calls.
    int RewardedDrops() const
    {
        int n = 0;
        for (auto& set : runtime->Find("Generated_Elements")->GetChildren())
            n += set->name.find("Rewarded") != std::string::npos ? 1 : 0;
        return n;
    }
    // Gives the index of the one active segment, -1 if none is active and 99 if several are, so a
    // bar showing two segments at once cannot pass for a right one.
    static int ShownSegment(const EnemyBodyScript& enemy)
    {
        int shown = -1;
        for (size_t i = 0; i < enemy.enemyHealthBarArray.size(); ++i)
            if (enemy.enemyHealthBarArray[i]->GetActiveSelf()) shown = shown == -1 ? int(i) : 99;
        return shown;
    }
};

TEST_F(EnemyDamageTest, ABossTakesAThirdOfEveryHit)
{
    struct Case {
        uint32_t kind;
        float afterBullet;
    };
    // A hit of 26 leaves an ordinary enemy at 74, but a boss loses only 26 / 3 and keeps about
    // 91.33.
    for (Case c : {Case{MOVABLE, 74.0f}, Case{BOSS, 100.0f - 26.0f / 3.0f}}) {
        EnemyBodyScript* enemy = OneEnemy(c.kind);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->isBossEnemy, c.kind == BOSS);
        enemy->ModifyEnemyHealthByGivenValue(-26.0f);
        EXPECT_NEAR(enemy->enemyHealth, c.afterBullet, 1e-4f);
    }
}

TEST_F(EnemyDamageTest, AnEnergyBlastLeavesHalfHealthWithSmokeAndHalfSpeedsAndASecondKills)
{
    EnemyBodyScript* enemy = OneEnemy(MOVABLE);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(ShownSegment(*enemy), 3);
    // The speeds are read before the blast, since halving overwrites them.
    const float run = enemy->enemyRunSpeed;
    const float patrol = enemy->enemyPatrolSpeed;
    auto* generator = runtime->FindObjectOfType<LevelGeneratorScript>();
    generator->GenerateObject("Explosion Object Energy", &enemy->GetGameObject());
    // The explosion acts through the running game and not inside GenerateObject, so frames have to
    // pass before the health changes.
    RunFor(0.2);
    EXPECT_FLOAT_EQ(enemy->enemyHealth, 49.0f);
    EXPECT_EQ(ShownSegment(*enemy), 1);
    EXPECT_TRUE(enemy->enemyTopDamageSprite->GetActiveSelf());
    EXPECT_TRUE(enemy->enemyBottomDamageSprite->GetActiveSelf());
    EXPECT_TRUE(enemy->smokEffectOnEnemy->GetActiveSelf());
    EXPECT_FLOAT_EQ(enemy->enemyRunSpeed, run / 2);
    EXPECT_FLOAT_EQ(enemy->enemyPatrolSpeed, patrol / 2);
    EXPECT_EQ(enemy->enemyMode, M::Focus);
    // Hurt again in the same band: slowed only once.
    enemy->ModifyEnemyHealthByGivenValue(-5.0f);
    EXPECT_FLOAT_EQ(enemy->enemyRunSpeed, run / 2);

    engine::Ref<engine::GameObject> container(enemy->enemyContainerRef.Get());
    // 44 health is left after the blast to 49 and the hit of 5, less than the 51 the first blast
    // took, so this one kills.
    generator->GenerateObject("Explosion Object Energy", &enemy->GetGameObject());
    RunFor(0.3);
    EXPECT_FALSE(container);
}

TEST_F(EnemyDamageTest, ADeathMakesOneBangOneSetOfRemainsAndIsGoneATenthLater)
{
    struct Case {
        uint32_t kind;
        std::vector<const char*> remains;
    };
    for (const Case& c : {Case{MOVABLE, {"Enemy Remains A"}}, Case{UNMOVABLE, {"Enemy Remains A", "Enemy Remains Platform"}},
                          Case{TOWER, {"Enemy Tower Remains"}}}) {
        EnemyBodyScript* enemy = OneEnemy(c.kind);
        ASSERT_NE(enemy, nullptr);
        // With the sound list emptied, each sound played leaves a log line, which is how the bangs
        // are counted below.
        SilenceSounds();
        engine::LogCapture log;
        engine::Ref<engine::GameObject> container(enemy->enemyContainerRef.Get());
        // The first hit leaves 40 and the second passes zero, so death comes from the sum of hits
        // and not from a single large one.
        enemy->ModifyEnemyHealthByGivenValue(-60.0f);
        enemy->ModifyEnemyHealthByGivenValue(-60.0f);
        EXPECT_EQ(enemy->enemyMode, M::Dead);
        // A hit between death and removal changes nothing more.
        enemy->ModifyEnemyHealthByGivenValue(-30.0f);
        EXPECT_FALSE(enemy->enemySprites->GetActiveSelf());
        RunFor(0.05);
        // At 0.05 s the container must still be there and at 0.15 s it must be gone; the removal
        // lies between the two.
        EXPECT_TRUE(container);
        RunFor(0.1);
        EXPECT_FALSE(container);
        size_t bangs = 0;
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        for (auto& line : log.Lines()) bangs += line.text.rfind("Sound: FX Explossion - Explode - ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(bangs, 1u);
        for (const char* r : c.remains) EXPECT_EQ(CountObjects(r), 1) << r;
        EXPECT_EQ(CountObjects("Explosion Object Enemy(Clone)"), 1);
    }
}

TEST_F(EnemyDamageTest, ATowerBossShowsTheRemainsWaitingBesideIt)
{
    WriteLevel(2, 40, 14, {{3, 2, PLAYER_START}, {22, 9, 0x770044ff}});
    Load(2);
    Frames(2);
    EnemyBodyScript* boss = Enemy();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->isTowerEnemy);
    // The boss and its remains are siblings under one parent, so the remains are looked up there
    // and outlast the boss's own container.
    engine::GameObject* set = boss->enemyContainerRef->GetParent();
    ASSERT_NE(set, nullptr);
    engine::Transform* remains = set->GetTransform().Find("Enemy Boss Tower Remains 1");
    ASSERT_NE(remains, nullptr);
    EXPECT_FALSE(remains->GetGameObject().GetActiveSelf());
    boss->ModifyEnemyHealthByGivenValue(-200.0f);
    RunFor(0.2);
    EXPECT_TRUE(remains->GetGameObject().GetActiveSelf());
    // The ready-made remains take the place of the generated ones; having both would show two
    // wrecks.
    EXPECT_EQ(CountObjects("Enemy Tower Remains"), 0);
}

// One death in six drops a reward: 300 deaths over five seeded levels.
TEST_F(EnemyDamageTest, RewardsDropAtOneDeathInSix)
{
    std::vector<Pixel> pixels{{3, 2, PLAYER_START}};
    // Ten columns and six rows, four units apart, from (2, 8) to (38, 28), clear of the vehicle at
    // (3, 2).
    for (int i = 0; i < 60; ++i) pixels.push_back({2 + (i % 10) * 4, 8 + (i / 10) * 4, MOVABLE});
    WriteLevel(2, 42, 32, pixels);
    int rewards = 0;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        // Seeded before the load, so that random draws made while the level is built repeat as
        // well.
        engine::Random::InitState(seed);
        Load(2);
        Frames(2);
        const int before = RewardedDrops();
        auto enemies = Enemies();
        ASSERT_EQ(enemies.size(), 60u);
        for (EnemyBodyScript* e : enemies) e->ModifyEnemyHealthByGivenValue(-150.0f);
        // No frame runs between the hits and this count: a reward is created inside the call that
        // kills.
        rewards += RewardedDrops() - before;
    }
    // 50 expected; the bounds are three standard deviations.
    EXPECT_GE(rewards, 31);
    EXPECT_LE(rewards, 69);
}

} // namespace
