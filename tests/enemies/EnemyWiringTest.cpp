/*
 * Sets off events on the vehicle's side, such as a flying bullet, StartDeadMode or the active
 * voice zone, and watches how modes, health and destination objects of the enemies respond. Tests
 * that need an enemy to stay idle raise howOftenStartsPatrol to 1e6, so that no patrol changes its
 * mode or place meanwhile.
 */
#include "EnemyFixture.h"
#include "enemies/EnemyObjectScript.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

// What the vehicle does to the enemies: its bullets hurt them, its death calms them, its
// voice zone calls them.
namespace {

using M = enemyModeEnum;

class EnemyWiringTest : public EnemyFixture {
protected:
    // A bullet of the vehicle's first weapon, flying at the point from two units to its left.
    void Shoot(engine::Vector2 at)
    {
        // Reuses the magazine's first child instead of creating a bullet, so the magazine must not
        // be empty.
        engine::GameObject* bullet = runtime->Find("Player Magazine A", true)->GetChildren().front().get();
        bullet->SetActive(true);
        bullet->GetTransform().SetPosition(at - engine::Vector2{2.0f, 0.0f});
        // At 10 units a second the bullet needs about 0.2 s for the two units, well within the 1 s
        // the tests wait.
        bullet->GetComponent<engine::Rigidbody2D>()->velocity = {10.0f, 0.0f};
    }
};

TEST_F(EnemyWiringTest, AVehicleBulletHurtsTheEnemyWhichThenLooksAtTheVehicle)
{
    WriteLevel(2, 40, 14, {{3, 2, PLAYER_START}, {22, 9, MOVABLE}});
    Load(2);
    Frames(2);
    EnemyBodyScript* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    enemy->howOftenStartsPatrol = 1e6f;
    Shoot(At(*enemy));
    ASSERT_TRUE(RunUntil([&] { return enemy->enemyHealth < 100.0f; }, 1.0));
    // One hit takes 26 of the 100 points.
    EXPECT_FLOAT_EQ(enemy->enemyHealth, 74.0f);
    RunFor(0.1);
    EXPECT_EQ(enemy->enemyMode, M::Focus);
    EXPECT_LT(engine::Vector2::Distance(enemy->focusDestination->GetTransform().GetPosition(), At(*Player())), 0.01f);
}

TEST_F(EnemyWiringTest, AShotEnemyObjectBurstsInItsColourAndLeavesItsRemainsJustBeforeItGoes)
{
    WriteLevel(2, 40, 14, {{3, 2, PLAYER_START}, {22, 9, 0xffaaccff}});
    Load(2);
    Frames(2);
    auto* target = runtime->FindObjectOfType<EnemyObjectScript>();
    ASSERT_NE(target, nullptr);
    // The names are built before the shot, because the object they are read from will be gone
    // afterwards.
    const std::string colour = EnemyObjectScript::ColorName(target->stuffInsideColor);
    EXPECT_NE(target->GetGameObject().name.find(colour), std::string::npos);
    const std::string remains = target->RemainsName() + " Destroyed";
    // Watches the object without a raw pointer: it tests false once the object has been destroyed.
    engine::Ref<engine::GameObject> object(&target->GetGameObject());
    Shoot(At(*target));
    ASSERT_TRUE(RunUntil([&] { return CountObjects("Explosion Effect 4 " + colour) > 0; }, 1.0));
    EXPECT_EQ(CountObjects("Explosion Object Energy(Clone)"), 1);
    // At the moment of the explosion the remains must not be there yet; 0.2 s later exactly one
    // is.
    EXPECT_EQ(CountObjects(remains), 0);
    RunFor(0.2);
    EXPECT_FALSE(object);
    ASSERT_EQ(CountObjects(remains), 1);
}

TEST_F(EnemyWiringTest, TheVehiclesDeathDisarmsEveryEnemyAndCalmsTheAttackers)
{
    WriteLevel(2, 40, 14, {{3, 5, PLAYER_START}, {7, 5, TOWER}, {25, 10, MOVABLE}});
    Load(2);
    Frames(2);
    EnemyBodyScript* tower = nullptr;
    EnemyBodyScript* far = nullptr;
    for (EnemyBodyScript* e : Enemies()) (e->isTowerEnemy ? tower : far) = e;
    ASSERT_TRUE(tower && far);
    far->howOftenStartsPatrol = 1e6f;
    ASSERT_TRUE(RunUntil([&] { return tower->enemyMode == M::Attack; }, 2.0));
    // No frame runs between this call and the checks, so the enemies must change within it.
    Player()->StartDeadMode();
    EXPECT_EQ(tower->enemyMode, M::Idle);
    // Back in idle the attacker is armed again; the idle one stays disarmed.
    EXPECT_TRUE(tower->isEnemyActive);
    // This enemy was idle already and so doesn't enter idle anew, which is what arms the tower
    // again.
    EXPECT_FALSE(far->isEnemyActive);
    EXPECT_FALSE(far->enemySightRange->GetActiveSelf());
}

TEST_F(EnemyWiringTest, TheVoiceZoneCallsTheEnemyItTouchesToTheVehicle)
{
    WriteLevel(2, 40, 14, {{3, 2, PLAYER_START}, {22, 9, MOVABLE}});
    Load(2);
    Frames(2);
    EnemyBodyScript* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    enemy->howOftenStartsPatrol = 1e6f;
    // Driven next to the enemy, the vehicle calls out.
    Player()->GetTransform().SetPosition(At(*enemy) - engine::Vector2{1.5f, 0.0f});
    Frames(2);
    runtime->Find("Player Voice Zone", true)->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return enemy->enemyMode == M::Attack; }, 0.5));
    // The hunt aims at the vehicle's own position, not merely in its direction.
    EXPECT_LT(engine::Vector2::Distance(enemy->huntDestination->GetTransform().GetPosition(), At(*Player())), 0.05f);
}

} // namespace
