/*
 * Checks what the vehicle has when a level begins: energy, health, ammunition and the state of its
 * parts. The parameterized test stores a result for the level before, builds the scene, runs one
 * frame and compares the values with a table row. The plain tests cover a missing entry for the
 * previous level and the parts that have to be shown, hidden or detached at the start. Level and
 * stored result must be set before Build.
 */
#include "PlayerFixture.h"

namespace {

// One row of the table: the level and earlier result that go in, and the starting values expected
// from them. The ammunition is listed in the order of weapons A to D.
struct StartCase {
    const char* level;
    int previousResult;  // stored result of the level before, where there is one
    float energy;
    float health;
    int ammunition[4];
};

class PlayerStartTest : public PlayerFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PlayerStartTest, StartingValuesFollowThePreviousLevel)
{
    const StartCase& c = GetParam();
    UseLevel(c.level);
    int level = std::stoi(c.level);
    // The array starts with level 1 at index 0, so level 7 finds the result of level 6 at index 5.
    // Levels 0 and 1 have no level before them, and their previousResult is ignored.
    if (level >= 2) gameManager->levelsStatusArray[level - 2] = c.previousResult;
    Build();
    Frames(1);
    EXPECT_FLOAT_EQ(player->playerEnergy, c.energy);
    EXPECT_FLOAT_EQ(player->playerHealth, c.health);
    EXPECT_EQ(player->bulletsAmountWeapon_A, c.ammunition[0]);
    EXPECT_EQ(player->bulletsAmountWeapon_B, c.ammunition[1]);
    EXPECT_EQ(player->bulletsAmountWeapon_C, c.ammunition[2]);
    EXPECT_EQ(player->bulletsAmountWeapon_D, c.ammunition[3]);
    EXPECT_EQ(player->currentWeaponType, weaponTypeEnum::Weapon_A);
    // bulletsAmount repeats the count of the selected weapon, which is A at the start.
    EXPECT_EQ(player->bulletsAmount, c.ammunition[0]);
    EXPECT_FLOAT_EQ(player->fireDelay, 0.5f);
    EXPECT_EQ(player->playerMode, playerModeEnum::Active);
    // Weapon A is selected silently.
    EXPECT_EQ(SoundsPlayed("FX Weapon A - Reloading"), 0u);
}

// The rows for level 7 differ only in the earlier result. Results 3 and 4 give the same supplies,
// and a negative result counts like 0: energy 10 and the base ammunition 30, 4, 2, 3.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerStartTest,
                         ::testing::Values(StartCase{"0", 0, 0, 100, {30, 4, 2, 3}},
                                           StartCase{"1", 0, 70, 50, {30, 4, 2, 3}},
                                           StartCase{"7", 1, 40, 100, {50, 8, 4, 6}},
                                           StartCase{"7", 2, 70, 100, {60, 9, 5, 7}},
                                           StartCase{"7", 3, 100, 100, {70, 11, 6, 8}},
                                           StartCase{"7", 4, 100, 100, {70, 11, 6, 8}},
                                           StartCase{"7", 0, 10, 100, {30, 4, 2, 3}},
                                           StartCase{"7", -2, 10, 100, {30, 4, 2, 3}}));

class PlayerStartFailureTest : public PlayerFixture {};

TEST_F(PlayerStartFailureTest, APreviousLevelWithoutEntryLogsAndKeepsTheBase)
{
    UseLevel("60");
    // A save from a build with fewer levels: level 59 has no entry.
    gameManager->levelsStatusArray.resize(20);
    Build();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot find previous level in SetInitialPlayerEnergy()"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot find previous level in SetInitialAmountOfWeaponsAmount()"));
    EXPECT_FLOAT_EQ(player->playerEnergy, 0.0f);
    EXPECT_FLOAT_EQ(player->playerHealth, 100.0f);
    EXPECT_EQ(player->bulletsAmountWeapon_A, 30);
}

TEST_F(PlayerStartFailureTest, TheVehicleStartsReadyToDrive)
{
    Build();
    Frames(1);
    EXPECT_TRUE(player->canPlayerMove);
    EXPECT_EQ(player->playerDirection, "None");
    EXPECT_EQ(player->playerTarget.Get(), Child("Player Target"));
    EXPECT_FALSE(Child("Player Point Indicator")->GetActiveSelf());
    EXPECT_FALSE(Child("Particle System Effects")->GetActiveSelf());
    EXPECT_TRUE(Child("Position Indicator")->GetActiveSelf());
    EXPECT_FALSE(Child("Player Down Container/Player Hand Left")->GetActiveSelf());
    EXPECT_FALSE(Child("Player Smoke")->GetActiveSelf());
    // The magazines leave the moving vehicle and hold only hidden bullets.
    for (const char* name : {"Player Magazine A", "Player Magazine B", "Player Magazine C", "Player Magazine D"}) {
        // The search covers the whole scene, because a magazine that has left the vehicle can't be
        // found among its children.
        engine::GameObject* magazine = runtime->Find(name);
        ASSERT_NE(magazine, nullptr) << name;
        EXPECT_FALSE(magazine->GetTransform().IsChildOf(vehicle->GetTransform())) << name;
        for (const auto& bullet : magazine->GetChildren()) EXPECT_FALSE(bullet->GetActiveSelf()) << bullet->name;
    }
}

} // namespace
