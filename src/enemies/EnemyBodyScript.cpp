// Creation, start-up, the per-frame dispatch, visibility and the check of what the
// template and the scene must provide.
#include "enemies/EnemyBodyScript.h"

#include <charconv>

#include "core/GameManagerScript.h"
#include "enemies/EnemyFrontPartScript.h"
#include "enemies/EnemyRaycastScript.h"
#include "enemies/EnemyWalkDetectorScript.h"
#include "level/LevelGeneratorScript.h"
#include "platform/anim/Animator.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "services/AudioManagerScript.h"

ENGINE_REGISTER_COMPONENT(EnemyBodyScript);

namespace {

// FindMagazine looks the magazines up in the scene by these exact names, so renaming the scene
// objects leaves enemies without bullets and fails CheckTemplate.
constexpr const char* MAGAZINE = "Enemy Magazine A";
constexpr const char* TOWER_MAGAZINE = "EnemyBase Magazine A";

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Accepts the name only if all of it is a number: "12" gives 12, while "12b", an empty name and a
// value too large for int all give 0.
int LevelNumber(const std::string& levelName)
{
    int value = 0;
    const char* end = levelName.data() + levelName.size();
    auto [last, error] = std::from_chars(levelName.data(), end, value);
    return error == std::errc() && last == end ? value : 0;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}

} // namespace

// The strings are the names under which a visitor sees the fields. Objects that belong to the
// scene and not to the template, such as the player and the magazine, are left out and looked up
// in Start.
void EnemyBodyScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("enemyContainerRef", enemyContainerRef);
    v.Field("enemyFrontPart", enemyFrontPart);
    v.Field("rewardSpawnPosition", rewardSpawnPosition);
    v.Field("enemySprites", enemySprites);
    v.Field("enemyTop", enemyTop);
    v.Field("shadowTop", shadowTop);
    v.Field("shadowBottom", shadowBottom);
    v.Field("enemyIndicators", enemyIndicators);
    v.Field("enemyHealthBarArray", enemyHealthBarArray);
    v.Field("enemyTopDamageSprite", enemyTopDamageSprite);
    v.Field("enemyBottomDamageSprite", enemyBottomDamageSprite);
    v.Field("smokEffectOnEnemy", smokEffectOnEnemy);
    v.Field("enemySoundIndicator", enemySoundIndicator);
    v.Field("enemyHitIndicator", enemyHitIndicator);
    v.Field("huntDestination", huntDestination);
    v.Field("patrolDestination", patrolDestination);
    v.Field("returnPartolDestination", returnPartolDestination);
    v.Field("returnPartolHalfDestination", returnPartolHalfDestination);
    v.Field("enemyLeftSide", enemyLeftSide);
    v.Field("enemyRightSide", enemyRightSide);
    v.Field("detectorsArray", detectorsArray);
    v.Field("focusDestination", focusDestination);
    v.Field("enemySightRange", enemySightRange);
    v.Field("eyesSpawnPlace", eyesSpawnPlace);
    v.Field("raysArray", raysArray);
    v.Field("_cannonA", _cannonA);
    v.Field("_cannonB", _cannonB);
    v.Field("isDoubleCannon", isDoubleCannon);
    v.Field("enemyHealth", enemyHealth);
    v.Field("isGeneratedFromMarker", isGeneratedFromMarker);
}

// Collects the references that do not depend on the enemy's kind, then settles the kind. That has
// to be done before Start, where the magazine's name and the template check depend on it.
void EnemyBodyScript::Awake()
{
    engine::Runtime& runtime = GetRuntime();
    gameManagerScriptRef = runtime.FindObjectOfType<GameManagerScript>();
    levelGeneratorScriptRef = runtime.FindObjectOfType<LevelGeneratorScript>();
    _audioManagerScriptRef = runtime.FindObjectOfType<AudioManagerScript>();
    enemyRendererRef = GetGameObject().GetComponent<engine::SpriteRenderer>();
    enemyAnimator = GetGameObject().GetComponent<engine::Animator>();
    // Neighbours do not rumble in step.
    if (enemyAnimator) {
        const std::string state = enemyAnimator->GetCurrentStateName();
        if (!state.empty()) enemyAnimator->Play(state, -1, engine::Random::Range(0.0f, 1.0f));
    }
    // Only the upper end is limited: 250 becomes 100, while a lower value from the template is
    // kept.
    enemyHealth = std::min(enemyHealth, MAX_HEALTH);
    enemyMode = enemyModeEnum::Idle;
    DecideKind();
}

// Matches parts of the container's name, so a suffix after the kind does no harm. The first match
// wins, and a name that matches nothing leaves a movable, ordinary enemy with its rotation
// unchanged.
void EnemyBodyScript::DecideKind()
{
    const std::string name = ContainerName();
    if (Contains(name, "Enemy Tower")) {
        isUnmovable = isTowerEnemy = true;
    } else if (Contains(name, "Enemy Container U")) {
        isUnmovable = true;
        // Only the turret gets a random direction here; the movable kinds below turn as a whole.
        if (enemyTop) enemyTop->GetTransform().SetRotation(engine::Random::Range(0.0f, 360.0f));
    } else if (Contains(name, "Enemy Container M") || Contains(name, "Enemy Container Boss")) {
        isBossEnemy = Contains(name, "Enemy Container Boss");
        GetTransform().SetRotation(engine::Random::Range(0.0f, 360.0f));
    }
}

// Completes the set-up in an order that matters: the front part's script and the magazine are
// fetched first because CheckTemplate tests them, and a failed check ends the set-up before skills
// and detectors are touched.
void EnemyBodyScript::Start()
{
    _player = GetRuntime().Find("Player Body");
    enemyFrontPartScriptRef = enemyFrontPart ? enemyFrontPart->GetComponent<EnemyFrontPartScript>() : nullptr;
    FindMagazine();
    _isWellFormed = CheckTemplate();
    engine::SpriteRenderer* renderer = enemyRendererRef.Get();
    // An enemy already in view starts playing at once; the others wait for OnBecameVisible.
    if (_isWellFormed && renderer && renderer->IsVisible()) {
        SetEnemyParametersToActivePlay();
    } else {
        isEnemyCurrentlyPlayingTheGame = false;
        SetEnemyHarmless(true);
    }
    // Done before the early return, so a broken enemy also shows the right number of cannons.
    SetShown(_cannonB, isDoubleCannon);
    if (!_isWellFormed) {
        // A broken enemy stays in place, harmless, and can still be shot.
        UpdateHealthElements();
        return;
    }

    SetEnemyHarmless(false);
    _idleCounter = 0.0f;
    RotateTheEnemyByDegree();

    SetShown(huntDestination, false);
    DeactivateAllRays();
    partolStatus = enemyPtrolStatusEnum::NA;
    huntedObjName = "NA";
    SetShown(patrolDestination, false);
    SetShown(returnPartolDestination, false);
    SetShown(returnPartolHalfDestination, false);

    // Must run before the first patrol: with an empty _detectorScripts every direction counts as
    // touched and the enemy would only turn on the spot.
    TakeDetectorScripts();
    SetDetectorsActivity(false);

    UpdateHealthElements();
    SetShown(smokEffectOnEnemy, false);
    SetShown(enemySoundIndicator, false);
    SetShown(enemyHitIndicator, false);

    engine::Transform& t = GetTransform();
    engine::Vector3 p = t.GetPosition();
    // The small random depth keeps enemies placed at the same z from sharing exactly one depth; x
    // and y do not change.
    t.SetPosition({p.x, p.y, p.z + engine::Random::Range(0.0f, 0.01f)});

    // Without a game manager, or with a level name that is not a number, the skills are set for
    // level 0.
    SetEnemySkills(gameManagerScriptRef ? LevelNumber(gameManagerScriptRef->currentLevelName) : 0);
    UpdateShadowsAndIndicators();
}

void EnemyBodyScript::FindMagazine()
{
    const char* name = isTowerEnemy ? TOWER_MAGAZINE : MAGAZINE;
    _enemyMagazineA = GetRuntime().Find(name, true);
}

// An absent detector still gets an empty entry, so that an index means the same detector here and
// in detectorsArray.
void EnemyBodyScript::TakeDetectorScripts()
{
    _detectorScripts.clear();
    for (auto& detector : detectorsArray)
        _detectorScripts.emplace_back(detector ? detector->GetComponent<EnemyWalkDetectorScript>() : nullptr);
}

// Gathers every missing part before reporting, so one log line names them all, for example "lacks
// enemyTop, _cannonA". Start keeps the result in _isWellFormed.
bool EnemyBodyScript::CheckTemplate()
{
    std::vector<std::string> missing;
    auto need = [&](bool present, const char* what) {
        if (!present) missing.emplace_back(what);
    };
    need(enemyContainerRef.Get(), "enemyContainerRef");
    need(enemyFrontPartScriptRef.Get(), "enemyFrontPart with EnemyFrontPartScript");
    need(enemySprites.Get(), "enemySprites");
    need(enemyTop.Get(), "enemyTop");
    need(shadowTop.Get(), "shadowTop");
    // An unmovable enemy may do without a lower shadow, just as a single-cannon one may do without
    // _cannonB below.
    need(isUnmovable || shadowBottom.Get(), "shadowBottom");
    need(enemyIndicators.Get(), "enemyIndicators");
    // The count must match exactly and no entry may be empty; one gap fails the whole array.
    bool bars = enemyHealthBarArray.size() == HEALTH_SEGMENTS;
    for (auto& bar : enemyHealthBarArray) bars = bars && bar;
    need(bars, "enemyHealthBarArray of 4 segments");
    need(enemyTopDamageSprite.Get(), "enemyTopDamageSprite");
    need(enemyBottomDamageSprite.Get(), "enemyBottomDamageSprite");
    need(smokEffectOnEnemy.Get(), "smokEffectOnEnemy");
    need(enemySoundIndicator.Get(), "enemySoundIndicator");
    need(enemyHitIndicator.Get(), "enemyHitIndicator");
    need(huntDestination.Get(), "huntDestination");
    need(patrolDestination.Get(), "patrolDestination");
    need(returnPartolDestination.Get(), "returnPartolDestination");
    need(returnPartolHalfDestination.Get(), "returnPartolHalfDestination");
    need(enemyLeftSide.Get(), "enemyLeftSide");
    need(enemyRightSide.Get(), "enemyRightSide");
    // Exactly five are required because ChooseNextPatrolStep draws from the fixed positions 0 to
    // 4.
    bool detectors = detectorsArray.size() == DETECTORS;
    for (auto& d : detectorsArray) detectors = detectors && d && d->GetComponent<EnemyWalkDetectorScript>();
    need(detectors, "detectorsArray of 5 walk detectors");
    need(focusDestination.Get(), "focusDestination");
    need(enemySightRange.Get(), "enemySightRange");
    need(eyesSpawnPlace.Get(), "eyesSpawnPlace");
    bool rays = !raysArray.empty();
    for (auto& ray : raysArray) rays = rays && ray && ray->GetComponent<EnemyRaycastScript>();
    need(rays, "raysArray of at least one ray");
    need(_cannonA.Get(), "_cannonA");
    need(!isDoubleCannon || _cannonB, "_cannonB");
    // An empty magazine fails the check like a missing one. It is tested once, at start-up.
    need(_enemyMagazineA && _enemyMagazineA->GetTransform().GetChildCount() > 0,
         isTowerEnemy ? "bullets in the scene's \"EnemyBase Magazine A\"" : "bullets in the scene's \"Enemy Magazine A\"");
    if (missing.empty()) return true;
    std::string list;
    for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
    engine::Log::Error("Enemy template \"" + ContainerName() + "\" lacks " + list + "; the enemy stays idle");
    return false;
}

// Shadows and indicators are refreshed in every mode while the enemy is in play. The mode is read
// once per frame, so when a handler changes it, the new mode's handler first runs on the next
// frame. Modes without a case have no work per frame.
void EnemyBodyScript::Update()
{
    if (!isEnemyCurrentlyPlayingTheGame) return;
    UpdateShadowsAndIndicators();
    switch (enemyMode) {
    case enemyModeEnum::Idle: ExecuteIdleMode(); break;
    case enemyModeEnum::Attack: ExecuteAttackMode(); break;
    case enemyModeEnum::Patrol: ExecutePatrolMode(); break;
    case enemyModeEnum::Focus: ExecuteFocusMode(); break;
    default: break;
    }
}

void EnemyBodyScript::OnBecameVisible() { SetEnemyParametersToActivePlay(); }

void EnemyBodyScript::OnBecameInvisible()
{
    // Going out of view does not pause the enemy here; the routine is started with its default
    // delay of INVISIBLE_GRACE, 3 seconds.
    if (GetGameObject().GetActiveInHierarchy()) StartCoroutine(CheckAfterDealyStatusWhetherEnemyCurrentlyPlayingTheGame());
}

// Without a game manager both this and IsGameOver return false, so one being false does not mean
// that the other is true.
bool EnemyBodyScript::IsGameStatusPlay() const
{
    return gameManagerScriptRef && gameManagerScriptRef->gameStatus == gameStatusEnum::Play;
}

bool EnemyBodyScript::IsGameOver() const
{
    return gameManagerScriptRef && gameManagerScriptRef->gameStatus == gameStatusEnum::GameOver;
}

// An absent container gives an empty name, which DecideKind treats as an ordinary movable enemy.
std::string EnemyBodyScript::ContainerName() const { return enemyContainerRef ? enemyContainerRef->name : std::string(); }

// Picks one of several variants of a sound. The number is joined straight to the prefix, and the
// bound is raised by one because Range leaves it out: highest 3 gives 1, 2 or 3.
void EnemyBodyScript::PlayNumberedSound(const std::string& prefix, int highest)
{
    if (_audioManagerScriptRef)
        _audioManagerScriptRef->PlaySound(prefix + std::to_string(engine::Random::Range(1, highest + 1)), true);
}

// Returns null when the scene has no level generator, so callers must test the result.
engine::GameObject* EnemyBodyScript::Spawn(const std::string& name)
{
    return levelGeneratorScriptRef ? levelGeneratorScriptRef->GenerateObject(name, &GetGameObject()) : nullptr;
}
