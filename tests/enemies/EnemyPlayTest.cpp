/*
 * Plays whole scenes through the fixture: each test writes a small map, loads it, then lets time
 * pass until an enemy reaches a given mode or patrol status. The enemies exist only once the level
 * is loaded, so their timing fields are overwritten after Load to make patrols start soon or not
 * at all. Positions, counters and modes are read straight from the enemy script and compared with
 * values noted earlier in the same test.
 */
#include "EnemyFixture.h"
#include "enemies/EnemyRaycastScript.h"
#include "platform/scene/Mathf.h"

// Visibility, patrol and the frozen game, on tiny maps in the shipped level scene.
namespace {

using M = enemyModeEnum;
using S = enemyPtrolStatusEnum;

class EnemyPlayTest : public EnemyFixture {};

// Places the enemy through its enemyContainerRef; the tests read the place back with At on the
// body script.
void MoveContainer(EnemyBodyScript& enemy, engine::Vector2 to)
{
    enemy.enemyContainerRef->GetTransform().SetPosition(to);
}

TEST_F(EnemyPlayTest, AnEnemyOffScreenIsArmedButStillUntilSeenAndPausesThreeSecondsAfterLeaving)
{
    // The enemy stands 47 units to the right of the vehicle, far outside the view.
    WriteLevel(2, 60, 12, {{3, 5, PLAYER_START}, {50, 5, MOVABLE}});
    Load(2);
    RunFor(4.0);
    EnemyBodyScript* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->enemyMode, M::Idle);
    EXPECT_TRUE(enemy->isEnemyActive);
    EXPECT_FALSE(enemy->isEnemyCurrentlyPlayingTheGame);
    // Four seconds have passed and the idle counter is still zero, so waiting out of view brings
    // no patrol nearer.
    EXPECT_FLOAT_EQ(enemy->GetIdleCounter(), 0.0f);
    EXPECT_FLOAT_EQ(At(*enemy).x, 50.0f);

    // Into view, out of the vehicle's sight: it plays, idles and sets off on patrol.
    enemy->howOftenStartsPatrol = 0.5f;
    // From the vehicle's start at (3, 5) this is 17 across and 5 up, nearly 18 units away.
    MoveContainer(*enemy, {20, 10});
    ASSERT_TRUE(RunUntil([&] { return enemy->enemyMode == M::Patrol; }, 1.0));
    EXPECT_TRUE(enemy->isEnemyCurrentlyPlayingTheGame);

    // Out of view: it plays on for 3 s, then freezes, harmless, in its mode.
    MoveContainer(*enemy, {50, 5});
    // The two runs bracket the three seconds: after 2.8 s the enemy must still play, after 3.2 s
    // it must have stopped.
    RunFor(2.8);
    EXPECT_TRUE(enemy->isEnemyCurrentlyPlayingTheGame);
    RunFor(0.4);
    EXPECT_FALSE(enemy->isEnemyCurrentlyPlayingTheGame);
    EXPECT_FALSE(enemy->isEnemyActive);
    EXPECT_FALSE(enemy->enemySightRange->GetActiveSelf());
    // Noted rather than expected to be Patrol, because the mode may have changed while the enemy
    // played on out of view.
    const enemyModeEnum frozen = enemy->enemyMode;
    const engine::Vector2 at = At(*enemy);
    RunFor(2.0);
    EXPECT_EQ(enemy->enemyMode, frozen);
    EXPECT_FLOAT_EQ(At(*enemy).x, at.x);
    EXPECT_FLOAT_EQ(At(*enemy).y, at.y);
}

TEST_F(EnemyPlayTest, APatrolWithReturnStepsOutMarksHalfWayAndComesBackToItsStart)
{
    WriteLevel(2, 40, 14, {{3, 2, PLAYER_START}, {22, 9, MOVABLE}});
    Load(2);
    Frames(2);
    EnemyBodyScript* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    enemy->isGeneratedFromMarker = true;
    enemy->enemyMaxPatrolDistance = 4;
    enemy->enemyPatrolSpeed = 1.0f;
    enemy->howOftenStartsPatrol = 0.0f;
    // Taken before another frame runs: with howOftenStartsPatrol at 0 the enemy may set off at
    // once.
    const engine::Vector2 start = At(*enemy);

    // Holds a status only when it differs from the last one, so a status that lasts many frames
    // gives one entry.
    std::vector<S> seen;
    int mostSteps = 0;
    float farthest = 0.0f;
    // The condition doubles as a sampler: each time it is asked it records status, step and
    // distance before it decides whether to stop.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (seen.empty() || seen.back() != enemy->partolStatus) seen.push_back(enemy->partolStatus);
            // One patrol only.
            if (enemy->partolStatus != S::NA) enemy->howOftenStartsPatrol = 1e6f;
            mostSteps = std::max(mostSteps, enemy->currentStep);
            farthest = std::max(farthest, engine::Vector2::Distance(At(*enemy), start));
            // The enemy is idle before the patrol too, so idle ends the run only after at least
            // three status entries.
            return seen.size() > 2 && enemy->enemyMode == M::Idle;
        },
        30.0));
    // Equal to the enemyMaxPatrolDistance of 4 set above: the steps reach the limit and don't pass
    // it.
    EXPECT_EQ(mostSteps, 4);
    EXPECT_GT(farthest, 1.5f);
    // Checks that each status occurred, not in which order.
    for (S s : {S::Searching, S::Patroling, S::StartReturningHalfway, S::ReturningToStart})
        EXPECT_NE(std::find(seen.begin(), seen.end(), s), seen.end()) << int(s);
    EXPECT_LT(engine::Vector2::Distance(At(*enemy), start), 0.5f);
    EXPECT_FALSE(enemy->returnPartolDestination->GetActiveSelf());
    EXPECT_FALSE(enemy->patrolDestination->GetActiveSelf());
}

TEST_F(EnemyPlayTest, ATowerSwingsItsTurretRightThenLeftAndIdlesBetween)
{
    WriteLevel(2, 40, 14, {{3, 2, PLAYER_START}, {22, 9, TOWER}});
    Load(2);
    Frames(2);
    EnemyBodyScript* tower = Enemy();
    ASSERT_NE(tower, nullptr);
    tower->howOftenStartsPatrol = 0.2f;
    tower->enemyPatrolSpeed = 5.0f;
    const engine::Vector2 at = At(*tower);
    auto turret = [&] { return tower->enemyTop->GetTransform().GetRotation(); };
    // The tower is idle before it turns as well, so the turn must be seen first; waiting for Idle
    // alone would succeed at once with the turret unmoved.
    ASSERT_TRUE(RunUntil([&] { return tower->partolStatus == S::RotatingUnmovable; }, 2.0));
    ASSERT_TRUE(RunUntil([&] { return tower->enemyMode == M::Idle; }, 3.5));
    // DeltaAngle compares around the circle: a turret reported at 270 degrees counts as -90, with
    // a difference of 0.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(turret(), -90.0f), 0.0f, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return tower->partolStatus == S::RotatingUnmovable; }, 2.0));
    ASSERT_TRUE(RunUntil([&] { return tower->enemyMode == M::Idle; }, 3.5));
    EXPECT_NEAR(engine::Mathf::DeltaAngle(turret(), 90.0f), 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(At(*tower).x, at.x);
}

TEST_F(EnemyPlayTest, AtTimeScaleZeroNoEnemyMovesCountsOrShoots)
{
    WriteLevel(2, 40, 14, {{3, 5, PLAYER_START}, {7, 5, TOWER}, {22, 9, MOVABLE}});
    Load(2);
    Frames(2);
    EnemyBodyScript* walker = nullptr;
    EnemyBodyScript* tower = nullptr;
    // The conditional picks which pointer is assigned; one tower and one tank on the map fill
    // both.
    for (EnemyBodyScript* e : Enemies()) (e->isTowerEnemy ? tower : walker) = e;
    ASSERT_TRUE(walker && tower);
    walker->howOftenStartsPatrol = 0.0f;
    // Both must hold at the same moment, so that the freeze catches one enemy walking and the
    // other attacking.
    ASSERT_TRUE(RunUntil([&] { return walker->partolStatus == S::Patroling && tower->enemyMode == M::Attack; }, 4.0));

    // The time scale is static and outlives the level. Only EXPECTs stand between here and the
    // line that sets it back to 1, so a failed check can't skip the reset.
    engine::Time::SetTimeScale(0.0f);
    const engine::Vector2 walkerAt = At(*walker);
    const float turret = tower->enemyTop->GetTransform().GetRotation();
    const float shootCounter = tower->shootCounter;
    const float attackCounter = tower->actieAttackCounter;
    const int bullets = BulletsInFlight("EnemyBase Magazine A");
    const float health = Player()->playerHealth;
    // Counted in frames, since scaled time stands still.
    Frames(240);
    EXPECT_FLOAT_EQ(At(*walker).x, walkerAt.x);
    EXPECT_FLOAT_EQ(At(*walker).y, walkerAt.y);
    EXPECT_EQ(walker->partolStatus, S::Patroling);
    EXPECT_FLOAT_EQ(tower->enemyTop->GetTransform().GetRotation(), turret);
    EXPECT_FLOAT_EQ(tower->shootCounter, shootCounter);
    EXPECT_FLOAT_EQ(tower->actieAttackCounter, attackCounter);
    EXPECT_EQ(BulletsInFlight("EnemyBase Magazine A"), bullets);
    EXPECT_FLOAT_EQ(Player()->playerHealth, health);
    engine::Time::SetTimeScale(1.0f);
    // Moving again shows that the tank was held by the time scale and not stuck for another
    // reason.
    RunFor(2.0);
    EXPECT_NE(At(*walker).x, walkerAt.x);
}

TEST_F(EnemyPlayTest, EveryCannonThatFiresStaysShownAndASecondOnlyWhenDouble)
{
    WriteLevel(95, 40, 14, {{3, 2, PLAYER_START}, {10, 9, MOVABLE}, {16, 9, BOSS}, {22, 9, UNMOVABLE}, {28, 9, TOWER},
                            {34, 9, MOVABLE}, {34, 3, BOSS}});
    Load(95);
    Frames(2);
    bool sawDouble = false, sawSingle = false;
    for (EnemyBodyScript* e : Enemies()) {
        const std::string& name = e->enemyContainerRef->name;
        engine::Transform* a = e->enemyTop->GetTransform().Find("Cannon A");
        // Null is a valid result here, for an enemy with a single cannon; Cannon A must exist on
        // each enemy.
        engine::Transform* b = e->enemyTop->GetTransform().Find("Cannon B");
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->GetGameObject().GetActiveSelf()) << name;
        EXPECT_EQ(b != nullptr, e->isDoubleCannon) << name;
        if (b) EXPECT_TRUE(b->GetGameObject().GetActiveSelf()) << name;
        (e->isDoubleCannon ? sawDouble : sawSingle) = true;
    }
    // Without an enemy of each sort the loop could pass with one of its cases never tried.
    EXPECT_TRUE(sawDouble && sawSingle);
}

} // namespace
