/*
 * Checks the enemy's thresholds, odds and timings against real enemies in small generated levels.
 * Most tests take a lone enemy from Lone, set its fields or call its methods directly, and then
 * either compare the state at once or run game time until it changes. Random draws are repeated
 * many times and their count is held against a window, with the seed fixed beforehand. Physics
 * contacts are often replaced by direct calls to the trigger methods, which gives exact control
 * over their number and order. Speeds, health and flags carry over between calls, so tests that
 * need a clean enemy for each case load the level again.
 */
#include <set>

#include "EnemyFixture.h"
#include "enemies/EnemyFrontPartScript.h"
#include "enemies/EnemyObjectScript.h"
#include "enemies/EnemyWalkDetectorScript.h"
#include "level/LevelGeneratorScript.h"
#include "platform/physics/Rigidbody2D.h"

// The enemy's numbers, each row of its tables against the real enemy: health display,
// slowing, the odds of its draws, the timing of its rays, and the rules of attack and
// patrol that a one-character change would break unseen.
namespace {

using M = enemyModeEnum;
using S = enemyPtrolStatusEnum;

// Adds the helpers for isolating an enemy, counting drops and reading the health bar. The level,
// the runtime and the resetting of static state come from the base fixture.
class EnemyRulesTest : public EnemyFixture {
protected:
    // One enemy of the kind far from the vehicle, kept from patrolling and out of its sight.
    EnemyBodyScript* Lone(uint32_t kind = MOVABLE)
    {
        // The enemy stands 19 units right of the vehicle and 7 above it, about 20 units away.
        WriteLevel(2, 40, 14, {{3, 2, PLAYER_START}, {22, 9, kind}});
        Load(2);
        Frames(2);
        // This may be null when the level built no enemy, so callers assert on the result before
        // using it.
        EnemyBodyScript* enemy = Enemy();
        // An interval far longer than any test runs, so a patrol starts only when a test asks for
        // it.
        if (enemy) enemy->howOftenStartsPatrol = 1e6f;
        return enemy;
    }
    // Repeats `once` while the game's time stands still, counting the rewarded items it
    // leaves and clearing away all else it made, so that thousands of repeats stay cheap.
    int RewardsOf(int repeats, const std::function<void()>& once)
    {
        engine::GameObject* elements = runtime->Find("Generated_Elements");
        // Remembers what lay there beforehand. These pointers are only compared, so it does no
        // harm if one of the objects goes away meanwhile.
        std::set<const engine::GameObject*> kept;
        for (auto& child : elements->GetChildren()) kept.insert(child.get());
        SilenceSounds();
        // With the sounds cleared, each one played logs a line instead, and the capture takes in
        // those thousands of lines.
        engine::LogCapture quiet;
        engine::Time::SetTimeScale(0.0f);
        int rewards = 0;
        for (int i = 1; i <= repeats; ++i) {
            once();
            // Sweeps after every hundredth repeat and after the last: 250 repeats would be swept
            // at 100, 200 and 250. This bounds the number of live objects without paying for a
            // frame on each repeat.
            if (i % 100 != 0 && i != repeats) continue;
            // The objects are collected first and destroyed afterwards, so the list of children is
            // not changed while it is being walked.
            std::vector<engine::GameObject*> made;
            for (auto& child : elements->GetChildren())
                if (!kept.count(child.get()) && !child->IsDestroying()) made.push_back(child.get());
            for (engine::GameObject* o : made) {
                rewards += o->name.find("Rewarded") != std::string::npos ? 1 : 0;
                runtime->Destroy(o);
            }
            // The frame carries out the destruction, so the next sweep does not meet the same
            // objects again.
            Frames(1);
        }
        // The time scale is global, so it goes back to 1 for whatever the test runs next.
        engine::Time::SetTimeScale(1.0f);
        return rewards;
    }
    // Gives the index of the one visible segment, -1 when none is visible, and 99 when several
    // are. With segments 0 and 2 both on, the result goes from 0 to 99 and so matches no row of
    // the table.
    static int ShownSegment(const EnemyBodyScript& enemy)
    {
        int shown = -1;
        for (size_t i = 0; i < enemy.enemyHealthBarArray.size(); ++i)
            if (enemy.enemyHealthBarArray[i]->GetActiveSelf()) shown = shown == -1 ? int(i) : 99;
        return shown;
    }
    // A bare object at the point, as something an enemy may look at or hunt.
    engine::GameObject* Marker(const char* name, engine::Vector2 at, const char* tag = "Untagged")
    {
        // It has no collider and no script, so the enemy can only go by its name, tag and
        // position.
        engine::GameObject* o = runtime->CreateGameObject(name);
        o->tag = tag;
        o->GetTransform().SetPosition(at);
        return o;
    }
};

// A share of `draws` that must lie within the window; the windows are drawn halfway to the
// neighbouring odds, so the stated odds pass and a change by one in the denominator fails.
struct Odds {
    const char* what;
    int draws;
    int low;
    int high;
};

TEST_F(EnemyRulesTest, HealthBarSegmentAndDamageSpritesFollowEveryRowOfTheTable)
{
    struct Case {
        float health;
        int segment;
        int topShown; // -1: left as it was
        int bottomShown;
    };
    // The rows sit on both sides of each limit. A limit belongs to the upper step at 90 (segment
    // 3, while 89.9 gives 2) and at 1 (segment 0, while 0.9 gives none), but to the lower step at
    // 50 and 25. From 25 down the damage sprites are not touched.
    const Case cases[] = {{100, 3, 0, 0}, {90, 3, 0, 0},  {89.9f, 2, 0, 1}, {60, 2, 0, 1},  {50.1f, 2, 0, 1},
                          {50, 1, 1, 1},  {25.1f, 1, 1, 1}, {25, 0, -1, -1}, {1, 0, -1, -1}, {0.9f, -1, -1, -1}};
    EnemyBodyScript* enemy = Lone();
    ASSERT_NE(enemy, nullptr);
    for (const Case& c : cases) {
        // Each row runs with both sprites off and again with both on. One run could not tell a
        // sprite that was set from one that merely happened to be in the expected state.
        for (bool before : {false, true}) {
            enemy->enemyTopDamageSprite->SetActive(before);
            enemy->enemyBottomDamageSprite->SetActive(before);
            enemy->enemyHealth = c.health;
            enemy->UpdateHealthElements();
            EXPECT_EQ(ShownSegment(*enemy), c.segment) << "health " << c.health;
            EXPECT_EQ(enemy->enemyTopDamageSprite->GetActiveSelf(), c.topShown == -1 ? before : c.topShown == 1)
                << "top damage at health " << c.health;
            EXPECT_EQ(enemy->enemyBottomDamageSprite->GetActiveSelf(), c.bottomShown == -1 ? before : c.bottomShown == 1)
                << "bottom damage at health " << c.health;
        }
    }
}

TEST_F(EnemyRulesTest, SmokeAndSlowingOnlyBetweenThirtyAndSixty)
{
    struct Case {
        float damage;
        bool smoke;
        bool slowed;
        bool enlarged;
    };
    // Health is 100 plus the damage, so the limits are tried from both sides: 60 gives nothing and
    // 59.5 smokes, 30.5 still smokes and 30 does not. Both ends are therefore outside the slowed
    // range.
    const Case cases[] = {{-40.0f, false, false, false}, {-40.5f, true, true, false}, {-55.0f, true, true, false},
                          {-65.0f, true, true, false},   {-69.5f, true, true, false}, {-70.0f, false, false, true},
                          {-99.0f, false, false, true}};
    for (const Case& c : cases) {
        // A new enemy for each row, because a halved speed or a changed smoke effect would carry
        // over into the next.
        EnemyBodyScript* enemy = Lone();
        ASSERT_NE(enemy, nullptr);
        // Taken before the damage, as the yardstick for the halving.
        const float run = enemy->enemyRunSpeed, patrol = enemy->enemyPatrolSpeed;
        enemy->ModifyEnemyHealthByGivenValue(c.damage);
        const float health = 100.0f + c.damage;
        EXPECT_EQ(enemy->smokEffectOnEnemy->GetActiveSelf(), c.smoke) << "smoke at " << health;
        EXPECT_FLOAT_EQ(enemy->enemyRunSpeed, c.slowed ? run / 2 : run) << "run speed at " << health;
        EXPECT_FLOAT_EQ(enemy->enemyPatrolSpeed, c.slowed ? patrol / 2 : patrol) << "patrol speed at " << health;
        // At 30 and below the effect carries "rescaled" in its name while it is not yet active, so
        // the name is what tells this step from an unhurt enemy.
        EXPECT_EQ(enemy->smokEffectOnEnemy->name.find("rescaled") != std::string::npos, c.enlarged) << health;
    }
}

TEST_F(EnemyRulesTest, LeavingMudRestoresTheFullSpeedEvenAfterDamageHalvedIt)
{
    EnemyBodyScript* enemy = Lone();
    ASSERT_NE(enemy, nullptr);
    // Only the collider is needed, to be handed to the trigger methods. It lies well away from the
    // enemy, so physics adds no contact of its own.
    engine::GameObject* mud = AddWall({30, 3}, {1, 1});
    mud->name = "Mud Test";
    auto* area = mud->GetComponent<engine::Collider2D>();
    const float normal = enemy->enemyRunSpeedNormal;
    // This leaves 55 health, inside the slowing range, so the speed is already halved before the
    // mud.
    enemy->ModifyEnemyHealthByGivenValue(-45.0f);
    ASSERT_FLOAT_EQ(enemy->enemyRunSpeed, normal / 2);
    enemy->OnTriggerEnter2D(*area);
    // Mud sets a fixed speed and does not halve the current one. An enemy slowed already stays at
    // a half and does not drop to a quarter.
    EXPECT_FLOAT_EQ(enemy->enemyRunSpeed, enemy->enemyRunSpeedInMud);
    EXPECT_FLOAT_EQ(enemy->enemyRunSpeedInMud, normal / 2);
    enemy->OnTriggerExit2D(*area);
    // Leaving sets the normal speed and not the one held on entry, although health is still 55.
    EXPECT_FLOAT_EQ(enemy->enemyRunSpeed, normal);
}

// One enemy dies again and again: its death draws come one after another from one seed.
TEST_F(EnemyRulesTest, ADeathDropsARewardOneTimeInSix)
{
    // One in 5 would give 1200 rewards and one in 7 about 857. The points halfway to 1000 are 1100
    // and 929, and the window lies within them.
    const Odds odds{"rewards of 6000 deaths (1 in 6: 1000)", 6000, 930, 1080};
    EnemyBodyScript* enemy = Lone();
    ASSERT_NE(enemy, nullptr);
    engine::Random::InitState(5);
    const int rewards = RewardsOf(odds.draws, [&] {
        // Mode and health are both put back, so that the next hit finds a living enemy and counts
        // as a death again.
        enemy->enemyMode = M::Idle;
        enemy->enemyHealth = 100.0f;
        enemy->ModifyEnemyHealthByGivenValue(-150.0f);
        // Its removal is not waited for: the enemy dies again.
        enemy->StopAllCoroutines();
    });
    // Confirms that the hits did kill, so the count below comes from deaths.
    EXPECT_EQ(enemy->enemyMode, M::Dead);
    EXPECT_GE(rewards, odds.low) << odds.what;
    EXPECT_LE(rewards, odds.high) << odds.what;
}

TEST_F(EnemyRulesTest, AnEnemyObjectDropsARewardOneTimeInFive)
{
    // The neighbours here are one in 4 with 750 and one in 6 with 500, so the halfway points are
    // 675 and 550.
    const Odds odds{"rewards of 3000 blasts (1 in 5: 600)", 3000, 545, 660};
    // A pixel of this colour makes the level place an EnemyObjectScript, which the assert below
    // relies on.
    WriteLevel(2, 40, 14, {{3, 2, PLAYER_START}, {22, 9, 0xffaaccff}});
    Load(2);
    Frames(2);
    auto* target = runtime->FindObjectOfType<EnemyObjectScript>();
    ASSERT_NE(target, nullptr);
    engine::Random::InitState(9);
    // Every hit before its removal repeats the whole sequence.
    const int rewards = RewardsOf(odds.draws, [&] {
        target->ChangeEnemyObjectIntoRuins();
        // Stops the pending removal, so that the same object can be hit again.
        target->StopAllCoroutines();
    });
    EXPECT_GE(rewards, odds.low) << odds.what;
    EXPECT_LE(rewards, odds.high) << odds.what;
}

TEST_F(EnemyRulesTest, OddsOfTheAttackRunAndOfThePatrolsReturn)
{
    EnemyBodyScript* enemy = Lone();
    ASSERT_NE(enemy, nullptr);
    engine::Random::InitState(3);
    const int draws = 3000;
    int straight = 0, returning = 0;
    for (int i = 0; i < draws; ++i) {
        enemy->DecideOnAttackMethod();
        straight += enemy->runMethod == enemyRunMethod::StraightLine ? 1 : 0;
        enemy->StartPatrolMode();
        ASSERT_EQ(enemy->enemyMode, M::Patrol);
        returning += enemy->isReturningToPatrolStartPlace ? 1 : 0;
        // Back to idle, so that each patrol starts from the same mode and draws afresh.
        enemy->StartIdleMode();
    }
    // The spread of such a count is about 27, so 125 either way is over four times that. For the
    // returning patrols, 2125 is also halfway to the 2250 that 3 in 4 would give.
    const Odds straightOdds{"straight runs of 3000 (1 in 2: 1500)", draws, 1375, 1625};
    const Odds returnOdds{"returning patrols of 3000 (2 in 3: 2000)", draws, 1875, 2125};
    for (auto [odds, count] : {std::pair{straightOdds, straight}, std::pair{returnOdds, returning}}) {
        EXPECT_GE(count, odds.low) << odds.what;
        EXPECT_LE(count, odds.high) << odds.what;
    }
    // An enemy placed by a marker always comes back.
    enemy->isGeneratedFromMarker = true;
    // At odds of 2 in 3, fifty returns in a row would come about twice in a billion tries, so
    // passing shows that no draw is made for marked enemies.
    for (int i = 0; i < 50; ++i) {
        enemy->StartPatrolMode();
        EXPECT_TRUE(enemy->isReturningToPatrolStartPlace);
        enemy->StartIdleMode();
    }
}

TEST_F(EnemyRulesTest, RaysGoOutEveryHalfSecondFlySevenUnitsASecondAndDieAfterTwo)
{
    // Vehicle in sight behind a wall: the rays keep going out and stop at the wall.
    WriteLevel(2, 40, 12, {{3, 5, PLAYER_START}, {8, 5, MOVABLE}});
    Load(2);
    // The wall covers x from 5.2 to 5.8 and y from 2 to 8, across the straight line from the enemy
    // at x = 8 to the vehicle at x = 3.
    AddWall({5.5f, 5.0f}, {0.6f, 6.0f});
    Frames(2);
    EnemyBodyScript* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    enemy->howOftenStartsPatrol = 1e6f;
    RunFor(1.5); // the sight opens after its first second
    // Remembers each ray's state from the frame before. Only a change from inactive to active
    // counts as sent, since a flying ray stays active over many frames.
    std::vector<bool> was(enemy->raysArray.size(), false);
    int sent = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Frames(1);
        for (size_t i = 0; i < was.size(); ++i) {
            const bool active = enemy->raysArray[i]->GetActiveSelf();
            sent += active && !was[i] ? 1 : 0;
            was[i] = active;
        }
    }
    // One ray each half second makes 12 in 6 s, and one more or less depends on where in the
    // interval the counting begins.
    EXPECT_GE(sent, 11) << "rays sent in 6 s";
    EXPECT_LE(sent, 13) << "rays sent in 6 s";
    // Had a ray passed the wall and reached the vehicle, the enemy would have left idle.
    ASSERT_EQ(enemy->enemyMode, M::Idle);

    // A ray at a point it reaches and then waits on, in the open.
    engine::GameObject* point = Marker("Ray Target Test", At(*enemy) + engine::Vector2{0.0f, 3.0f});
    // Disarming ends the enemy's own rays, so the one sent by hand is the only one active.
    enemy->SetEnemyHarmless(true);
    Frames(2);
    enemy->SpawnRayToTargetInRange(point);
    engine::GameObject* ray = nullptr;
    for (auto& r : enemy->raysArray)
        if (r->GetActiveSelf()) ray = r.Get();
    ASSERT_NE(ray, nullptr);
    const engine::Vector2 from = ray->GetTransform().GetPosition();
    RunFor(0.2);
    // 0.2 s at 7 units a second is 1.4 units, still short of the target 3 units away. The
    // tolerance is a little more than one frame of flight, 7 / 60 = 0.12.
    EXPECT_NEAR(engine::Vector2::Distance(ray->GetTransform().GetPosition(), from), 1.4f, 0.15f) << "7 units a second";
    // The ray reaches its point after about 0.43 s and waits there. The checks fall at 1.9 s and
    // 2.1 s, on either side of its life of 2 s.
    RunFor(1.7);
    EXPECT_TRUE(ray->GetActiveSelf()) << "alive at 1.9 s";
    RunFor(0.2);
    EXPECT_FALSE(ray->GetActiveSelf()) << "gone after 2 s";
}

TEST_F(EnemyRulesTest, ARayStopsAtAnotherEnemyStandingInTheWay)
{
    // The vehicle, a second enemy, and the looking enemy in a row.
    WriteLevel(2, 40, 12, {{3, 5, PLAYER_START}, {6, 5, MOVABLE}, {9, 5, MOVABLE}});
    Load(2);
    Frames(2);
    EnemyBodyScript* near = nullptr;
    EnemyBodyScript* far = nullptr;
    // The conditional picks which pointer to assign: the enemy at x = 6 falls below 7.5 and
    // becomes near, the one at x = 9 becomes far.
    for (EnemyBodyScript* e : Enemies()) (At(*e).x < 7.5f ? near : far) = e;
    ASSERT_TRUE(near && far);
    near->SetEnemyHarmless(true);
    far->howOftenStartsPatrol = 1e6f;
    RunFor(1.5);
    // Disarmed once its sight has opened, so that every round of the loop starts without rays left
    // over from the wait.
    far->SetEnemyHarmless(true);
    Frames(1);
    for (int i = 0; i < 4; ++i) {
        far->SetEnemyHarmless(false);
        // Set to true by hand, so that the false expected afterwards shows that the blocked ray
        // cleared it.
        far->isPlayerOnTarget = true;
        far->SpawnRayToTargetInRange(&Player()->GetGameObject());
        // The other enemy is 3 units away, under half a second for a ray, so one second covers the
        // whole flight.
        RunFor(1.0);
        EXPECT_NE(far->enemyMode, M::Attack) << "ray " << i << " passed the other enemy";
        EXPECT_FALSE(far->isPlayerOnTarget) << "ray " << i;
        far->SetEnemyHarmless(true);
    }
}

TEST_F(EnemyRulesTest, NoticingTheVehicleStartsAnAttackOnlyWhileTheLevelIsPlayed)
{
    struct Case {
        gameStatusEnum status;
        M after;
    };
    for (const Case c : {Case{gameStatusEnum::Play, M::Attack}, Case{gameStatusEnum::Succeded, M::Idle},
                         Case{gameStatusEnum::NotSucceded, M::Idle}, Case{gameStatusEnum::GameOver, M::Idle}}) {
        // A fresh level for each status, because an attack started in one case would still be
        // running in the next.
        EnemyBodyScript* enemy = Lone();
        ASSERT_NE(enemy, nullptr);
        // The enemy is too far away to count as taking part by itself, so the flag is set by hand.
        // The level's status is then the only thing that differs between the cases.
        enemy->isEnemyCurrentlyPlayingTheGame = true;
        runtime->FindObjectOfType<GameManagerScript>()->gameStatus = c.status;
        engine::GameObject* sprites = Player()->playerSpriteRef.Get();
        ASSERT_NE(sprites, nullptr);
        enemy->SetProperReactionOnNoticedObject(sprites);
        EXPECT_EQ(enemy->enemyMode, c.after) << "status " << int(c.status);
    }
}

TEST_F(EnemyRulesTest, AnAttackEndsItsActivePhaseAfterTwoSecondsAndIdlesFourToEightLater)
{
    // Every start draws a new delay and no frame runs in between, so 300 draws cost no game time.
    EnemyBodyScript* enemy = Lone(TOWER);
    ASSERT_NE(enemy, nullptr);
    enemy->isEnemyCurrentlyPlayingTheGame = true;
    std::vector<float> delays;
    for (int i = 0; i < 300; ++i) {
        enemy->StartAttackMode(2.0f);
        delays.push_back(enemy->postAttackDelay);
    }
    const auto [low, high] = std::minmax_element(delays.begin(), delays.end());
    EXPECT_GE(*low, 4.0f);
    EXPECT_LE(*high, 8.0f);
    // The outer 0.2 of a range 4 wide is a twentieth of it. With even draws, 300 of them miss such
    // an edge about twice in ten million tries, so a narrower range would show up here.
    EXPECT_LT(*low, 4.2f) << "the range is used";
    EXPECT_GT(*high, 7.8f) << "the range is used";

    // Replaces the drawn delay with a known one, so that the second phase can be timed.
    enemy->postAttackDelay = 5.0f;
    RunFor(1.9);
    EXPECT_EQ(enemy->attackStatus, enemyAttackStatus::ActiveAttack);
    ASSERT_TRUE(WaitFor("the post-attack phase", [&] { return enemy->attackStatus == enemyAttackStatus::PostAttack; }, 0.3));
    // The wait above ends as the second phase begins, so 4.8 s later the delay of 5 s is not yet
    // over. The following wait allows up to 5.2 s in all.
    RunFor(4.8);
    EXPECT_EQ(enemy->enemyMode, M::Attack);
    WaitFor("the return to idle", [&] { return enemy->enemyMode == M::Idle; }, 0.4);
}

TEST_F(EnemyRulesTest, AnAttackBegunDuringAnAttackKeepsItsHuntAndItsStuckFlag)
{
    EnemyBodyScript* enemy = Lone();
    ASSERT_NE(enemy, nullptr);
    enemy->isEnemyCurrentlyPlayingTheGame = true;
    engine::GameObject* decoy = Marker("Decoy Test", At(*enemy) + engine::Vector2{3.0f, 0.0f}, "Player");
    enemy->SetProperReactionOnNoticedObject(decoy);
    ASSERT_EQ(enemy->enemyMode, M::Attack);
    ASSERT_EQ(enemy->huntedObjName, "Decoy Test");
    // Set by hand, without a wall. A second start that set the attack up from scratch would clear
    // it and lose the hunted object's name as well.
    enemy->enemyFrontPartScriptRef->isStucked = true;
    enemy->StartAttackMode(2.0f);
    EXPECT_EQ(enemy->huntedObjName, "Decoy Test");
    EXPECT_TRUE(enemy->enemyFrontPartScriptRef->isStucked);
    EXPECT_TRUE(enemy->huntDestination->GetActiveSelf());
}

TEST_F(EnemyRulesTest, AMovableEnemyFiresOnlyWithTheVehicleOnTarget)
{
    WriteLevel(2, 40, 14, {{3, 2, PLAYER_START}, {8, 6, MOVABLE}});
    Load(2);
    Frames(2);
    EnemyBodyScript* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    enemy->howOftenStartsPatrol = 1e6f;
    RunFor(0.5);
    ASSERT_TRUE(enemy->isEnemyCurrentlyPlayingTheGame) << "on screen";
    // Hunting towards the vehicle: a marker left at the enemy would end the attack at once.
    enemy->huntDestination->GetTransform().SetPosition(At(*Player()));
    // The attack is made far longer than the test, so that its end cannot be the reason for not
    // firing.
    enemy->StartAttackMode(100.0f);
    // The way of running is normally drawn at random, so it is fixed here to make every run of the
    // test the same.
    enemy->runMethod = enemyRunMethod::Ambush;
    enemy->isShootingClear = true;
    enemy->isPlayerOnTarget = false;
    enemy->shootCounter = 10.0f;
    // A volley sets the cadence's counter back to 0; off target it keeps growing.
    RunFor(1.0);
    // The counter grows with game time, from 10 to about 11 in this second. Any shot would have
    // set it back to 0, so a value above 10.9 means there was none.
    EXPECT_GT(enemy->shootCounter, 10.9f) << "fired with the vehicle off target";
    enemy->isPlayerOnTarget = true;
    // The counter is long past the cadence, so the volley has to follow within a tenth of a second
    // once the target flag is set.
    ASSERT_TRUE(WaitFor("a volley once on target", [&] { return enemy->shootCounter < 0.1f; }, 0.1));
    int fired = 0;
    for (auto& bullet : runtime->Find("Enemy Magazine A", true)->GetChildren()) {
        // The magazine keeps its bullets as children, and only the active ones are in flight.
        if (!bullet->GetActiveSelf()) continue;
        ++fired;
        EXPECT_NEAR(bullet->GetComponent<engine::Rigidbody2D>()->velocity.Magnitude(), 15.0f, 1e-3f) << "bullet speed";
    }
    EXPECT_GE(fired, 1);
}

TEST_F(EnemyRulesTest, APatrolGoesStraightOnWhileTheFrontIsFreeAndRightOnlyWhenAllElseIsTaken)
{
    struct Case {
        const char* name;
        std::vector<int> touched;
        std::vector<int> allowed;
    };
    // Detector 2 looks ahead and 4 to the right. With the front taken, 4 is free too but not
    // allowed as long as 0, 1 or 3 is free. Only when those are touched as well may the patrol
    // turn right.
    const std::vector<Case> cases{{"all free", {}, {2}},
                                  {"front free, sides taken", {0, 1, 3, 4}, {2}},
                                  {"front taken", {2}, {0, 1, 3}},
                                  {"only the right free", {0, 1, 2, 3}, {4}},
                                  {"dead end", {0, 1, 2, 3, 4}, {}}};
    EnemyBodyScript* enemy = Lone();
    ASSERT_NE(enemy, nullptr);
    enemy->isEnemyCurrentlyPlayingTheGame = true;
    for (const Case& c : cases) {
        // Where several detectors are allowed the choice can differ between tries, so each case is
        // repeated to catch a rare wrong pick.
        for (int attempt = 0; attempt < 12; ++attempt) {
            // Going through idle makes the patrol start over at Searching, whatever the previous
            // try left behind.
            enemy->StartIdleMode();
            enemy->StartPatrolMode();
            ASSERT_EQ(enemy->partolStatus, S::Searching) << c.name;
            // The flags are written directly and the patrol step is called without a frame in
            // between, so no real contact can change them first.
            for (int i = 0; i < EnemyBodyScript::DETECTORS; ++i)
                enemy->detectorsArray[size_t(i)]->GetComponent<EnemyWalkDetectorScript>()->is_touched =
                    std::find(c.touched.begin(), c.touched.end(), i) != c.touched.end();
            enemy->ExecutePatrolMode();
            if (c.allowed.empty()) {
                // With every detector touched there is nowhere to go, so the enemy turns on the
                // spot and no destination is checked.
                EXPECT_EQ(enemy->partolStatus, S::Rotating) << c.name;
                continue;
            }
            ASSERT_EQ(enemy->partolStatus, S::Patroling) << c.name;
            const engine::Vector2 marker = enemy->patrolDestination->GetTransform().GetPosition();
            // The choice is read from the destination marker, which is put exactly on the chosen
            // detector. If it matches none, chosen stays -1, which is in no allowed list, and the
            // check fails.
            int chosen = -1;
            for (int i = 0; i < EnemyBodyScript::DETECTORS; ++i)
                if (engine::Vector2::Distance(marker, enemy->detectorsArray[size_t(i)]->GetTransform().GetPosition()) < 1e-3f)
                    chosen = i;
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), chosen), c.allowed.end())
                << c.name << ": chose detector " << chosen;
        }
    }
}

TEST_F(EnemyRulesTest, TheHalfWayMarkerIsSetAtHalfTheStepsAndTheReturnBeginsAtTheLimit)
{
    EnemyBodyScript* enemy = Lone();
    ASSERT_NE(enemy, nullptr);
    enemy->isEnemyCurrentlyPlayingTheGame = true;
    enemy->isGeneratedFromMarker = true;
    enemy->StartPatrolMode();
    // Set after the patrol has begun, so that starting it cannot replace the limit.
    enemy->enemyMaxPatrolDistance = 6;
    engine::Transform& body = enemy->GetTransform();
    const engine::Vector2 start = body.GetPosition();
    // Completed step k (from 1) ends with the body k units to the right.
    for (int k = 1; k <= 7; ++k) {
        const engine::Vector3 at = body.GetPosition();
        // Moves the body by hand and keeps its depth, so the positions are whole units from the
        // start and do not depend on speed or physics.
        body.SetPosition({start.x + float(k), start.y, at.z});
        enemy->SetThePatrolStepDoned();
        // The step compares the count before raising it: steps 1 to 6 find 0 to 5 and go on
        // searching, and the seventh finds 6, the limit, and turns back.
        EXPECT_EQ(enemy->partolStatus, k < 7 ? S::Searching : S::StartReturningHalfway) << "after step " << k;
    }
    EXPECT_NEAR(enemy->returnPartolHalfDestination->GetTransform().GetPosition().x, start.x + 4.0f, 1e-4f)
        << "marked at the fourth completed step, which finds the count at 3";
    EXPECT_TRUE(enemy->returnPartolHalfDestination->GetActiveSelf());
    EXPECT_TRUE(enemy->returnPartolDestination->GetActiveSelf());
}

} // namespace

namespace {

TEST_F(EnemyRulesTest, HealthNeverRisesAboveAHundred)
{
    struct Case {
        uint32_t kind;
        float start;
        float change;
        float after;
    };
    // 80 + 30 is cut from 110 to 100, while 80 + 10 gives a plain 90, so the cap does not disturb
    // smaller gains. The boss row shows that the same cap holds for that kind.
    for (const Case c : {Case{MOVABLE, 100, 50, 100}, Case{MOVABLE, 80, 30, 100}, Case{MOVABLE, 80, 10, 90},
                         Case{BOSS, 100, 60, 100}}) {
        EnemyBodyScript* enemy = Lone(c.kind);
        ASSERT_NE(enemy, nullptr);
        enemy->enemyHealth = c.start;
        enemy->ModifyEnemyHealthByGivenValue(c.change);
        EXPECT_FLOAT_EQ(enemy->enemyHealth, c.after) << c.start << " + " << c.change;
    }
}

TEST_F(EnemyRulesTest, AnAttackerPressingAWallForHalfASecondIsStuckAndProbesItsWay)
{
    EnemyBodyScript* enemy = Lone();
    ASSERT_NE(enemy, nullptr);
    enemy->isEnemyCurrentlyPlayingTheGame = true;
    // Puts the hunt's goal far away at the vehicle, so that the attack does not end by arriving.
    enemy->huntDestination->GetTransform().SetPosition(At(*Player()));
    enemy->StartAttackMode(100.0f);
    // The wall stands clear of the enemy. Its collider is passed to the front part by hand, once
    // for each physics step that a press would last.
    engine::GameObject* wall = AddWall({30, 12}, {1, 1});
    auto* contact = wall->GetComponent<engine::Collider2D>();
    EnemyFrontPartScript* front = enemy->enemyFrontPartScriptRef.Get();
    ASSERT_NE(front, nullptr);
    const float step = engine::Time::FixedDeltaTime();
    auto press = [&](float seconds) {
        // Adding a half rounds to the nearest step. Without it, a quotient such as 4.9999 would be
        // cut to 4 and the press would be one step short.
        for (int i = 0; i < int(seconds / step + 0.5f); ++i) front->OnTriggerStay2D(*contact);
    };
    press(0.45f);
    EXPECT_FALSE(front->isStucked) << "stuck before 0.5 s";
    EXPECT_FALSE(enemy->detectorsArray[2]->GetActiveSelf());
    // The time adds up over both presses, as no exit came in between: 0.45 + 0.1 = 0.55 s, just
    // past the limit.
    press(0.1f);
    EXPECT_TRUE(front->isStucked) << "not stuck after 0.55 s";
    EXPECT_TRUE(enemy->detectorsArray[2]->GetActiveSelf()) << "the detectors look for a way";
    // Losing contact frees the enemy at once, with no delay of its own.
    front->OnTriggerExit2D(*contact);
    EXPECT_FALSE(front->isStucked);
}

TEST_F(EnemyRulesTest, AFocusLastsThreeToSixSeconds)
{
    EnemyBodyScript* enemy = Lone();
    ASSERT_NE(enemy, nullptr);
    enemy->isEnemyCurrentlyPlayingTheGame = true;
    engine::GameObject* noise = Marker("Noise Test", At(*enemy) + engine::Vector2{0.0f, 2.0f});
    // Its own shots would be heard and start the focus anew.
    EnemyBodyScript::staticHarmlessForTests = true;
    std::vector<double> lasted;
    for (int i = 0; i < 25; ++i) {
        enemy->StartFocusMode(noise);
        ASSERT_EQ(enemy->enemyMode, M::Focus);
        const double from = engine::Time::GameTime();
        ASSERT_TRUE(WaitFor("the end of a focus", [&] { return enemy->enemyMode == M::Idle; }, 6.5));
        lasted.push_back(engine::Time::GameTime() - from);
    }
    const auto [shortest, longest] = std::minmax_element(lasted.begin(), lasted.end());
    EXPECT_GE(*shortest, 3.0 - 1e-6);
    // The end is noticed only after a whole frame, so two frames are allowed on top of the 6 s.
    EXPECT_LE(*longest, 6.0 + 2.0 / 60.0);
    // With even draws from 3 to 6 s, all 25 would stay below 5 s only about four times in 100000,
    // and the same goes for staying above 4 s.
    EXPECT_GT(*longest, 5.0) << "the range reaches 6 s";
    EXPECT_LT(*shortest, 4.0) << "the range reaches 3 s";
}

TEST_F(EnemyRulesTest, AFocusOnThePlayerFiresItsOneVolleyInTheSecondHalf)
{
    EnemyBodyScript* enemy = Lone();
    ASSERT_NE(enemy, nullptr);
    enemy->isEnemyCurrentlyPlayingTheGame = true;
    // Its tag stays Untagged, so the name is what makes it the player for the enemy.
    engine::GameObject* player = Marker("Player Body", At(*enemy) + engine::Vector2{0.0f, 2.0f});
    // The flag is static and outlives this enemy. The fixture's destructor sets it back for the
    // tests that follow.
    EnemyBodyScript::staticHarmlessForTests = true;
    for (int i = 0; i < 10; ++i) {
        enemy->StartFocusMode(player);
        ASSERT_EQ(enemy->enemyMode, M::Focus);
        const double from = engine::Time::GameTime();
        // Read after the focus has started, since each focus has its own length. A focus of 4 s
        // may fire from 2 s on.
        const double half = enemy->GetFocusDelay() / 2.0;
        // The wait also ends when the focus does, so a focus without a volley fails at the check
        // below with a clear message.
        ASSERT_TRUE(WaitFor("the volley or the end of the focus",
                            [&] { return enemy->hasEnemyShootedDuringFocusMode || enemy->enemyMode != M::Focus; }, 6.5));
        EXPECT_TRUE(enemy->hasEnemyShootedDuringFocusMode) << "a focus on the player ended without its volley";
        EXPECT_GE(engine::Time::GameTime() - from, half - 1e-6) << "the volley came before half the focus";
        ASSERT_TRUE(WaitFor("the end of the focus", [&] { return enemy->enemyMode == M::Idle; }, 6.5));
    }
}

TEST_F(EnemyRulesTest, ADisarmedEnemyHasNoSightRaysOrDetectorsAndReArmingBringsOnlyTheSight)
{
    EnemyBodyScript* enemy = Lone();
    ASSERT_NE(enemy, nullptr);
    RunFor(1.2); // the sight has opened
    auto anyRay = [&] {
        for (auto& r : enemy->raysArray)
            if (r->GetActiveSelf()) return true;
        return false;
    };
    // Detectors and a ray are switched on first, so that disarming has something to turn off and
    // the checks below cannot pass by chance.
    enemy->SetDetectorsActivity(true);
    enemy->SpawnRayToTargetInRange(Marker("Ray Target Test", At(*enemy) + engine::Vector2{0.0f, 3.0f}));
    ASSERT_TRUE(anyRay());
    enemy->SetEnemyHarmless(true);
    EXPECT_FALSE(enemy->isEnemyActive);
    EXPECT_FALSE(enemy->enemySightRange->GetActiveSelf());
    EXPECT_FALSE(anyRay()) << "a ray flew on";
    for (auto& d : enemy->detectorsArray) EXPECT_FALSE(d->GetActiveSelf());
    enemy->SetEnemyHarmless(false);
    EXPECT_TRUE(enemy->isEnemyActive);
    // The sight is back within the call, without a frame and without its opening delay.
    EXPECT_TRUE(enemy->enemySightRange->GetActiveSelf());
    for (auto& d : enemy->detectorsArray) EXPECT_FALSE(d->GetActiveSelf()) << "left as they were";
}

TEST_F(EnemyRulesTest, TheSoundIndicatorShowsForATenthAndTheHitIndicatorForThreeTenths)
{
    // Member pointers let one loop drive both indicators: which method creates it, which field
    // holds it and how long it shows.
    struct Case {
        const char* what;
        void (EnemyBodyScript::*create)();
        engine::Ref<engine::GameObject> EnemyBodyScript::*indicator;
        double seconds;
    };
    const Case cases[] = {{"sound indicator", &EnemyBodyScript::CreateEnemySoundIndicator, &EnemyBodyScript::enemySoundIndicator, 0.1},
                          {"hit indicator", &EnemyBodyScript::CreateEnemyHitIndicator, &EnemyBodyScript::enemyHitIndicator, 0.3}};
    EnemyBodyScript* enemy = Lone();
    ASSERT_NE(enemy, nullptr);
    for (const Case& c : cases) {
        (enemy->*c.create)();
        // Fetched after the creating call, which is what puts the indicator in place.
        engine::GameObject* shown = (enemy->*c.indicator).Get();
        ASSERT_NE(shown, nullptr) << c.what;
        EXPECT_TRUE(shown->GetActiveSelf()) << c.what;
        // Checks two frames before the end and one frame after it. For the tenth of a second that
        // is 0.067 s and 0.117 s.
        RunFor(c.seconds - 2.0 / 60.0);
        EXPECT_TRUE(shown->GetActiveSelf()) << c.what << " gone early";
        RunFor(3.0 / 60.0);
        EXPECT_FALSE(shown->GetActiveSelf()) << c.what << " still shown after " << c.seconds << " s";
    }
}

TEST_F(EnemyRulesTest, AnAttackThatInterruptsAPatrolHidesEveryPatrolMarker)
{
    EnemyBodyScript* enemy = Lone();
    ASSERT_NE(enemy, nullptr);
    enemy->isEnemyCurrentlyPlayingTheGame = true;
    enemy->isGeneratedFromMarker = true;
    enemy->StartPatrolMode();
    // With a limit of 2, the second step finds the count at 1 and sets the halfway marker, and the
    // third finds it at 2 and turns back. Three calls therefore bring out all the markers the
    // attack has to hide.
    enemy->enemyMaxPatrolDistance = 2;
    for (int k = 0; k < 3; ++k) enemy->SetThePatrolStepDoned();
    ASSERT_EQ(enemy->partolStatus, S::StartReturningHalfway);
    ASSERT_TRUE(enemy->returnPartolHalfDestination->GetActiveSelf());
    enemy->huntDestination->GetTransform().SetPosition(At(*Player()));
    enemy->StartAttackMode(2.0f);
    EXPECT_EQ(enemy->partolStatus, S::NA);
    // The step count goes back to 0 too; otherwise the next patrol would start part of the way to
    // its limit.
    EXPECT_EQ(enemy->currentStep, 0);
    EXPECT_FALSE(enemy->patrolDestination->GetActiveSelf());
    EXPECT_FALSE(enemy->returnPartolDestination->GetActiveSelf());
    EXPECT_FALSE(enemy->returnPartolHalfDestination->GetActiveSelf());
    for (auto& d : enemy->detectorsArray) EXPECT_FALSE(d->GetActiveSelf());
}

} // namespace
