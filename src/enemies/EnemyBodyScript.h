/*
 * Holds the whole state of one enemy and drives it through enemyMode, which Update reads each
 * frame to pick the function that acts. Awake settles the kind, Start checks the template and
 * prepares the parts, and after that modes hand over to one another. Patrol and focus follow one
 * pattern: a Start function stops the old mode and clears the counters, an Execute function adds
 * frame time until a limit is passed, and the enemy then returns to Idle. Because all the .cpp
 * files work on the same members, a counter or marker left over from one phase is seen by the
 * next.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "enemies/enemyAttackStatus.h"
#include "enemies/enemyModeEnum.h"
#include "enemies/enemyPtrolStatusEnum.h"
#include "enemies/enemyRunMethod.h"
#include "enemies/enemyfocusMethod.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
// Named only, since the members hold them through Ref; a .cpp file that calls into one includes
// its full header.
class Animator;
class SpriteRenderer;
} // namespace engine
class AudioManagerScript;
class EnemyFrontPartScript;
class EnemyWalkDetectorScript;
class GameManagerScript;
class LevelGeneratorScript;

// On an enemy's "Enemy Body": one mode machine per enemy (idle, patrol, focus, attack,
// dead), its kind from the container's name, its skills from the episode, the visibility
// that starts and pauses its play, perception, shooting from the shared magazine, health
// and destruction. The operations are spread over EnemyBody*.cpp by concern.
class EnemyBodyScript : public engine::Component {
public:
    // The exact size CheckTemplate demands of enemyHealthBarArray.
    static constexpr int HEALTH_SEGMENTS = 4;
    static constexpr int DETECTORS = 5;
    // Also the starting health when the template gives none; Awake cuts higher values down to it.
    static constexpr float MAX_HEALTH = 100.0f;
    static constexpr float BULLET_SPEED = 15.0f;
    static constexpr float NOTICE_ATTACK_DELAY = 2.0f;
    // Seconds between leaving the view and the check whether the enemy goes on playing.
    static constexpr float INVISIBLE_GRACE = 3.0f;
    static constexpr float STRAIGHT_LINE_RANGE = 2.0f;

    // Test-only: enemies never fire, so they never hurt the vehicle; all else is unchanged.
    static inline bool staticHarmlessForTests = false;

    // Template.
    engine::Ref<engine::GameObject> enemyContainerRef;
    engine::Ref<engine::GameObject> enemyFrontPart;
    // Not covered by CheckTemplate, so a well-formed enemy may still lack it.
    engine::Ref<engine::GameObject> rewardSpawnPosition;
    engine::Ref<engine::GameObject> enemySprites;
    engine::Ref<engine::GameObject> enemyTop;
    engine::Ref<engine::GameObject> shadowTop;
    engine::Ref<engine::GameObject> shadowBottom;
    engine::Ref<engine::GameObject> enemyIndicators;
    std::vector<engine::Ref<engine::GameObject>> enemyHealthBarArray;
    engine::Ref<engine::GameObject> enemyTopDamageSprite;
    engine::Ref<engine::GameObject> enemyBottomDamageSprite;
    engine::Ref<engine::GameObject> smokEffectOnEnemy;
    engine::Ref<engine::GameObject> enemySoundIndicator;
    engine::Ref<engine::GameObject> enemyHitIndicator;
    engine::Ref<engine::GameObject> huntDestination;
    // Moved onto the chosen detector at each patrol step and shown only while that step lasts.
    engine::Ref<engine::GameObject> patrolDestination;
    // Marks where the patrol began; placed by StartPatrolMode if the enemy is going to return.
    engine::Ref<engine::GameObject> returnPartolDestination;
    // Marks where the enemy stood about half-way through its steps, so the way back goes through
    // that point and not straight to the start.
    engine::Ref<engine::GameObject> returnPartolHalfDestination;
    engine::Ref<engine::GameObject> enemyLeftSide;
    engine::Ref<engine::GameObject> enemyRightSide;
    // The order carries meaning: position 2 is the front detector and position 4 the right one.
    std::vector<engine::Ref<engine::GameObject>> detectorsArray;
    engine::Ref<engine::GameObject> focusDestination;
    engine::Ref<engine::GameObject> enemySightRange;
    engine::Ref<engine::GameObject> eyesSpawnPlace;
    // A fixed pool: its size is the highest number of rays that can be under way at once. With
    // three rays, a fourth request is ignored until one becomes inactive.
    std::vector<engine::Ref<engine::GameObject>> raysArray;
    bool isDoubleCannon = false;

    // Creation and before the first frame.
    engine::Ref<engine::SpriteRenderer> enemyRendererRef;
    // May be empty, as CheckTemplate does not ask for it; test it before use.
    engine::Ref<engine::Animator> enemyAnimator;
    engine::Ref<GameManagerScript> gameManagerScriptRef;
    engine::Ref<LevelGeneratorScript> levelGeneratorScriptRef;
    engine::Ref<EnemyFrontPartScript> enemyFrontPartScriptRef;
    // Decides the form of the patrol, turret swings or steps, and whether a lower shadow is
    // required.
    bool isUnmovable = false;
    // Set only together with isUnmovable; it selects the towers' own magazine.
    bool isTowerEnemy = false;
    bool isBossEnemy = false;
    bool isGeneratedFromMarker = false;

    // State.
    bool isEnemyActive = true;
    // While this is false Update does nothing at all, so the counters of the current mode stand
    // still as well.
    bool isEnemyCurrentlyPlayingTheGame = false;
    float enemyHealth = MAX_HEALTH;
    // Change it through the Start functions, which stop the old mode first; a bare assignment
    // would leave that mode's markers and counters behind.
    enemyModeEnum enemyMode = enemyModeEnum::Idle;

    // Idle and skills.
    float howOftenStartsPatrol = 0.0f;
    float shootingDelay = 0.0f;
    float shootCounter = 0.0f;
    float enemyRunSpeedNormal = 0.0f;
    float enemyRunSpeedInMud = 0.0f;
    // Focus mode also uses this as the turret's turning speed.
    float enemyRunSpeed = 0.0f;

    // Attack.
    enemyAttackStatus attackStatus = enemyAttackStatus::ActiveAttack;
    float activeAttackDelay = 5.0f;
    float actieAttackCounter = 0.0f;
    float postAttackDelay = 3.0f;
    float postAttackCounter = 0.0f;
    enemyRunMethod runMethod = enemyRunMethod::StraightLine;
    bool isPlayerOnTarget = false;
    bool isShootingClear = false;
    std::string huntedObjName = "NA";
    // Identity of the hunted object, compared only, never followed.
    std::uintptr_t huntedObjInstanceID = 0;

    // Patrol.
    float enemyPatrolSpeed = 0.0f;
    // NA outside a patrol; ExecutePatrolMode then does nothing.
    enemyPtrolStatusEnum partolStatus = enemyPtrolStatusEnum::NA;
    // Step limit of a patrol that ends where it stands. The next field, with nearly the same name,
    // is the limit of one that returns, so take care not to swap them.
    int enemyMaxPartolDist = 0;
    int enemyMaxPatrolDistance = 0;
    // Counts finished steps, turns on the spot included, and starts from 0 with each patrol.
    int currentStep = 0;
    bool isReturningToPatrolStartPlace = true;

    // Focus.
    enemyfocusMethod focusMethod = enemyfocusMethod::NA;
    bool hasEnemyShootedDuringFocusMode = false;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Modes and transitions (EnemyBodyModes.cpp).
    void StopCurrentEnemyModeToStartWIth(enemyModeEnum nextEnemyMode);
    void StartIdleMode();
    void ExecuteIdleMode();
    void SetEnemyHarmless(bool isHarmless);
    void SetEnemyParametersToActivePlay();
    void SetEnemyParametersToPendingPlay();
    engine::Routine CheckAfterDealyStatusWhetherEnemyCurrentlyPlayingTheGame(float givenDelay = INVISIBLE_GRACE);
    void SetProperReactionOnNoticedObject(engine::GameObject* noticedObject);
    void StartAttackMode(float givenDelay = NOTICE_ATTACK_DELAY);
    void DecideOnAttackMethod();
    // At the place where the vehicle was last seen, with the vehicle still at hand: the enemy
    // stays and fights from there instead of calming down. Whether it did.
    bool HoldGroundIfVehicleAtHand();
    void SetEnemySkills(int givenLevel);

    // Turning and moving (EnemyBodyMotion.cpp).
    void UpdateShadowsAndIndicators();
    void RotateTheEnemyByDegree();
    void RotateEnemyTopTowards(engine::GameObject* theObject, float givenSpeed);
    void RotateTowardDestination(float givenSpeed, engine::GameObject* givenDestination, engine::GameObject* rotatedObject);
    void MoveTowardsDestination(float givenSpeed, engine::GameObject* givenDestination);
    void RotateAndMoveAllEnemyTowards(float givenSpeed, engine::GameObject* givenDestination);

    // Patrol (EnemyBodyPatrol.cpp).
    void StartPatrolMode();
    void ExecutePatrolMode();
    void SetThePatrolStepDoned();
    void StopPatrolMode();
    void SetDetectorsActivity(bool givenStatus);

    // Perception and focus (EnemyBodyPerception.cpp).
    void SpawnRayToTargetInRange(engine::GameObject* targettedObject);
    void DeactivateAllRays();
    void CreateEnemySoundIndicator();
    void CreateEnemyHitIndicator();
    engine::Routine DeactivateEnemySoundIndicator(float givenDelay = 0.1f);
    engine::Routine DeactivateEnemyHitIndicator(float givenDelay = 0.3f);
    void StartFocusMode(engine::GameObject* givenObjectToFocusAt);
    void ExecuteFocusMode();
    void StopFocusMode();

    // Attack (EnemyBodyAttack.cpp).
    void ExecuteAttackMode();
    void StopAttackMode();
    void ExecuteShootingWithDelayWhenPlayerOnTarget();
    void LoadFromMagazineAndShoot();

    // Health and destruction (EnemyBodyHealth.cpp).
    void ModifyEnemyHealthByGivenValue(float health);
    void UpdateHealthElements();
    engine::Routine DestroyEnemyContainerWithDelay(float delayTime = 0.0f);

    // Null before Start and in a scene without a "Player Body". IsWellFormed does not cover this,
    // so callers must test it.
    engine::GameObject* GetPlayer() const { return _player.Get(); }
    engine::GameObject* GetMagazine() const { return _enemyMagazineA.Get(); }
    float GetIdleCounter() const { return _idleCounter; }
    // Holds 5 until the first focus, then a value drawn between 3 and 6 seconds.
    float GetFocusDelay() const { return _focusDelay; }
    float GetFocusCounter() const { return _focusCounter; }
    // False when the template or the scene lacks what the enemy needs: it then only idles.
    bool IsWellFormed() const { return _isWellFormed; }

private:
    bool IsArmedAndPlaying() const { return isEnemyActive && isEnemyCurrentlyPlayingTheGame; }
    bool IsGameStatusPlay() const;
    bool IsGameOver() const;
    std::string ContainerName() const;
    void DecideKind();
    bool CheckTemplate();
    void FindMagazine();
    void TakeDetectorScripts();
    void Remember(engine::GameObject& hunted);
    void HuntTheVehicleIfNoneHunted();
    void ShootFrom(engine::GameObject& bullet, engine::GameObject& cannon);
    void PlayNumberedSound(const std::string& prefix, int highest);
    engine::GameObject* Spawn(const std::string& name);
    void StartDeathSequence();
    void CreateRemains();
    engine::GameObject* SideOf(int side) const;
    void ChooseNextPatrolStep();

    engine::Ref<AudioManagerScript> _audioManagerScriptRef;
    engine::Ref<engine::GameObject> _player;
    engine::Ref<engine::GameObject> _enemyMagazineA;
    engine::Ref<engine::GameObject> _cannonA;
    engine::Ref<engine::GameObject> _cannonB;
    // Runs parallel to detectorsArray, with empty entries kept; filled only for a well-formed
    // enemy.
    std::vector<engine::Ref<EnemyWalkDetectorScript>> _detectorScripts;
    float _idleCounter = 0.0f;
    // One timer shared by all patrol phases, so each phase has to zero it before handing over to
    // the next.
    float _patrolCounter = 0.0f;
    // 1 is the left side and 2 the right; SideOf takes every value other than 1 as right.
    int _randomSide = 0;
    int _unmovablePatrolSide = 1;
    float _focusCounter = 0.0f;
    float _focusDelay = 5.0f;
    // True until Start has made its check, so the value means something only after that.
    bool _isWellFormed = true;
};
