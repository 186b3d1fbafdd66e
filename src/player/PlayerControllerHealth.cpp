// Health and energy of the vehicle: the starting values from the previous level, the
// delayed changes, the low-health smoke and the dead sequence up to the game-over status.
#include <algorithm>
#include <charconv>
#include <sstream>

#include "core/GameManagerScript.h"
#include "enemies/EnemyBodyScript.h"
#include "input/CameraControllerScript.h"
#include "platform/anim/Animator.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "player/PlayerControllerScript.h"
#include "player/PlayerRotationRefScript.h"
#include "player/PlayerTouchPointScript.h"
#include "services/AudioManagerScript.h"
#include "ui/CanvasUI_Script.h"

namespace {

// Accepts a name only when it is a decimal integer from end to end: from_chars has to stop exactly
// at the last character. "12" gives 12, while "12b", " 3", an empty name and a number too large
// for int give no value.
std::optional<int> ParseLevelNumber(const std::string& levelName)
{
    int value = 0;
    const char* end = levelName.data() + levelName.size();
    auto [last, error] = std::from_chars(levelName.data(), end, value);
    if (error != std::errc() || last != end || levelName.empty()) return std::nullopt;
    return value;
}

// A factor on the sprite's own alpha, not an alpha itself: a sprite at 0.5 dims to 0.15.
constexpr float GRACE_BLINK_ALPHA = 0.3f;

void SwitchOffBoxCollider(engine::GameObject* object)
{
    if (!object) return;
    if (auto* box = object->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
}

// Takes null, so the dead sequence can pass on references that were not set.
void Hide(engine::GameObject* object)
{
    if (object) object->SetActive(false);
}

} // namespace

// Entry i of levelsStatusArray belongs to level i + 1, so the level before level n is at n - 2:
// level 5 reads index 3, the entry of level 4. Level 2 is the lowest with a predecessor here. A
// missing manager, a name that is no number or a too short array logs errorText and gives no
// value.
std::optional<int> PlayerControllerScript::PreviousLevelResult(const char* errorText) const
{
    std::optional<int> level = gameManagerScriptRef ? ParseLevelNumber(gameManagerScriptRef->currentLevelName) : std::nullopt;
    if (level && *level >= 2) {
        const std::vector<int>& progress = gameManagerScriptRef->levelsStatusArray;
        size_t index = static_cast<size_t>(*level - 2);
        if (index < progress.size()) return progress[index];
    }
    engine::Log::Error(errorText);
    return std::nullopt;
}

// Levels "0" and "1" have fixed amounts; later ones are paid by the previous level's result: 1
// gives 40, 2 gives 70, 3 or more gives 100, anything lower gives 10.
void PlayerControllerScript::SetInitialPlayerEnergy()
{
    const std::string levelName = gameManagerScriptRef ? gameManagerScriptRef->currentLevelName : std::string();
    if (levelName == "0") {
        playerEnergy = 0.0f;
        return;
    }
    if (levelName == "1") {
        playerEnergy = 70.0f;
        return;
    }
    std::optional<int> previous = PreviousLevelResult("Cannot find previous level in SetInitialPlayerEnergy()");
    // Without a result the energy keeps the value it already had.
    if (!previous) return;
    if (*previous == 1) playerEnergy = 40.0f;
    else if (*previous == 2) playerEnergy = 70.0f;
    else if (*previous >= 3) playerEnergy = 100.0f;
    else playerEnergy = 10.0f;
}

void PlayerControllerScript::SetInitialPlayerHealth()
{
    bool isFirstLevel = gameManagerScriptRef && gameManagerScriptRef->currentLevelName == "1";
    playerHealth = isFirstLevel ? 50.0f : 100.0f;
}

engine::Routine PlayerControllerScript::AddPlayerEnergy(float addedEnergy, float givenDelay)
{
    // The component can go away during the wait, so the routine holds this reference and tests it
    // before it touches a member.
    engine::Ref<PlayerControllerScript> self(this);
    co_await engine::WaitForSeconds{givenDelay};
    if (!self) co_return;
    self->playerEnergy = std::min(self->playerEnergy + addedEnergy, MAX_BAR_VALUE);
    self->PlaySoundWithDelay("FX Bar Filling - Energy", 0.0f, true);
}

// Whether the change counts is decided after the delay, not when the hit was scored: a hit taken
// just before a grace period begins is dropped if its delay ends inside it.
engine::Routine PlayerControllerScript::ModifyPlayerHealthByGivenValue(float givenHealth, float givenDelay)
{
    engine::Ref<PlayerControllerScript> self(this);
    co_await engine::WaitForSeconds{givenDelay};
    if (self) self->ApplyHealthChange(givenHealth);
}

void PlayerControllerScript::StartHitRoutine(float givenHealth)
{
    StartCoroutine(ModifyPlayerHealthByGivenValue(givenHealth, 0.1f));
}

// The one place where health is changed after the start. Loss during grace is dropped whole, with
// no effect or sound; a gain still passes. A change of zero counts as a gain and plays the filling
// sound.
void PlayerControllerScript::ApplyHealthChange(float givenHealth)
{
    if (givenHealth < 0.0f && IsInGrace()) return;
    if (givenHealth < 0.0f) {
        ShowHitEffect();
        if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound("FX Player - Hit", true);
    } else {
        PlaySoundWithDelay("FX Bar Filling - Health", 0.0f, false);
    }
    playerHealth += givenHealth;
    // Runs before the limits are applied, which does no harm: 5 - 20 = -15 picks the same smoke
    // state as the 0 stored below.
    ApplyHealthVisuals();
    if (playerHealth > MAX_BAR_VALUE) {
        playerHealth = MAX_BAR_VALUE;
    } else if (playerHealth <= 0.0f) {
        playerHealth = 0.0f;
        CanvasUI_Script* canvas = canvasUI_ScriptRef.Get();
        // At zero the player may no longer toggle the pause. The offer to continue comes first if
        // it has not been presented yet; otherwise, or without a canvas, the dead sequence starts
        // at once.
        if (canvas) canvas->isAllowedToChangePauseStatusByPlayer = false;
        if (!canvas || canvas->wasContinueGameBonusPresentedAlready) StartDeadMode();
        else canvas->OpenContinueGameMenuPanel();
    }
}

void PlayerControllerScript::StartContinueGrace()
{
    // The alphas are recorded only when no grace is running. A restart in mid-blink would
    // otherwise store the dimmed values as the normal ones, and the sprites would stay faint. The
    // time itself starts afresh on each call.
    if (!IsInGrace() && playerSpriteRef) {
        _graceSprites.clear();
        for (engine::SpriteRenderer* r : playerSpriteRef->GetComponentsInChildren<engine::SpriteRenderer>())
            _graceSprites.push_back({r, r->color.a});
    }
    _graceLeft = CONTINUE_GRACE_SECONDS;
}

void PlayerControllerScript::ExecuteGrace()
{
    if (!IsInGrace()) return;
    _graceLeft = std::max(0.0f, _graceLeft - engine::Time::DeltaTime());
    // Eight blinks a second while it lasts, solid again at its end.
    const bool dim = IsInGrace() && static_cast<int>(_graceLeft * 8.0f) % 2 == 0;
    // The eighths of a second left decide: 1.30 s gives 10, even, so dim; 1.20 s gives 9, odd, so
    // the recorded alpha. Sprites destroyed meanwhile are skipped.
    for (auto& [sprite, alpha] : _graceSprites)
        if (sprite) sprite->color.a = dim ? alpha * GRACE_BLINK_ALPHA : alpha;
}

void PlayerControllerScript::ShowHitEffect()
{
    CanvasUI_Script* canvas = canvasUI_ScriptRef.Get();
    if (!canvas || !canvas->hitEffectImageRef) return;
    canvas->hitEffectImageRef->SetActive(true);
    // The routine is started on the canvas, the owner of the image, not on the vehicle.
    canvas->StartCoroutine(canvas->DisableHitEffectWithGivenDelay(0.2f));
}

void PlayerControllerScript::ApplyHealthVisuals()
{
    if (!smokEffectOnPlayer) return;
    if (playerHealth < LOW_HEALTH) {
        smokEffectOnPlayer->SetActive(true);
        if (playerHealth <= 0.0f) smokEffectOnPlayer->GetTransform().SetLocalScale(engine::Vector3::One());
    } else {
        smokEffectOnPlayer->SetActive(false);
    }
}

void PlayerControllerScript::StartDeadMode()
{
    // Health can reach zero again while the vehicle is dead; without this test the explosion, the
    // sound and the analytics report would be repeated.
    if (playerMode == playerModeEnum::Dead) return;
    engine::GameObject& self = GetGameObject();
    if (gameManagerScriptRef) {
        const engine::Vector3 position = GetTransform().GetPosition();
        std::ostringstream text;
        text << position.x << ", " << position.y;
        gameManagerScriptRef->AnalyticsGameOver(text.str());
    }
    if (CanvasUI_Script* canvas = canvasUI_ScriptRef.Get()) canvas->PreventUserClicksTemporarly(4.0f);
    Spawn("Explosion Object Player", &self);
    Spawn("Exp Remains", &self);
    Spawn("Smoke Effect", &self);
    if (_audioManagerScriptRef)
        _audioManagerScriptRef->PlaySound("FX Explossion - Explode - " + std::to_string(engine::Random::Range(1, 5)), true);

    PlayDownAnimation("PlayerDown_Dead_Animation");
    PlayTopAnimation("PlayerTop_Dead_Animation");

    Hide(playerShadowsContainerRef.Get());
    if (weaponReadinessIndicator) Hide(weaponReadinessIndicator->GetParent());
    Hide(playerDirectionIndicatorRef.Get());

    canPlayerMove = false;
    // From the next Update on, this mode leads to ExecuteDeadMode, which needs the status and the
    // zeroed counter set below.
    playerMode = playerModeEnum::Dead;
    _deadStatus = playerDeadStatusEnum::PlayPlayerDeadAnimationTime;
    _aCounter = 0.0f;
    if (_playerRotationRefScript) _playerRotationRefScript->canPlayerRotate = false;

    SwitchOffBoxCollider(playerSpriteRef.Get());
    if (_playerTouchPointScriptRef) SwitchOffBoxCollider(&_playerTouchPointScriptRef->GetGameObject());
    Hide(playerFront.Get());
    CalmAllEnemies();
}

// Makes each enemy body harmless, but sends only the attacking ones to idle. Tagged objects with
// another name, or without the script, are passed over.
void PlayerControllerScript::CalmAllEnemies()
{
    for (engine::GameObject* object : GetRuntime().FindGameObjectsWithTag("Enemy")) {
        auto* enemy = object->name == "Enemy Body" ? object->GetComponent<EnemyBodyScript>() : nullptr;
        if (!enemy) continue;
        enemy->SetEnemyHarmless(true);
        if (enemy->enemyMode == enemyModeEnum::Attack) enemy->StartIdleMode();
    }
}

// Two waits of DEAD_STEP_SECONDS each: the first only moves the status on, the second declares the
// game over and stops the camera. The counter restarts from zero, so time beyond a step is not
// carried over. Done then makes further calls return at once, so the game over is set once per
// dead sequence.
void PlayerControllerScript::ExecuteDeadMode()
{
    if (_deadStatus == playerDeadStatusEnum::NA || _deadStatus == playerDeadStatusEnum::Done) return;
    _aCounter += engine::Time::DeltaTime();
    if (_aCounter < DEAD_STEP_SECONDS) return;
    _aCounter = 0.0f;
    if (_deadStatus == playerDeadStatusEnum::PlayPlayerDeadAnimationTime) {
        _deadStatus = playerDeadStatusEnum::SetGameOver;
        return;
    }
    if (gameManagerScriptRef) {
        gameManagerScriptRef->gameStatus = gameStatusEnum::GameOver;
        gameManagerScriptRef->SetGameElementsAccordinglyToGameStatus();
    }
    if (auto* camera = GetRuntime().FindObjectOfType<CameraControllerScript>()) camera->updateCamera = false;
    _deadStatus = playerDeadStatusEnum::Done;
}
