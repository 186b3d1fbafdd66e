#include "EnemyFixture.h"

// In the first level of every theme, a vehicle that stands still in sight of an enemy is
// shot and loses health.
namespace {

class EnemyThemesTest : public EnemyFixture {};

TEST_F(EnemyThemesTest, AStillVehicleInSightIsShotInEveryTheme)
{
    for (int level : {1, 11, 21, 31, 41}) {
        // An emplacement: a tank could drive into the vehicle and stand in its own way.
        WriteLevel(level, 40, 12, {{3, 5, PLAYER_START}, {8, 6, UNMOVABLE}});
        Load(level);
        Frames(2);
        ASSERT_EQ(Enemies().size(), 1u) << level;
        const float health = Player()->playerHealth;
        int mostBullets = 0;
        const bool hurt = RunUntil(
            [&] {
                mostBullets = std::max(mostBullets, BulletsInFlight("Enemy Magazine A"));
                return Player()->playerHealth < health;
            },
            15.0);
        EXPECT_TRUE(hurt) << "level " << level;
        EXPECT_GE(mostBullets, 1) << "level " << level;
    }
}

// The switch for other tests' autoplayers: the same stand-off, and not a shot.
TEST_F(EnemyThemesTest, HarmlessEnemiesNeverFire)
{
    EnemyBodyScript::staticHarmlessForTests = true;
    WriteLevel(2, 40, 12, {{3, 5, PLAYER_START}, {8, 6, UNMOVABLE}, {7, 3, TOWER}});
    Load(2);
    Frames(2);
    const float health = Player()->playerHealth;
    bool attacked = false;
    RunUntil(
        [&] {
            for (EnemyBodyScript* e : Enemies()) attacked = attacked || e->enemyMode == enemyModeEnum::Attack;
            EXPECT_EQ(BulletsInFlight("Enemy Magazine A") + BulletsInFlight("EnemyBase Magazine A"), 0);
            return false;
        },
        8.0);
    EXPECT_TRUE(attacked);
    EXPECT_FLOAT_EQ(Player()->playerHealth, health);
}

} // namespace
