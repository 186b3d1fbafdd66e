/*
 * Checks what becomes of pickups laid in a test world: touched by the vehicle they add energy,
 * health, ammunition or awards or end the level, and hit by blasts or bullets some of them turn
 * into ruins. Most tests place a pickup, bring about a Touch or a Blast, let the clock run and
 * then read the player's numbers, the sounds and the spawned effects. Taken, ruined and untouched
 * pickups are told apart by their collider and their active children. An engine::Ref kept over the
 * wait tells whether the object still exists.
 */
#include <ostream>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "player/BulletScript.h"

namespace {

using engine::GameObject;

// Hidden children are passed over, so with no active child the answer is true. Every active child
// must carry a SpriteRenderer, since the pointer is used unchecked.
bool IsTransparent(const GameObject& pickup)
{
    for (auto& child : pickup.GetChildren())
        if (child->GetActiveSelf() && child->GetComponent<engine::SpriteRenderer>()->color.a != 0.0f) return false;
    return true;
}

bool ColliderOn(const GameObject& pickup) { return pickup.GetComponent<engine::PolygonCollider2D>()->GetEnabled(); }

// A ruin has its collider off and shows exactly the children with "Damaged Sprite" in their names:
// another child still active, or a damaged one still hidden, gives false. The collider alone would
// not do, since a collected pickup loses it too.
bool IsRuined(const GameObject& pickup)
{
    if (ColliderOn(pickup)) return false;
    for (auto& child : pickup.GetChildren())
        if (child->GetActiveSelf() != (child->name.find("Damaged Sprite") != std::string::npos)) return false;
    return true;
}

class CollectableTest : public WorldFixture {
protected:
    void SetUp() override { Build(); }
};

// ---------------------------------------------------------------- pickups

class InactivePickupTest : public CollectableTest, public ::testing::WithParamInterface<playerModeEnum> {};

TEST_P(InactivePickupTest, AVehicleThatIsNotActiveTakesNothing)
{
    GameObject* energy = Pickup("Energy 1", {0, 0}, true);
    player->playerEnergy = 20.0f;
    player->playerMode = GetParam();
    Touch(energy);
    // Longer than the second a taken pickup lasts, so late consequences of a wrong pick-up would
    // show as well.
    RunFor(1.5);
    engine::Ref<GameObject> ref = energy;
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ColliderOn(*energy));
    EXPECT_FALSE(IsTransparent(*energy));
    EXPECT_TRUE(energy->GetComponent<CollectableObjectScript>()->IsIntact());
    EXPECT_FLOAT_EQ(player->playerEnergy, 20.0f);
    EXPECT_EQ(Spawned("Collected Effect 1"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, InactivePickupTest, ::testing::Values(playerModeEnum::Inactive, playerModeEnum::Dead));

TEST_F(CollectableTest, EnergyArrivesAFrameLaterCappedAndThePickupGoesASecondLater)
{
    GameObject* energy = Pickup("Energy Rewarded 2", {0, 0}, true);
    engine::Ref<GameObject> ref = energy;
    player->playerEnergy = 95.0f;
    vehicle->GetTransform().SetPosition({0, 0});
    // The vehicle is put on the pickup without Touch, so that the loop stops at the very frame of
    // the contact. One second of game time and 120 frames bound it in case no contact comes.
    for (int frame = 0; ColliderOn(*energy) && engine::Time::GameTime() < 1.0 && frame < 120; ++frame) Frames(1);
    ASSERT_FALSE(ColliderOn(*energy));
    const double takenAt = engine::Time::GameTime();
    EXPECT_TRUE(IsTransparent(*energy));
    // Still 95 in the frame of the contact. Starting this near the top makes the 100 one frame
    // later show the cap as well as the delay.
    EXPECT_FLOAT_EQ(player->playerEnergy, 95.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(player->playerEnergy, 100.0f);
    EXPECT_EQ(Spawned("Collected Effect 1"), 1u);
    // The frame already run since the contact is taken off, so this ends 0.95 s after it, before
    // the removal; the 0.1 s below leads to about 1.05 s, past it.
    RunFor(0.95 - (engine::Time::GameTime() - takenAt));
    EXPECT_TRUE(ref);
    RunFor(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(CollectableTest, HealthArrivesHalfASecondLater)
{
    GameObject* health = Pickup("Health 3", {0, 0});
    player->playerHealth = 40.0f;
    Touch(health);
    EXPECT_FALSE(ColliderOn(*health));
    EXPECT_EQ(Spawned("Collected Effect 2"), 1u);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(player->playerHealth, 40.0f);
    // 0.4 s stayed short of the half second; 0.4 + 0.15 = 0.55 s is past it.
    RunFor(0.15);
    EXPECT_FLOAT_EQ(player->playerHealth, 50.0f);
}

// One pickup name and the bullets it must add to weapons A, B, C and D, in that order.
struct WeaponCase {
    const char* name;
    int a, b, c, d;
};
// GoogleTest prints parameters through this operator, so a failing case shows its pickup's name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const WeaponCase& c) { return out << c.name; }

class WeaponPickupTest : public CollectableTest, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(WeaponPickupTest, TheLetterInTheNameChoosesTheAmmunition)
{
    const WeaponCase& w = GetParam();
    // Only the differences are compared, so the starting amounts do not matter, and checking all
    // four catches bullets that go to the wrong weapon.
    const int before[4] = {player->bulletsAmountWeapon_A, player->bulletsAmountWeapon_B, player->bulletsAmountWeapon_C,
                           player->bulletsAmountWeapon_D};
    GameObject* supply = Pickup(w.name, {0, 0}, true);
    Touch(supply);
    EXPECT_EQ(player->bulletsAmountWeapon_A - before[0], w.a);
    EXPECT_EQ(player->bulletsAmountWeapon_B - before[1], w.b);
    EXPECT_EQ(player->bulletsAmountWeapon_C - before[2], w.c);
    EXPECT_EQ(player->bulletsAmountWeapon_D - before[3], w.d);
    EXPECT_EQ(SoundsStartingWith("FX Weapon - Collecting - "), 1u);
    EXPECT_EQ(Spawned("Collected Effect 2"), 1u);
    engine::Ref<GameObject> ref = supply;
    RunFor(1.05);
    EXPECT_FALSE(ref);
}

// Text after the letter changes nothing: "Weapon C (2)" gives 5 to C. "Weapon Supply" matches no
// weapon and adds no bullets, yet it is collected with sound and effect like the rest.
INSTANTIATE_TEST_SUITE_P(Letters, WeaponPickupTest,
                         ::testing::Values(WeaponCase{"Weapon A", 20, 0, 0, 0}, WeaponCase{"Weapon B Rewarded", 0, 4, 0, 0},
                                           WeaponCase{"Weapon C (2)", 0, 0, 5, 0}, WeaponCase{"Weapon D", 0, 0, 0, 10},
                                           WeaponCase{"Weapon Supply", 0, 0, 0, 0}));

// ---------------------------------------------------------------- awards and the finish

class AwardTest : public WorldFixture {
protected:
    void SetUp() override
    {
        // Laid before Build, so that the indicator is there when the game manager looks for it.
        finish = Pickup("Finish Position(Clone)", {30, 30});
        indicator = finish->GetTransform().Find("Main Sprite")->GetGameObject().GetComponent<engine::SpriteRenderer>();
        Build();
        // The game manager finds the indicator 0.2 s of real time after its first frame.
        RunFor(0.3);
    }
    // The tests compare raw pointers, which relies on the library giving the same sprite object
    // for the same path.
    const engine::Sprite* Indicator(const char* colour) const
    {
        return engine::SpriteLibrary::Load(std::string("Art/_Mandatory Elements/_Indicators/_finish_point_indicator_") + colour)
            .get();
    }
    GameObject* finish = nullptr;
    engine::SpriteRenderer* indicator = nullptr;
};

TEST_F(AwardTest, EachAwardCountsAndOnlyTheFirstOpensTheFinish)
{
    EXPECT_EQ(indicator->GetSprite(), Indicator("red"));
    std::vector<GameObject*> awards;
    for (int i = 0; i < 3; ++i) awards.push_back(Pickup("Award(Clone)", {4.0f * i, 0}));
    for (int i = 0; i < 3; ++i) {
        Touch(awards[i]);
        EXPECT_EQ(gameManager->collectedAwardsAmount, i + 1);
        EXPECT_EQ(indicator->GetSprite(), Indicator("green"));
        EXPECT_EQ(awards[i]->GetComponent<engine::Animator>()->GetCurrentStateName(), "Award_End_Animation");
        EXPECT_TRUE(IsTransparent(*awards[i]));
    }
    EXPECT_EQ(SoundsPlayed("FX Award - Collected"), 3u);
    EXPECT_EQ(Spawned("Collected Effect 1"), 3u);
    // The finish announces itself once, 3 s of real time after the first award, paused or not.
    engine::Time::SetTimeScale(0.0f);
    // 190 frames, about 3.17 s of real time, while game time stands still.
    Frames(60 * 3 + 10);
    EXPECT_EQ(SoundsPlayed("FX Finish Point - Ready"), 1u);
}

struct FinishCase {
    int awards;
    gameStatusEnum status;
    int levelEntry;
};
std::ostream& operator<<(std::ostream& out, const FinishCase& c) { return out << c.awards << " awards"; }

class FinishTest : public WorldFixture, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishTest, TheAwardsDecideHowTheLevelEnds)
{
    const FinishCase& c = GetParam();
    GameObject* finish = Pickup("Finish Position(Clone)", {0, 0});
    Build("1");
    // Counted in the manager directly, without award objects, so that only the number decides.
    for (int i = 0; i < c.awards; ++i) gameManager->AddOneAward();
    Touch(finish);
    EXPECT_EQ(gameManager->gameStatus, c.status);
    EXPECT_EQ(player->playerMode, playerModeEnum::Inactive);
    EXPECT_FALSE(ColliderOn(*finish));
    // The game manager takes over: progress changes only for a success, after its delay.
    RunFor(1.5);
    // Unlike collected energy or weapons, gone after about a second, the finish is still there
    // after 1.5 s.
    engine::Ref<GameObject> ref = finish;
    EXPECT_TRUE(ref);
    EXPECT_EQ(gameManager->levelsStatusArray[0], c.levelEntry);
    // A success sets the second level's entry to 4, the value the first one keeps when the level
    // is not won; otherwise it stays 0.
    EXPECT_EQ(gameManager->levelsStatusArray[1], c.awards > 0 ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(Awards, FinishTest,
                         ::testing::Values(FinishCase{0, gameStatusEnum::NotSucceded, 4},
                                           FinishCase{1, gameStatusEnum::Succeded, 1},
                                           FinishCase{3, gameStatusEnum::Succeded, 3}));

// ---------------------------------------------------------------- ruins

struct BlastCase {
    const char* pickup;
    float radius;
    bool ruined;
};
std::ostream& operator<<(std::ostream& out, const BlastCase& c) { return out << c.pickup << " / radius " << c.radius; }

class BlastTest : public CollectableTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(BlastTest, EnergyAlwaysFallsWeaponSuppliesOnlyToSmallBlasts)
{
    const BlastCase& c = GetParam();
    GameObject* pickup = Pickup(c.pickup, {0, 0}, true);
    // With a radius of 0.45 the blast ends 0.05 short of the pickup's centre, so it touches only
    // through the width of the collider.
    Blast("Explosion Bullet Player A(Clone)", {0.5f, 0}, c.radius);
    Frames(2);
    // The ruins wait 0.2 to 0.6 s.
    RunFor(0.15);
    // Two frames and 0.15 s make about 0.18 s, under the shortest wait; the next 0.5 s lead to
    // about 0.68 s, past the longest.
    EXPECT_TRUE(ColliderOn(*pickup));
    RunFor(0.5);
    EXPECT_EQ(IsRuined(*pickup), c.ruined);
    EXPECT_EQ(Spawned("Explosion Object Energy"), c.ruined ? 1u : 0u);
    EXPECT_EQ(Spawned("Exp Remains"), c.ruined ? 1u : 0u);
    EXPECT_EQ(Spawned("Explosion Effect 3"), c.ruined ? 1u : 0u);
    EXPECT_EQ(SoundsStartingWith("FX Explossion - Explode - "), c.ruined ? 1u : 0u);
    // Ruins stay for the rest of the level and can no longer be taken.
    RunFor(3.0);
    engine::Ref<GameObject> ref = pickup;
    ASSERT_TRUE(ref);
    if (c.ruined) {
        Touch(pickup);
        // Both effects are counted because energy shows the first and weapon supplies the second.
        EXPECT_EQ(Spawned("Collected Effect 1") + Spawned("Collected Effect 2"), 0u);
    }
}

// The pairs bracket the rule: energy falls at 1.25 and at 0.45, a weapon supply at 0.45 but not at
// 0.8, health and awards not even at 0.45.
INSTANTIATE_TEST_SUITE_P(Radii, BlastTest,
                         ::testing::Values(BlastCase{"Energy 1", 1.25f, true}, BlastCase{"Energy 2", 0.45f, true},
                                           BlastCase{"Weapon A", 0.45f, true}, BlastCase{"Weapon B", 0.8f, false},
                                           BlastCase{"Health 1", 0.45f, false}, BlastCase{"Award", 0.45f, false}));

TEST_F(CollectableTest, OneBlastSetsOffAChainOfEnergyContainers)
{
    std::vector<GameObject*> chain;
    // The containers stand at x = 0, 1.5, 3 and 4.5. The blast below reaches from -0.8 to 0.45, so
    // the later ones have to fall to their neighbours' explosions, while the far one is 4.5 units
    // from the last.
    for (int i = 0; i < 4; ++i) chain.push_back(Pickup("Energy " + std::to_string(i + 1), {1.5f * i, 0}, true));
    GameObject* far = Pickup("Energy 5", {9.0f, 0}, true);
    GameObject* weapon = Pickup("Weapon D", {0, 1.5f}, true);
    Blast("Explosion Object Player(Clone)", {-0.8f, 0}, 1.25f);
    // Four waits of at most 0.6 s add up to 2.4 s, so the whole chain fits.
    RunFor(3.0);
    for (GameObject* energy : chain) EXPECT_TRUE(IsRuined(*energy)) << energy->name;
    EXPECT_EQ(Spawned("Explosion Object Energy"), 4u);
    EXPECT_TRUE(ColliderOn(*far));
    // Reached by the object blasts, but they are too big to ruin a weapon supply.
    EXPECT_TRUE(ColliderOn(*weapon));
}

TEST_F(CollectableTest, TwoBlastsRuinAContainerOnce)
{
    GameObject* energy = Pickup("Energy 1", {0, 0}, true);
    Blast("Explosion Bullet Player A(Clone)", {0.5f, 0}, 0.45f);
    Blast("Explosion Bullet Player B(Clone)", {-0.5f, 0}, 0.4f);
    // Past the longest wait of 0.6 s, so a second explosion from the other blast would have shown
    // by now.
    RunFor(1.0);
    EXPECT_TRUE(IsRuined(*energy));
    EXPECT_EQ(Spawned("Explosion Object Energy"), 1u);
}

TEST_F(CollectableTest, ABulletRuinsAnEnergyContainerAtOnce)
{
    GameObject* energy = Pickup("Energy 3", {5, 5}, true);
    GameObject* shell = runtime->CreateGameObject("Bullet A 01");
    auto* bullet = shell->AddComponent<BulletScript>();
    bullet->BulletType = BulletScript::BulleTypeEnum::PlayersBullet;
    bullet->BulletContainer = shell;
    Frames(1);
    // The hit is reported by a direct call, so the bullet need not fly there. Two frames are far
    // less than the 0.2 s a blast would take.
    bullet->CheckTriggeredObject(*energy->GetComponent<engine::PolygonCollider2D>());
    Frames(2);
    EXPECT_TRUE(IsRuined(*energy));

    // Named like an energy container but without the pickup's script: the bullet cannot ruin it
    // and only logs a message, in Polish, that the destruction could not be started.
    GameObject* plain = runtime->CreateGameObject("Energy Barrel");
    plain->AddComponent<engine::PolygonCollider2D>();
    // The shell is its own BulletContainer here, so it is made active again before the second hit.
    shell->SetActive(true);
    bullet->CheckTriggeredObject(*plain->GetComponent<engine::PolygonCollider2D>());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "Nie udalo sie wywolac zniszczenia obiektu Energy Barrel"));
}

} // namespace
