/*
 * Places enemies a few units from a parked vehicle and watches, frame by frame, how they pass from
 * idle to focus or attack. Sight and rays lead to an attack, while hits and noise lead to focus
 * unless an attack is already running. Many checks are about something that must not happen during
 * a stretch of time, so they collect what they saw in flags that stay set once raised and judge
 * them at the end. Time limits are in game time, which advances by a sixtieth of a second per
 * frame.
 */
#include "EnemyFixture.h"
#include "level/LevelGeneratorScript.h"
#include "platform/input/InputSystem.h"

// Sight, rays, the attack's first shot and focus, with the vehicle standing still.
namespace {

using M = enemyModeEnum;

class EnemyPerceptionTest : public EnemyFixture {
protected:
    // The one enemy of the map, kept from patrolling.
    EnemyBodyScript* Staying()
    {
        Frames(2);
        EnemyBodyScript* enemy = Enemy();
        if (enemy) enemy->howOftenStartsPatrol = 1e6f;
        return enemy;
    }
    // A ray's active flag is what marks it as flying, the same way BulletsInFlight reads bullets.
    bool AnyRayInFlight(const EnemyBodyScript& enemy) const
    {
        for (auto& ray : enemy.raysArray)
            if (ray->GetActiveSelf()) return true;
        return false;
    }
};

TEST_F(EnemyPerceptionTest, AWallStopsTheRaysAndOnlyAClearLineOfSightStartsTheAttack)
{
    WriteLevel(2, 40, 12, {{3, 5, PLAYER_START}, {8, 5, MOVABLE}});
    Load(2);
    // The wall covers x from 5.2 to 5.8 and y from 2 to 8, right across the line from the enemy at
    // x = 8 to the vehicle at x = 3.
    engine::GameObject* wall = AddWall({5.5f, 5.0f}, {0.6f, 6.0f});
    EnemyBodyScript* enemy = Staying();
    ASSERT_NE(enemy, nullptr);
    bool raysFlew = false;
    for (int i = 0; i < 4 * 60; ++i) {
        Frames(1);
        // Without proof that rays flew, an enemy that never looked for the vehicle would pass this
        // test too.
        raysFlew = raysFlew || AnyRayInFlight(*enemy);
        ASSERT_NE(enemy->enemyMode, M::Attack) << "at frame " << i;
    }
    EXPECT_TRUE(raysFlew);
    EXPECT_FALSE(enemy->isPlayerOnTarget);
    // No ray got past the wall.
    for (auto& ray : enemy->raysArray) EXPECT_GT(ray->GetTransform().GetPosition().x, 5.0f);

    // The counter-check: with nothing else changed but the wall gone, the same enemy must attack.
    runtime->Destroy(wall);
    EXPECT_TRUE(RunUntil([&] { return enemy->enemyMode == M::Attack; }, 2.0));
    EXPECT_EQ(enemy->huntedObjName, "Player_Sprites");
}

TEST_F(EnemyPerceptionTest, ATowerAttacksAsSoonAsItSeesAndShootsWithoutRays)
{
    WriteLevel(2, 40, 12, {{3, 5, PLAYER_START}, {8, 5, TOWER}});
    Load(2);
    EnemyBodyScript* tower = Staying();
    ASSERT_NE(tower, nullptr);
    const engine::Vector2 at = At(*tower);
    const float health = Player()->playerHealth;
    bool raysFlew = false;
    bool markerShown = false;
    int mostBullets = 0;
    // Its sight opens a second after the start; the first volley follows its cadence.
    ASSERT_TRUE(RunUntil([&] { return tower->enemyMode == M::Attack; }, 1.3));
    // The condition returns false on purpose, so RunUntil runs its full time and serves as a
    // per-frame sampler; its result is ignored.
    RunUntil(
        [&] {
            raysFlew = raysFlew || AnyRayInFlight(*tower);
            markerShown = markerShown || tower->huntDestination->GetActiveSelf();
            mostBullets = std::max(mostBullets, BulletsInFlight("EnemyBase Magazine A"));
            return false;
        },
        tower->shootingDelay + 2.0);
    EXPECT_EQ(tower->enemyMode, M::Attack);
    EXPECT_EQ(tower->attackStatus, enemyAttackStatus::ActiveAttack);
    EXPECT_FALSE(raysFlew);
    EXPECT_FALSE(markerShown);
    EXPECT_GE(mostBullets, 1);
    // Towers draw from a magazine of their own, so the one the movable enemies share must stay
    // untouched.
    EXPECT_EQ(BulletsInFlight("Enemy Magazine A"), 0);
    EXPECT_LT(Player()->playerHealth, health);
    EXPECT_FLOAT_EQ(At(*tower).x, at.x);
}

TEST_F(EnemyPerceptionTest, AMovableEnemyFiresOnlyOnceASecondRayHasSeenTheVehicle)
{
    WriteLevel(2, 40, 12, {{3, 5, PLAYER_START}, {9, 5, MOVABLE}});
    Load(2);
    EnemyBodyScript* enemy = Staying();
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(RunUntil([&] { return enemy->enemyMode == M::Attack; }, 3.0));
    // It stays well away from the vehicle, so that the attack is not ended by arriving.
    enemy->enemyRunSpeed = 0.3f;
    enemy->shootCounter = 100.0f;
    EXPECT_FALSE(enemy->isShootingClear);
    bool firedBeforeClear = false;
    const bool fired = RunUntil(
        [&] {
            const int bullets = BulletsInFlight("Enemy Magazine A");
            // Bullets and flag are read in the same frame and the result is kept; a shot fired too
            // early would be missed if the flag were read only at the end.
            firedBeforeClear = firedBeforeClear || (bullets > 0 && !enemy->isShootingClear);
            return bullets > 0;
        },
        2.0);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(firedBeforeClear);
}

TEST_F(EnemyPerceptionTest, AnEnemyTheVehicleDrivesIntoKeepsFightingAndHitsIt)
{
    WriteLevel(2, 40, 12, {{3, 5, PLAYER_START}, {5, 5, MOVABLE}});
    Load(2);
    EnemyBodyScript* enemy = Staying();
    ASSERT_NE(enemy, nullptr);
    // Facing the vehicle, which parks against the enemy's front, where the hunt marker lands.
    enemy->GetTransform().SetRotation(180.0f);
    auto& input = runtime->GetSystem<engine::InputSystem>();
    // Pushes the stick to the right, which drives the vehicle into the enemy; it is released once
    // the attack has begun.
    input.InjectGamepadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0.6f);
    // The touch starts the attack before the enemy's sight opens.
    ASSERT_TRUE(RunUntil([&] { return enemy->enemyMode == M::Attack; }, 0.9));
    input.InjectGamepadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    EXPECT_EQ(enemy->huntedObjName, "Player_Sprites");
    const float health = Player()->playerHealth;
    bool calmed = false;
    RunUntil(
        [&] {
            // Leaving the attack for a single frame is enough to fail, even if the enemy resumes
            // it afterwards.
            calmed = calmed || enemy->enemyMode != M::Attack;
            return false;
        },
        5.0);
    EXPECT_FALSE(calmed);
    EXPECT_TRUE(enemy->isShootingClear);
    EXPECT_LT(Player()->playerHealth, health);
}

TEST_F(EnemyPerceptionTest, AHitTurnsAnIdleEnemyToFocusButNotOneThatAttacks)
{
    WriteLevel(2, 40, 14, {{3, 2, PLAYER_START}, {22, 9, MOVABLE}});
    Load(2);
    EnemyBodyScript* enemy = Staying();
    ASSERT_NE(enemy, nullptr);
    auto* generator = runtime->FindObjectOfType<LevelGeneratorScript>();
    generator->GenerateObject("Explosion Bullet Player A", &enemy->GetGameObject());
    ASSERT_TRUE(RunUntil([&] { return enemy->enemyMode == M::Focus; }, 0.5));
    EXPECT_FLOAT_EQ(enemy->enemyHealth, 75.0f);
    EXPECT_EQ(enemy->focusMethod, enemyfocusMethod::LookAtPlayer);
    EXPECT_GE(enemy->GetFocusDelay(), 3.0f);
    EXPECT_LE(enemy->GetFocusDelay(), 6.0f);
    // The focus ends in idle after its time.
    EXPECT_TRUE(RunUntil([&] { return enemy->enemyMode == M::Idle; }, 6.5));

    // Attack is entered directly, so that the second hit meets an enemy already fighting. It takes
    // another 25 health, from 75 to 50, but must not pull the enemy back to focus.
    enemy->StartAttackMode(2.0f);
    generator->GenerateObject("Explosion Bullet Player A", &enemy->GetGameObject());
    RunFor(0.3);
    EXPECT_EQ(enemy->enemyMode, M::Attack);
    EXPECT_FLOAT_EQ(enemy->enemyHealth, 50.0f);
}

TEST_F(EnemyPerceptionTest, ANeighbourHearsTheHitAndLooksAtTheNoiseOrTheVehicle)
{
    WriteLevel(2, 40, 14, {{3, 2, PLAYER_START}, {22, 9, MOVABLE}, {24, 9, MOVABLE}});
    Load(2);
    Frames(2);
    auto enemies = Enemies();
    ASSERT_EQ(enemies.size(), 2u);
    for (EnemyBodyScript* e : enemies) e->howOftenStartsPatrol = 1e6f;
    // Which of the two is first does not matter: they are of one kind, two units apart, and the
    // checks compare them only with each other and the vehicle.
    EnemyBodyScript* hit = enemies[0];
    EnemyBodyScript* neighbour = enemies[1];
    // Makes the noise of a hit without the damage, so that only hearing is tested.
    hit->CreateEnemySoundIndicator();
    RunFor(0.2);
    EXPECT_EQ(hit->enemyMode, M::Focus);
    EXPECT_EQ(hit->focusMethod, enemyfocusMethod::LookAtPlayer);
    EXPECT_EQ(neighbour->enemyMode, M::Focus);
    // The neighbour's way of focusing is left open; it only has to have picked one.
    EXPECT_NE(neighbour->focusMethod, enemyfocusMethod::NA);
    // The one hit marks the vehicle; the neighbour marks where the noise came from.
    auto marked = [](const EnemyBodyScript& e) { return engine::Vector2(e.focusDestination->GetTransform().GetPosition()); };
    EXPECT_LT(engine::Vector2::Distance(marked(*hit), At(*Player())), 0.01f);
    EXPECT_LT(engine::Vector2::Distance(marked(*neighbour), At(*hit)), 0.01f);
    // The indicator is short-lived and must be off again after 0.2 s, or it would go on alerting
    // enemies.
    EXPECT_FALSE(hit->enemySoundIndicator->GetActiveSelf());
}

} // namespace
