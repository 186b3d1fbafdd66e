/*
 * Fires the four weapons and follows their bullets from the magazine to their end. Bullets are
 * children of a magazine object: an inactive one is ready, an active one is in flight, so the
 * tests read the active children to see what was launched. A shot needs a selected weapon, a
 * counter past its delay and ammunition, which is why tests select first, then reload, then fire.
 * With the turret fixed at 90 degrees, the expected velocities can be worked out by hand.
 */
#include <vector>

#include "PlayerFixture.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "player/BulletScript.h"

namespace {

// A bullet's velocity as seen from the turret; a negative toLeft points to the right. With the
// barrel up, {14, -3} becomes (3, 14) in the scene.
struct Velocity {
    float alongBarrel;
    float toLeft;
};

// The expected behaviour of one weapon. The velocities stand in the order in which the bullets are
// taken from the magazine, so their number is also the number of bullets per press.
struct WeaponCase {
    weaponTypeEnum weapon;
    const char* magazine;
    float fireDelay;
    std::vector<Velocity> velocities;
};

class WeaponsTest : public PlayerFixture {
protected:
    static constexpr float TURRET_HEADING = 90.0f;  // barrel up, its left side towards -x

    void SetUp() override
    {
        Build();
        Frames(1);
        FaceAlongX();
        Child("Player Top Container")->GetTransform().SetRotation(TURRET_HEADING);
    }
    // The pointers still belong to the magazine, and they keep the order of its children, which
    // the pattern test relies on when it pairs bullets with velocities.
    std::vector<engine::GameObject*> Shown(const char* magazine) const
    {
        std::vector<engine::GameObject*> out;
        for (const auto& bullet : runtime->Find(magazine)->GetChildren())
            if (bullet->GetActiveSelf()) out.push_back(bullet.get());
        return out;
    }
    // Steps through the weapons as a player would. A change sets the fire counter back to 0, so
    // Reload has to come after this call, not before it.
    void Select(weaponTypeEnum weapon)
    {
        while (player->currentWeaponType != weapon) player->SelectNextWeaponType();
    }
    // Waits until the selected weapon is ready again.
    void Reload() { RunFor(player->fireDelay + 0.05); }
    // Adds up three variants of the fire sound, so it doesn't matter which of them a bullet plays.
    size_t FireSounds() const { return SoundsPlayed("FX Bullet - Fire - 1") + SoundsPlayed("FX Bullet - Fire - 2") + SoundsPlayed("FX Bullet - Fire - 3"); }
};

class WeaponPatternTest : public WeaponsTest, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(WeaponPatternTest, APressLaunchesTheWeaponsBulletsFromTheMuzzle)
{
    const WeaponCase& c = GetParam();
    Select(c.weapon);
    EXPECT_FLOAT_EQ(player->fireDelay, c.fireDelay);
    int before = player->bulletsAmount;
    Reload();
    // Called directly and followed by no frame, so the checks below see the bullets still at the
    // muzzle, before they have moved.
    player->FireIfRequested();

    std::vector<engine::GameObject*> shown = Shown(c.magazine);
    ASSERT_EQ(shown.size(), c.velocities.size());
    engine::Transform& muzzle = Child("Player Top Container/Cannon A")->GetTransform();
    engine::Vector2 barrel{0, 1};
    engine::Vector2 left{-1, 0};
    for (size_t i = 0; i < shown.size(); ++i) {
        engine::Vector2 expected = barrel * c.velocities[i].alongBarrel + left * c.velocities[i].toLeft;
        engine::Vector2 velocity = shown[i]->GetComponent<engine::Rigidbody2D>()->velocity;
        EXPECT_NEAR(velocity.x, expected.x, 1e-4f) << "bullet " << i;
        EXPECT_NEAR(velocity.y, expected.y, 1e-4f) << "bullet " << i;
        EXPECT_EQ(engine::Vector2(shown[i]->GetTransform().GetPosition()), engine::Vector2(muzzle.GetPosition()));
        EXPECT_NEAR(shown[i]->GetTransform().GetRotation(), TURRET_HEADING, 1e-3f);
    }
    // One unit per press however many bullets leave; the count change reloads audibly.
    EXPECT_EQ(player->bulletsAmount, before - 1);
    EXPECT_EQ(player->BulletsAmountOf(c.weapon), before - 1);
    EXPECT_FLOAT_EQ(player->fireCounter, 0.0f);
    RunFor(0.5);
    // The number of sounds is the square of the number of bullets: 1 for a single bullet, 9 for a
    // weapon that launches three.
    EXPECT_EQ(FireSounds(), c.velocities.size() * c.velocities.size());

    // The bullets fly on their velocity and end after three seconds.
    engine::Vector2 start = shown[0]->GetTransform().GetPosition();
    EXPECT_NEAR((engine::Vector2(shown[0]->GetTransform().GetPosition()) - start).Magnitude(), 0.0f, 1e-4f);
    // With the half second above, the bullets have flown for 2.95 s and must still be there; 0.1 s
    // later they are past three seconds. For weapon A the distance in this stretch is 18 * 2.45 =
    // 44.1 units.
    RunFor(2.45);
    EXPECT_EQ(Shown(c.magazine).size(), c.velocities.size());
    EXPECT_NEAR((engine::Vector2(shown[0]->GetTransform().GetPosition()) - start).Magnitude(),
                engine::Vector2(c.velocities[0].alongBarrel, c.velocities[0].toLeft).Magnitude() * 2.45f, 0.4f);
    RunFor(0.1);
    EXPECT_TRUE(Shown(c.magazine).empty());
}

// The test name takes its letter from the weapon's number, so the enum has to run from A to D
// starting at 0. Weapon B spreads its bullets sideways, while D gives them the same sideways speed
// and different forward speeds, so they draw apart along the barrel.
INSTANTIATE_TEST_SUITE_P(
    Weapons, WeaponPatternTest,
    ::testing::Values(WeaponCase{weaponTypeEnum::Weapon_A, "Player Magazine A", 0.5f, {{18, 0}}},
                      WeaponCase{weaponTypeEnum::Weapon_B, "Player Magazine B", 0.9f, {{14, -3}, {16, 0}, {14, 3}}},
                      WeaponCase{weaponTypeEnum::Weapon_C, "Player Magazine C", 1.2f, {{12, 0}}},
                      WeaponCase{weaponTypeEnum::Weapon_D, "Player Magazine D", 0.7f, {{26, 1}, {20, 1}, {14, 1}}}),
    [](const auto& info) { return std::string(1, "ABCD"[static_cast<int>(info.param.weapon)]); });

TEST_F(WeaponsTest, AWeaponFiresOnlyOnceItsCounterIsPastTheDelay)
{
    auto* light = Child("Player Top Container/Weapon Readiness Container/Weapon Readiness Indicator")
                      ->GetComponent<engine::SpriteRenderer>();
    Reload();
    // Green means ready, white that the counter is still running, and a later test sees red for an
    // empty magazine.
    EXPECT_EQ(light->color, (engine::Color{0, 1, 0, 1}));
    player->FireIfRequested();
    Frames(1);
    EXPECT_EQ(light->color, engine::Color::White());
    // A counter equal to the delay is not enough. The one bullet counted below is from the first
    // press.
    player->fireCounter = player->fireDelay;
    player->FireIfRequested();
    EXPECT_EQ(Shown("Player Magazine A").size(), 1u);
    // The counter stops just past the delay.
    RunFor(2.0);
    EXPECT_GT(player->fireCounter, player->fireDelay);
    EXPECT_LE(player->fireCounter, player->fireDelay + 1.0f / 60.0f + 1e-5f);
}

TEST_F(WeaponsTest, ChangingTheWeaponRestartsTheCounterAndReloads)
{
    Reload();
    player->SelectNextWeaponType();
    EXPECT_EQ(player->currentWeaponType, weaponTypeEnum::Weapon_B);
    EXPECT_FLOAT_EQ(player->fireCounter, 0.0f);
    EXPECT_EQ(player->bulletsAmount, player->bulletsAmountWeapon_B);
    EXPECT_EQ(SoundsPlayed("FX Weapon B - Reloading"), 1u);
    // The counter has just gone back to 0, so this press comes too early and must launch nothing.
    player->FireIfRequested();
    EXPECT_TRUE(Shown("Player Magazine B").empty());
    player->SelectNextWeaponType();
    player->SelectNextWeaponType();
    player->SelectNextWeaponType();
    EXPECT_EQ(player->currentWeaponType, weaponTypeEnum::Weapon_A);
}

TEST_F(WeaponsTest, TheLastUnitFiresThenTheMagazineIsEmpty)
{
    auto* light = Child("Player Top Container/Weapon Readiness Container/Weapon Readiness Indicator")
                      ->GetComponent<engine::SpriteRenderer>();
    // The second argument is a change, not a new count: with 30 bullets it is -29, which leaves
    // exactly one.
    player->UpdateAmountOfWeaponBullets(weaponTypeEnum::Weapon_A, 1 - player->bulletsAmountWeapon_A);
    EXPECT_EQ(player->bulletsAmount, 1);
    Reload();
    player->FireIfRequested();
    EXPECT_EQ(player->bulletsAmount, 0);
    EXPECT_EQ(Shown("Player Magazine A").size(), 1u);
    Frames(1);
    EXPECT_EQ(light->color, (engine::Color{1, 0, 0, 1}));
    // Waiting out the delay makes the empty magazine the only reason why nothing is fired. The
    // press plays its own sound and must not take the count below 0.
    Reload();
    player->FireIfRequested();
    EXPECT_EQ(player->bulletsAmount, 0);
    EXPECT_EQ(SoundsPlayed("FX Weapon - Empty Magazine"), 1u);
    // Supplies and bonuses add to any weapon; the selected one shows its count at once.
    player->UpdateAmountOfWeaponBullets(weaponTypeEnum::Weapon_D, 10);
    EXPECT_EQ(player->bulletsAmountWeapon_D, 13);
    // Weapon A is still selected, so the supplies for D leave the displayed count at 0.
    EXPECT_EQ(player->bulletsAmount, 0);
    player->UpdateAmountOfWeaponBullets(weaponTypeEnum::Weapon_A, 20);
    EXPECT_EQ(player->bulletsAmount, 20);
}

TEST_F(WeaponsTest, APressWithTooFewReadyBulletsLaunchesWhatIsLeftAndStillCostsOne)
{
    Select(weaponTypeEnum::Weapon_B);
    auto& bullets = runtime->Find("Player Magazine B")->GetChildren();
    // Marks all bullets but the last two as in flight. Adding 2 to i avoids subtracting from an
    // unsigned size, which would wrap around for fewer than two bullets.
    for (size_t i = 0; i + 2 < bullets.size(); ++i) bullets[i]->SetActive(true);
    int before = player->bulletsAmount;
    Reload();
    player->FireIfRequested();
    // The two remaining bullets take the first two velocities of the pattern: {14, -3} gives (3,
    // 14) and {16, 0} gives (0, 16). The third is dropped.
    engine::Vector2 first = bullets[bullets.size() - 2]->GetComponent<engine::Rigidbody2D>()->velocity;
    engine::Vector2 second = bullets[bullets.size() - 1]->GetComponent<engine::Rigidbody2D>()->velocity;
    EXPECT_NEAR(first.x, 3.0f, 1e-4f);
    EXPECT_NEAR(first.y, 14.0f, 1e-4f);
    EXPECT_NEAR(second.x, 0.0f, 1e-4f);
    EXPECT_NEAR(second.y, 16.0f, 1e-4f);
    EXPECT_EQ(player->bulletsAmount, before - 1);

    // All in flight: the press is spent and nothing leaves.
    Reload();
    player->FireIfRequested();
    EXPECT_EQ(player->bulletsAmount, before - 2);
}

TEST_F(WeaponsTest, ABulletThatLeavesTheCameraEndsAtOnce)
{
    auto* cameraObject = runtime->CreateGameObject("Main Camera");
    cameraObject->tag = engine::Camera::MAIN_CAMERA_TAG;
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 4.0f;
    Frames(1);
    Reload();
    player->FireIfRequested();
    // Up at 18 units per second, it leaves a view 4 units high above the centre within 0.3 s.
    RunFor(0.15);
    EXPECT_EQ(Shown("Player Magazine A").size(), 1u);
    // After 0.4 s the bullet has flown about 7 units, well outside the view but far from its three
    // seconds. Only leaving the camera can have ended it.
    RunFor(0.25);
    EXPECT_TRUE(Shown("Player Magazine A").empty());
}

} // namespace
